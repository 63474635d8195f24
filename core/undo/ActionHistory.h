// The undo history of the layout editor: the actions in the order they were
// done and a position; undo moves it back, redo forward. Commands never push
// into it directly: they open an action group, add actions and close the
// group (core/undo/UndoGroups.h), so that one command becomes one step.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CAction;

class CActionHistory {
 public:
  // Becomes the history that AddAction records into; opens the session
  // history log when history logging is on.
  CActionHistory();
  // Deletes every action.
  ~CActionHistory();
  CActionHistory(const CActionHistory&) = delete;
  CActionHistory& operator=(const CActionHistory&) = delete;

  // The history of the layout editor (the newest one alive), or null.
  static CActionHistory* GetCurrent();

  // The undo-history lock: re-entrant on its thread. It is always taken
  // before the activity log's locks.
  static std::recursive_mutex& GetLock();

  // The entry the user picked in the history list: undo and redo walk to it
  // and clear it.
  static void SetStopAtAction(CAction* action);
  // Only the tests call it; defined in tests/support/probes.
  static CAction* GetStopAtAction();
  // True while a history undoes or redoes: the selection changes the
  // actions make then draw no marks and switch no bars.
  static bool IsUndoRedoInProgress();

  // Undoes the current action (or every action after the stop-at action,
  // which stays done). Returns the result of the last action run, 0 when
  // none ran, 1 when the stop-at action ended the walk. info receives the
  // action's undo information.
  int Undo(std::intptr_t* info = nullptr);
  // Redoes the action at the position (or every action up to and including
  // the stop-at action).
  int Redo();

  // Deletes every action (each only when it is a valid action).
  void Clear();

  bool CanUndo() const { return m_position > 0; }
  bool CanRedo() const { return m_position < static_cast<int>(m_actions.size()); }
  int GetSize() const { return static_cast<int>(m_actions.size()); }
  int GetPosition() const { return m_position; }
  CAction* GetCurrentAction() const;
  CAction* GetAt(int index) const;

  // Marks the position saved (the layout was saved): exactly one position
  // of the history is the saved one, and the current action carries the
  // mark. A fresh or cleared history counts as saved at its start (the
  // layout as it was opened or made).
  void MarkSaved();
  // The layout differs from its file although no step of the history made
  // it so (a layout put back with its unsaved changes): no position is the
  // saved one.
  void MarkUnsaved() { m_savedPosition = -1; }
  // The layout is as it was saved: false after a save was undone past,
  // after further changes, and once the saved state has left the history
  // (undone and then replaced by a new step).
  bool IsAtSavedAction() const;
  // The action was done before the saved position.
  bool IsAtOrBeforeSaved(const CAction* action) const;
  int IndexOf(const CAction* action) const;

  // The steps of recording a top-level action: append it and move the
  // position past it; delete the actions that were undone; put the
  // position at the end.
  void Push(CAction* action);
  void PurgeDiscarded();
  void SyncPosition();

 private:
  int m_position = 0;
  // The saved position; -1 when the saved state is no longer in the
  // history.
  int m_savedPosition = 0;
  std::vector<CAction*> m_actions;
  // The action an undo or redo stops after, or null.
  static CAction* stopAt_;
};
