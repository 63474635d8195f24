// The data behind a brush handle.
#pragma once

#include "platform/gdi/GdiTypes.h"

struct BrushObject : BrushRecord {
  UINT style = BS_SOLID;
  COLORREF color = 0;
  int hatch = 0;
};
