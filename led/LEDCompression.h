// An LED compression entry of a graphic's LED data: a point of the path and
// the factor by which the module spacing is compressed there (1 = none).
#pragma once

#include "geometry/fpoint.h"

struct LEDCOMPRESSION {
  FPOINT Point{10000000.0f, 10000000.0f};
  double Factor = 1.0;
};
