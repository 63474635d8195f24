// The primary screen as the program's window code measures it.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

// The primary screen's rectangle in screen coordinates; 1024 x 768 at the
// origin when no screen is known.
RECT GetPrimaryScreenRect();

// The primary screen's work area (the screen less the desktop's panels);
// the screen itself when the desktop reports none.
RECT GetWorkAreaRect();

// The rectangle that holds every screen (the virtual screen); the primary
// screen's when only one is known.
RECT GetVirtualScreenRect();

// The primary screen's horizontal logical pixels per inch; 96 when no
// screen is known.
int GetScreenLogicalDpiX();

// True when the point lies on one of the screens.
bool IsPointOnAnyScreen(POINT point);

// Sizes of the system's standard elements, as the program's layout code
// asks for them.
constexpr int SM_CYVSCROLL = 3;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CYSMCAPTION = 51;
// The size in pixels; 0 for an index the layer does not know.
int GetSystemMetrics(int index);
