// The draw cache of a graphic: the device path that the outline drawing
// routines recorded when they last drew it, used for hit tests in window
// pixels. It is never copied: a copy of a graphic gets a new, empty one.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

struct DRAWCACHE {
  std::vector<POINT> Points;
  std::vector<int> LoopSizes;  // points per closed figure, in order
  double LastX = -1e7;         // the last point drawn; none yet
  double LastY = -1e7;
};
