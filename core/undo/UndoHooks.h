// What the undo history needs from the parts of the program above it: the
// layout editor, its history list and the helper-mode flag. Those parts
// install their functions when they are created; a function left empty
// means that part does not exist (no editor, no list shown).
#pragma once

#include <functional>

class CAction;

struct UndoHooks {
  // Replaces the active edit tool by the default one (forced).
  std::function<void()> resetEditTool;
  // True while the program runs as a helper of another program; actions are
  // then not recorded.
  std::function<bool()> isHelperMode;
  // The number of graphics of the edited layout; not called without an
  // editor (storeLayoutToActiveStore empty).
  std::function<int()> layoutGraphicCount;
  // Stores the layout to the active store; without force it does nothing
  // while batch updates are open.
  std::function<void(bool force)> storeLayoutToActiveStore;
  // The history list: add rows for new actions, show undone and redone
  // actions, redraw.
  std::function<void()> refreshHistoryList;
  std::function<void(CAction*)> onActionUndone;
  std::function<void(CAction*)> onActionRedone;
  std::function<void()> redrawHistoryList;
  // Empties the history list: the history deleted every action.
  std::function<void()> resetHistoryList;
};

// The installed functions (all empty until something installs them).
UndoHooks& GetUndoHooks();
