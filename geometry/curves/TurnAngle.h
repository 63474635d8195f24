// The turn of a path at a vertex.
#pragma once

#include "geometry/fpoint.h"

// The turning angle at q of the path p -> q -> r: the direction from q to r
// less the direction from p to q, in -pi..pi (radians, positive to the left).
double CalcTurnAngle(const FPOINT& p, const FPOINT& q, const FPOINT& r);

// True when the path a -> b -> c turns at b by clearly less than a reversal,
// by at most about 154 degrees (the cosine of the turn above -0.9), with the
// two directions formed as VEC tangents form them (float differences). The
// sums of float products in double are exact to about 1e-15, far inside the
// margin to a turn of 163 degrees, so a true answer is never wrong. A zero
// length direction (taken as a quarter turn by the tangents) gives false.
inline bool TurnsWellShortOfReversal(const FPOINT& a, const FPOINT& b, const FPOINT& c) {
  const double x1 = static_cast<float>(b.x - a.x), y1 = static_cast<float>(b.y - a.y);
  const double x2 = static_cast<float>(c.x - b.x), y2 = static_cast<float>(c.y - b.y);
  const double n1 = x1 * x1 + y1 * y1, n2 = x2 * x2 + y2 * y2;
  if (!(n1 > 0) || !(n2 > 0)) return false;
  const double dot = x1 * x2 + y1 * y2;
  return dot >= 0 || dot * dot < 0.81 * n1 * n2;
}
