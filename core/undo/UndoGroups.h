// How every command records its changes: StartActionGroup opens a group
// named after the command, each change goes in through AddAction (usually
// from an action's Commit), and StopActionGroup closes the group, which then
// becomes one undo step. CActionGroupScope closes the group on every exit,
// exceptions included.
#pragma once

class CAction;
class CActionGroup;

// Opens a group and raises the batch nesting count.
void StartActionGroup(const char* name, int line, const char* file);
// Writes a done line to the session log, closes the innermost group and
// lowers the batch nesting count; at 0 the layout is stored to the active
// store. Returns whether groups are still open.
bool StopActionGroup(int line, const char* file, bool force = true);
// Pops the innermost group and records it (into the next outer group or the
// history) when forced or not empty; an empty unforced group is dropped.
// Returns whether groups are still open; false when none was open.
bool CloseActionGroup(int line, const char* file, bool force);
// Takes back a command that is given up before it ends (an import whose
// placing was cancelled): the innermost group is popped, its actions are
// undone and deleted, nothing is recorded, and the batch nesting count is
// lowered as StopActionGroup lowers it. False when no group was open.
bool DiscardActionGroup(int line, const char* file);
bool IsActionGroupOpen();
CActionGroup* GetOpenGroup();
// The number of groups open.
int GetOpenGroupCount();

// Records an action: into the innermost open group, else as a new step of
// the history (which deletes every undone action). The action then belongs
// to its group or the history; one that cannot be recorded (helper mode, no
// history) is deleted.
void AddAction(CAction* action, int line, const char* file);

// Batch updates hold back refreshes of the active store until the count
// returns to 0; action groups raise and lower it too.
void BeginBatchUpdate();
void EndBatchUpdate();
int GetBatchNestingCount();

// While the state-saving pause is above 0, graphics do not save their
// state to the active store at all. Its end works as EndBatchUpdate's:
// never below 0, and at 0 the store is refreshed (below 500 graphics).
void BeginStateSavePause();
void EndStateSavePause();
int GetStateSavePauseCount();

// The layout is stored to the active store after a step only while it has
// fewer graphics than this.
constexpr int kMaxGraphicsForActiveStore = 500;
