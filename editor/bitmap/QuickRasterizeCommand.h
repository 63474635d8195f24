// The quick rasterize commands 24524 to 24528 (75, 200, 100, 150 and 300
// dots per inch): the current part, unless locked, rasterized with a
// transparent background and replaced in one undo step
// (CLayoutEditor::QuickRasterize).
#pragma once

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

// 1 when the command is one of them, else -1.
int OnQuickRasterizeCommand(CLayoutEditor& editor, UINT command);
