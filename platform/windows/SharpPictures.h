// Pictures kept at device resolution. A window's backing image holds one
// pixel per logical pixel, which the screen enlarges at a device pixel
// ratio above 1; a picture drawn from vector art (a button's icon) can hand
// the window its own device-resolution copy, which is shown in place of
// the enlarged pixels for as long as the backing pixels of its rectangle
// stay those it was made over. Anything drawn there later shows as drawn.
// User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

// Device pixels per logical pixel of the window's screen; 1 for a window
// without a widget.
double WindowPixelRatio(HWND hwnd);

// Shows the device-resolution picture over the rectangle of the client
// area while the backing pixels there equal shown (width x height of the
// rectangle, 0xAARRGGBB, alpha ignored). device holds deviceWidth x
// deviceHeight opaque pixels (0xFFRRGGBB), row by row from the top. A
// picture replaces those whose rectangles it meets.
void WindowSetSharpPicture(HWND hwnd, const RECT& rect, const std::uint32_t* shown,
                           int deviceWidth, int deviceHeight, const std::uint32_t* device);

// The number of device-resolution pictures the window keeps (tests).
int WindowSharpPictureCount(HWND hwnd);
