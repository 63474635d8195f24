// The data behind a bitmap handle: its pixels and where it is selected.
#pragma once

#include "platform/GdiTypes.h"
#include "platform/PixelSurface.h"

struct BitmapObject : BitmapRecord {
  PixelSurface surface;
  bool dibSection = false;
  DeviceContextRecord* selectedIn = nullptr;
};
