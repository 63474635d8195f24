// The light position and the profile curve that the 3D bevel and the 3D
// convex settings share.
#pragma once

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

struct Light3D {
  double x = -5.0;
  double y = 5.0;
  double z = 5.0;
  WORD Value = 0;
};

// The edge profile: four points of a curve from the outline (0, 0) to the
// top (1, 1).
struct Profile3D {
  FPOINT Points[4] = {FPOINT(0, 0), FPOINT(0, 0.8f), FPOINT(0, 0.8f), FPOINT(1, 1)};
};
