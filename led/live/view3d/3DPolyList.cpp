/*
 * Counts polygons by their start flags and recomputes the x and y bounds from nothing. Add leaves
 * the bounds alone, so RecalcBounds must follow it.
 */
#include "led/live/view3d/3DPolyList.h"

#include <algorithm>

int C3DPolyList::CountPolygons() const {
  return static_cast<int>(std::count_if(vertices.begin(), vertices.end(),
                                        [](const POLY3DVERTEX& v) { return (v.flag & 1) != 0; }));
}

void C3DPolyList::RecalcBounds() {
  left = bottom = kEmptyLow;
  right = top = kEmptyHigh;
  for (const POLY3DVERTEX& v : vertices) {
    left = std::min(left, v.x);
    right = std::max(right, v.x);
    bottom = std::min(bottom, v.y);
    top = std::max(top, v.y);
  }
}
