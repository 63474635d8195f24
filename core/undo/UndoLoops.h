// The editor's undo and redo commands over the history: one command takes
// back or makes again one whole step, which is one action, a run of actions
// that answer "continue", or a bracket of actions opened and closed by their
// result codes.
#pragma once

#include <cstdint>

class CActionHistory;

// Undoes while undo is possible: with untilInfo 0, one step (going on while
// actions answer "continue" or a bracket opened by 4 is not yet closed by
// 3); otherwise until an undone action's undo information equals untilInfo.
// An action that refuses ends the loop. Returns the number of actions run.
int RunUndoLoop(CActionHistory& history, std::intptr_t untilInfo = 0);

// Redoes one step: going on while actions answer "continue" or a bracket is
// open (3 and 5 open, 4 closes; the 4 that closes the level a 5 opened ends
// the redo). Returns the number of actions run.
int RunRedoLoop(CActionHistory& history);

// The continued-redo counter: the number of brackets the running redo
// loop has open, 0 outside it. Actions redone while it is above 0 belong to
// a longer step and leave regenerating their graphic to its end.
int GetContinuedRedoCount();
