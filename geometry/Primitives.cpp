/*
 * Distance and rotation helpers that widen to double before subtracting, so the differences are
 * not rounded to float or wrapped as LONG.
 */
#include "geometry/Primitives.h"

#include <cmath>

#include "core/FormatText.h"
#include "core/logs/Trace.h"

double Dist(float x1, float y1, float x2, float y2) {
  double dx = static_cast<double>(x2) - x1;
  double dy = static_cast<double>(y2) - y1;
  double sq = dx * dx + dy * dy;
  if (std::isnan(sq)) TraceMsg("Dist(%s != %s)", FormatTemp("%f", sq), FormatTemp("%f", sq));
  return std::sqrt(sq);
}

POINT RotateIntPoint(LONG x, LONG y, LONG cx, LONG cy, double angle) {
  double cs = std::cos(angle);
  double sn = std::sin(angle);
  double dx = static_cast<double>(x) - cx;
  double dy = static_cast<double>(y) - cy;
  // The casts drop the fraction towards zero after the centre is added: 1.9 gives 1, -1.9 gives
  // -1.
  return POINT{static_cast<LONG>(dx * cs - dy * sn + cx),
               static_cast<LONG>(dy * cs + dx * sn + cy)};
}
