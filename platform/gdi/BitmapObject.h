// The data behind a bitmap handle: its pixels and where it is selected.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelSurface.h"

struct BitmapObject : BitmapRecord {
  PixelSurface surface;
  bool dibSection = false;
  // Made as a 1-bit bitmap (held as 32-bit): GetObject and GetBitmapBits
  // report it at 1 bit per pixel.
  bool monochrome = false;
  DeviceContextRecord* selectedIn = nullptr;
};
