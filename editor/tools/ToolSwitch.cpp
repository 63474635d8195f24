/*
 * Clears the editor's tool pointer before destroying the old tool, so the editor never holds a
 * destroyed tool meanwhile.
 */
#include "editor/tools/ToolSwitch.h"

#include "editor/LayoutEditor.h"

CEditTool* SwitchEditTool(CLayoutEditor& editor, EDITTOOLPROC factory, WPARAM wParam,
                          LPARAM lParam) {
  if (CEditTool* old = editor.GetTool()) {
    editor.SetEditTool(nullptr);
    DestroyEditTool(old, &editor);
  }
  CEditTool* tool = CreateEditTool(factory, &editor, wParam, lParam);
  editor.SetEditTool(tool);
  return tool;
}
