// The settings of the 3D tool kept with a graphic, present while bit
// 0x10000 of `Flags5` is set. The two links belong to the 3D tool, which
// sets both when it stores its settings; the graphic only keeps them.
#pragma once

#include "geometry/fpoint.h"
#include "geometry/frect.h"

// Bit of `Flags5`: the graphic carries 3D tool settings.
constexpr unsigned PF5_TOOL3D = 0x10000;

struct Tool3DSettings {
  const void* Link1 = nullptr;
  const void* Link2 = nullptr;
  FRECT Rect1;
  FRECT Rect2;
  FPOINT Point1;
  FPOINT Point2;
};
