// A density knife line of a graphic's LED data: a segment that cuts the
// letter for the density guide, with its length.
#pragma once

#include "geometry/fpoint.h"

struct KNIFELINE {
  FPOINT Start;
  FPOINT End;
  double Length = 0;
};
