// The path cache of a graphic: the flattened path and the prepared
// sub-paths that the raster engine keeps between two draws. It is emptied
// whenever the vector path changes and never copied: a copy of a graphic
// gets a new, empty one.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

struct PATHCACHE {
  // The points of one prepared sub-path; the raster engine fills them.
  struct SubPath {
    std::vector<FPOINT> Points;
  };

  // Empty, with the rebuild flag set.
  PATHCACHE() = default;
  // Back to the state after construction.
  void Clear() { *this = PATHCACHE(); }

  std::vector<FPOINT> Points;
  SubPath SubPaths[3];
  BYTE Flag = 1;  // 1: to be rebuilt at the next draw
  FRECT Rect1;
  FRECT Rect2;
};
