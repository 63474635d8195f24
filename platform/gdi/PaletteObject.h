// The data behind a palette handle.
#pragma once

#include <vector>

#include "platform/gdi/GdiTypes.h"

struct PaletteObject : PaletteRecord {
  std::vector<PALETTEENTRY> entries;
};
