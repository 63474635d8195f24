/*
 * Fills segment records and measures points against them; ProjectsWithin first asks
 * DistanceToLine, then checks where the foot falls.
 */
#include "geometry/curves/lineseg.h"

#include <cmath>

void LINESEG::InitPoints(const FPOINT& from, const FPOINT& to) {
  start = from;
  end = to;
  angle = from.AngleTo(to);
  link = -1;
  order = -1;
  value = 0;
  param = 0;
  for (std::int32_t& e : extra) e = 0;
}

void LINESEG::InitPolar(const FPOINT& from, double direction, float length) {
  InitPoints(from, from + FPOLAR(direction, length));
  // Replaces the angle InitPoints worked out from the rounded end, which a zero length would leave
  // without a direction.
  angle = direction;
}

double LINESEG::DistanceToLine(const FPOINT& p) const {
  const double dx = static_cast<double>(end.x) - start.x;
  const double dy = static_cast<double>(end.y) - start.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return start.DistanceTo(p);
  return std::fabs(dx * (static_cast<double>(p.y) - start.y) -
                   dy * (static_cast<double>(p.x) - start.x)) /
         length;
}

bool LINESEG::ProjectsWithin(const FPOINT& p, double tolerance, bool endCheck) const {
  // Written as a negation so that a NaN distance is rejected too.
  if (!(DistanceToLine(p) < tolerance)) return false;
  if (!endCheck) return true;
  const double dx = static_cast<double>(end.x) - start.x;
  const double dy = static_cast<double>(end.y) - start.y;
  const double t =
      (static_cast<double>(p.x) - start.x) * dx + (static_cast<double>(p.y) - start.y) * dy;
  // Compares without dividing: for (0, 0) to (10, 0) and p (4, 1), t is 40 against 100.
  return t > 0 && t < dx * dx + dy * dy;
}
