// A straight segment record: start and end point, the direction angle from
// start to end, and the link and offset fields that the outline and LED
// code fill. A cleared segment has both points (0, 0), angle 0, link fields
// -1 and offsets 0.
#pragma once

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

struct LINESEG {
  FPOINT Start;
  FPOINT End;
  double Angle = 0;
  LONG Links[2] = {-1, -1};
  float Offsets[2] = {0, 0};

  void Clear() { *this = LINESEG(); }
};
