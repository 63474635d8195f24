#include "geometry/curves/CircleIntersection.h"

#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"

bool IntersectCircles(const CIRCLE& first, const CIRCLE& second, DPOINT& a, DPOINT& b) {
  // The larger circle is the one measured from.
  const CIRCLE& big = first.radius >= second.radius ? first : second;
  const CIRCLE& small = first.radius >= second.radius ? second : first;
  DPOINT c1(big.centre), c2(small.centre);
  double r1 = big.radius, r2 = small.radius;
  double d = std::hypot(c2.x - c1.x, c2.y - c1.y);
  if (d == 0 || r1 + r2 < d || r1 > d + r2) return false;
  double cosine = (d * d + r1 * r1 - r2 * r2) / (2 * d * r1);
  // Rounding may carry a touching pair just past the ends of the range.
  double half = cosine == 0 ? kHalfPi : std::acos(std::clamp(cosine, -1.0, 1.0));
  double towards = c1.AngleTo(c2);
  a = DPOINT::FromDoubles(c1.x + r1 * std::cos(towards + half),
                          c1.y + r1 * std::sin(towards + half));
  b = DPOINT::FromDoubles(c1.x + r1 * std::cos(towards - half),
                          c1.y + r1 * std::sin(towards - half));
  return true;
}
