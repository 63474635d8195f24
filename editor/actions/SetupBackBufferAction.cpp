/*
 * Passes undo and redo on to the current tool's SetupBackBuffer; without an editor or tool it just
 * reports ACTION_DONE.
 */
#include "editor/actions/SetupBackBufferAction.h"

#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"

CSetupBackBufferAction::CSetupBackBufferAction() : CAction("Set up Back Buffer", 0, "") {
  AddAction(this, 0, "");
}

int CSetupBackBufferAction::Apply() {
  if (g_LayoutEditor)
    if (CEditTool* tool = g_LayoutEditor->GetTool()) tool->SetupBackBuffer();
  return ACTION_DONE;
}
