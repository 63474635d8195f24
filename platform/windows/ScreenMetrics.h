// The primary screen as the program's window code measures it.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

// The primary screen's rectangle in screen coordinates; 1024 x 768 at the
// origin when no screen is known.
RECT GetPrimaryScreenRect();

// The primary screen's horizontal logical pixels per inch; 96 when no
// screen is known.
int GetScreenLogicalDpiX();
