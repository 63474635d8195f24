// A point with its own matching tolerance, for the points the newer weld
// remembers (the crossings it has cut, the end touches it has spliced).
#pragma once

#include <cmath>

#include "geometry/dpoint.h"

struct TOLPOINT {
  double x = 0;
  double y = 0;
  double tolerance = 0;

  TOLPOINT() = default;
  TOLPOINT(double px, double py, double tol) : x(px), y(py), tolerance(tol) {}
  TOLPOINT(const DPOINT& p, double tol) : x(p.x), y(p.y), tolerance(tol) {}

  // Within the tolerance on both axes (strictly).
  bool Matches(double px, double py) const {
    return std::fabs(x - px) < tolerance && std::fabs(y - py) < tolerance;
  }
  bool Matches(const DPOINT& p) const { return Matches(p.x, p.y); }
  bool Differs(const DPOINT& p) const { return !Matches(p); }
};
