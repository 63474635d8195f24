// What FindNearestPathPoint tells about the segment it found: the
// segment's start and end (the graphic's own units) and its direction
// angle; the element indices are -1 and the other fields 0 for a hit of
// the drawing engines' search.
#pragma once

#include "geometry/fpoint.h"

struct PATHHIT {
  FPOINT start;
  FPOINT end;
  double angle = 0;
  int element = 0;
  int nextElement = 0;
  double parameter = 0;
  int loop = 0;
};
