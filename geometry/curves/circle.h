// A circle: centre and radius. Same layout as the first 16 bytes of an ARC.
#pragma once

#include <cstddef>

#include "geometry/fpoint.h"

struct CIRCLE {
  FPOINT centre;
  double radius;

  CIRCLE() : radius(0) {}
  CIRCLE(const FPOINT& c, double r) : centre(c), radius(r) {}
};

static_assert(sizeof(CIRCLE) == 16);
static_assert(offsetof(CIRCLE, radius) == 8);
