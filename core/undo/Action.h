// One undoable change of the layout. The code that makes a change creates an
// action (which captures the state before it), makes the change, and commits
// the action, which hands it to AddAction; from then on the innermost open
// action group or the history owns it.
#pragma once

#include <cstddef>
#include <cstdint>

class CBaseGraphic;
struct VEC;

// Validity magic of a live action; owners clear it just before deleting.
constexpr std::uint32_t ACTION_MAGIC = 0x3232EA12;

// Result codes of CAction::Undo and CAction::Redo as the editor's undo and
// redo loops read them.
constexpr int ACTION_DONE = 1;      // done
constexpr int ACTION_CONTINUE = 2;  // go on with the next action
// Brackets of actions undone and redone as one: on undo 4 opens and 3
// closes; on redo 3 opens, 4 closes, and 5 opens a bracket whose closing 4
// ends the redo.
constexpr int ACTION_BRACKET_START = 3;
constexpr int ACTION_BRACKET_END = 4;
constexpr int ACTION_BRACKET_START_MARKED = 5;
constexpr int ACTION_REFUSED = 8;  // refused: the action stays done

// What CAction::DeleteChecked found.
enum class ActionDeleteResult {
  Deleted,     // valid: magic cleared, then deleted
  Unreadable,  // null, or not a live action object
  NoMagic,     // a live object whose magic is gone
};

class CAction {
 public:
  static constexpr std::size_t kNameSize = 50;
  static constexpr std::size_t kFileSize = 260;

  CAction(const char* name, int line, const char* file);
  // The name is the text of a string-table entry.
  CAction(unsigned stringId, int line, const char* file);
  CAction(const CAction&) = delete;
  CAction& operator=(const CAction&) = delete;

  virtual ~CAction();
  virtual std::size_t GetSize() const;
  // A value the history hands back from its undo to the caller.
  virtual std::intptr_t GetUndoInfo();
  virtual void ReleaseData();
  virtual void CommitAt(int line, const char* file);
  virtual void Commit();
  virtual VEC* GetListItem();
  // The graphic the action works on.
  virtual CBaseGraphic* GetGraphic();
  // Called by AddAction right after the action was stored.
  virtual void OnAdded();
  virtual int Redo();
  virtual int Undo();
  // Whether the action changes what a save writes. A change of what is
  // selected (the current object, a temporary selection group) does not:
  // the layout stays as it was saved.
  virtual bool ChangesLayout() const;

  // Replaces the name; texts longer than 49 characters are cut.
  void SetName(const char* name);
  // When the reset-tool flag is set and the program is not a helper of
  // another program, makes the layout editor return to its default tool.
  void ResetEditToolIfNeeded();

  std::uint32_t GetMagic() const { return m_magic; }
  void ClearMagic() { m_magic = 0; }
  const char* GetName() const { return m_name; }
  int GetSourceLine() const { return m_sourceLine; }
  const char* GetSourceFile() const { return m_sourceFile; }
  int GetAddLine() const { return m_addLine; }
  const char* GetAddFile() const { return m_addFile; }
  void SetAddedAt(int line, const char* file);
  int GetDepth() const { return m_depth; }
  void SetDepth(int depth) { m_depth = depth; }
  bool IsShown() const { return m_shown; }
  bool IsListed() const { return m_listed; }
  void SetListed(bool on) { m_listed = on; }
  bool IsPending() const { return m_pending; }
  void SetPending(bool on) { m_pending = on; }
  int GetListRow() const { return m_listRow; }
  void SetListRow(int row) { m_listRow = row; }
  bool GetResetTool() const { return m_resetTool; }
  void SetResetTool(bool on) { m_resetTool = on; }
  bool IsDone() const { return m_done; }
  void SetDone(bool on) { m_done = on; }
  bool IsSaved() const { return m_saved; }
  void SetSaved(bool on) { m_saved = on; }

  // True when the pointer names an action object that has not been
  // destroyed. Every action registers itself while it lives, so a freed
  // pointer is recognised without reading the memory it points to.
  static bool IsReadable(const CAction* action);
  // Readable and carrying the validity magic.
  static bool IsValid(const CAction* action);
  // The owners' delete: only a valid action is deleted, after its magic
  // was cleared; anything else is left alone.
  static ActionDeleteResult DeleteChecked(CAction* action);
  // The number of action objects alive.
  // Only the tests call it; defined in tests/support/probes.
  static std::size_t LiveCount();

 private:
  void Init(const char* name, int line, const char* file);

  std::uint32_t m_magic = ACTION_MAGIC;
  char m_name[kNameSize] = {};
  int m_sourceLine = 0;
  char m_sourceFile[kFileSize] = {};
  int m_addLine = 0;
  char m_addFile[kFileSize] = {};
  int m_depth = 0;
  bool m_shown = true;
  bool m_listed = false;
  bool m_pending = false;
  int m_listRow = 0;
  bool m_resetTool = false;
  bool m_done = true;
  bool m_saved = false;
};
