// The user-interface fonts the program shares: made once on first request,
// deleted at exit. User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"

// The user-interface font: a copy of the system's default GUI font.
HFONT GetSharedUIFont();
// Deletes the shared fonts (at exit); the next request makes them again.
// Only the tests call it; defined in tests/support/probes.
void FreeSharedFonts();

// A font with only height, weight and face (at most 31 characters) set.
HFONT CreateFontSimple(int height, const char* face, int weight);

// The light font of the application globals: face and height from the
// string table (4001, 4002; height 12 when 4002 is not a number above 0),
// weight 300, Swiss family with variable pitch. The caller owns it.
HFONT CreateLightUIFont();
// The small font of the application globals: "MS Sans Serif", height 8,
// normal weight, otherwise as the light font. The caller owns it.
HFONT CreateSmallUIFont();
