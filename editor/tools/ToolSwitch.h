// Making a new tool the layout editor's tool: the running tool is taken
// from the editor and destroyed first, then the factory's tool (or the
// part edit tool it falls back to) becomes the editor's tool.
#pragma once

#include "editor/tools/EditTool.h"

class CLayoutEditor;

// The tool the editor now has (the factory's, or the fallback when it
// refused); null while the program shuts down.
CEditTool* SwitchEditTool(CLayoutEditor& editor, EDITTOOLPROC factory, WPARAM wParam,
                          LPARAM lParam);
