// Replacing the editor's tool by one made through a factory, for the tools
// that a command starts on a graphic of its own choosing.
#pragma once

#include "editor/tools/EditTool.h"

class CPartEditor;

// Destroys the editor's current tool, makes the new one through the factory
// (message 1 with lParam) and makes it the editor's tool when it is a Tool;
// a refusal (or a tool of another class) is destroyed again and null is
// answered.
template <class Tool>
Tool* ReplaceEditTool(CPartEditor* editor, EDITTOOLPROC factory, LPARAM lParam);

CEditTool* ReplaceEditToolRaw(CPartEditor* editor, EDITTOOLPROC factory, LPARAM lParam,
                              bool (*accepts)(CEditTool*));

template <class Tool>
Tool* ReplaceEditTool(CPartEditor* editor, EDITTOOLPROC factory, LPARAM lParam) {
  return static_cast<Tool*>(ReplaceEditToolRaw(editor, factory, lParam, [](CEditTool* tool) {
    return dynamic_cast<Tool*>(tool) != nullptr;
  }));
}
