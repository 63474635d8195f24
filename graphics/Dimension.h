// The dimension data of a graphic that is a dimension (`PF2_DIMENSION`):
// the measured points, the measure and its label (XML element "dimension").
#pragma once

#include "geometry/fpoint.h"
#include "graphics/LINKID.h"
#include "platform/WinTypes.h"

struct DIMENSION {
  DWORD Flags = 0;
  BYTE Snap[3] = {0, 0, 0};
  FPOINT Handles[3];
  double Angle = 0;
  double Length = 0;
  FPOINT LabelPos;
  LINKID Sources[2];
  char Label[50] = {};
};
