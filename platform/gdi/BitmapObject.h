// The data behind a bitmap handle: its pixels and where it is selected.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelSurface.h"

struct BitmapObject : BitmapRecord {
  PixelSurface surface;
  bool dibSection = false;
  DeviceContextRecord* selectedIn = nullptr;
};
