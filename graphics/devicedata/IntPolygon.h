// A polygon of integer points (window pixels), as the polygon cache of a
// graphic keeps its outline for regions and hit tests. The orientation is
// computed once and kept with the polygon.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

struct CIntPolygon {
  std::vector<POINT> Points;
  DWORD Value = 0;
  bool Positive = false;  // the orientation sum is positive
  bool Prepared = false;  // `Positive` has been computed
};

// Sums x(i)·y(i+1) − y(i)·x(i+1) over the consecutive point pairs in 64-bit
// arithmetic (the pair from the last point back to the first is left out),
// stores whether the sum is positive and marks the polygon prepared.
void ComputeIntPolygonOrientation(CIntPolygon& polygon);
