// The toolbar along the top of a side-bar pane, as the Layers and Objects
// panes carry one. User-interface thread only.
#pragma once

#include <cstddef>

#include "platform/windows/WinTypes.h"

class CToolBar2;

// Makes the bar a flat child of the pane with the commands in order (0
// makes a separator): each with its icon, or, without one, the short name
// after the newline of its string (at most 80 characters); the bar is
// shown. False when the bar cannot be made.
bool CreatePaneToolBar(CToolBar2& bar, HWND pane, UINT id, const char* name, const UINT* commands,
                       std::size_t count);
// Buttons that do not fit the width go on further rows; the bar moves to
// (left, top) at its own size. Its height; 0 for a bar not made.
int PlacePaneToolBar(CToolBar2& bar, int left, int top, int width);
