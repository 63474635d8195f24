// Replacing the editor's tool.
#include "tools/ToolStart.h"

#include "editor/PartEditor.h"

// The old tool is detached before it is destroyed, so the editor does not keep a dangling pointer.
// If the new one is null or refused, the editor is left without a tool.
CEditTool* ReplaceEditToolRaw(CPartEditor* editor, EDITTOOLPROC factory, LPARAM lParam,
                              bool (*accepts)(CEditTool*)) {
  if (!editor || !factory) return nullptr;
  if (CEditTool* old = editor->GetTool()) {
    editor->SetEditTool(nullptr);
    DestroyEditTool(old, editor);
  }
  CEditTool* tool = CreateEditTool(factory, editor, 0, lParam);
  if (!tool || !accepts(tool)) {
    if (tool) DestroyEditTool(tool, editor);
    return nullptr;
  }
  editor->SetEditTool(tool);
  return tool;
}
