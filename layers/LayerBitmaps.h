// The small pictures of the layers pane, by their resource ids: the layer
// switches (eye, lock, print, cut, fold, current), the group and graphic
// marks, the fold arrows and the transparency checker. All are 14 pixels
// high, 13 or 14 wide, drawn from pictures kept here; the pixels that stand
// for "no ink" are magenta (kLayerBitmapKey), to be left out with
// TransparentBlt. Made on first use and kept for the run. User-interface
// thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

constexpr COLORREF kLayerBitmapKey = RGB(255, 0, 255);

// Null for an id without a picture.
HBITMAP GetLayerBitmap(int resourceId);
// The width of the picture of the id (0 without one); the height is 14.
int GetLayerBitmapWidth(int resourceId);
