// Small bitmap and drawing operations, and the screen scale of the
// program's bars and rulers. User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

// x from the signed low 16 bits, y from the signed high 16 bits.
POINT PointFromLParam(LPARAM packed);

// The screen scale for a screen of dpi pixels per logical inch: dpi / 96
// times the factor, except that a quotient of exactly 1 stays 1.
float ComputeScreenScale(int dpi, float factor);
// Pixels times the screen scale, which the first call works out from the
// screen with its factor and every later call keeps.
int ScaleByScreenDPI(int pixels, float factor);

// The rulers' thickness: 20 pixels scaled with the factor 0.9; 0 when asked
// to check and the rulers are hidden.
int GetRulerThickness(bool checkHidden);
