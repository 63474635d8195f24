// The scaling context that interactive scaling hands to a graphic's Scale:
// which handle is dragged, which point must stay where it is, and the
// factors and origin shift accumulated over the drag.
#pragma once

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

struct ScaleRequest {
  // The grabbed handle's uniform-mode kind; 1 to 4 are the corners.
  int Kind = 0;
  // Where the fixed handle must stay.
  FPOINT RefPoint{0, 0};
  // The fixed handle's type, numbered as GetHandlePoint numbers them.
  int HandleType = 0;
  // Set: handles 7 and 8 scale uniformly instead of stretching vertically.
  int Constrain = 0;
  // Set: the graphic keeps its centre instead of its fixed handle.
  int KeepCenter = 0;
  BYTE Proportional = 0;
  // Accumulated origin shift and factors.
  FPOINT Offset{0, 0};
  float UniformFactor = 1.0f;
  float HorzFactor = 1.0f;

  bool IsCornerKind() const { return Kind >= 1 && Kind <= 4; }
};
