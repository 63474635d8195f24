// The data behind a font handle: the requested logical font. The face is
// matched when the font is used, so a missing face falls back to the
// nearest one the font configuration offers.
#pragma once

#include "platform/gdi/GdiTypes.h"

struct FontObject : FontRecord {
  LOGFONT logFont{};
};
