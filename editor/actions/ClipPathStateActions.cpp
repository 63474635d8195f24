/*
 * Two actions without state of their own, each sending undo and redo to one shared helper that
 * works on the global layout editor. Because the helper works from the layout as it then stands,
 * the result depends on where the action sits among its neighbours in the history.
 */
#include "editor/actions/ClipPathStateActions.h"

#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"

namespace {

constexpr unsigned kSetHasClipPathName = 50118;
constexpr unsigned kUpdateAllName = 50112;

int RefreshClipState() {
  if (g_LayoutEditor) g_LayoutEditor->RefreshClipPathState();
  return ACTION_DONE;
}

int RegenerateAll() {
  if (g_LayoutEditor) g_LayoutEditor->RegenAllGraphics(true, false);
  return ACTION_DONE;
}

}  // namespace

CSetHasClipPathAction::CSetHasClipPathAction() : CAction(kSetHasClipPathName, __LINE__, __FILE__) {
  // Recording happens in the constructor, so the moment of construction fixes the action's place.
  AddAction(this, __LINE__, __FILE__);
}

int CSetHasClipPathAction::Redo() { return RefreshClipState(); }

int CSetHasClipPathAction::Undo() { return RefreshClipState(); }

CUpdateAllAction::CUpdateAllAction() : CAction(kUpdateAllName, __LINE__, __FILE__) {
  AddAction(this, __LINE__, __FILE__);
}

int CUpdateAllAction::Redo() { return RegenerateAll(); }

int CUpdateAllAction::Undo() { return RegenerateAll(); }
