// The crossings of a line with a circle and of two circles in double
// precision, for the corner joins of outlines. They keep no state, so
// outlines on several threads may call them at once.
#include <cmath>
#include <utility>

#include "geometry/savec/savec.h"
#include "geometry/curves/CircleIntersection.h"
#include "geometry/outline/Outliner.h"

namespace {

double Distance(const DPOINT& a, const DPOINT& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Puts the point nearer the reference first; at equal distance the first
// stays first.
int Ordered(DPOINT first, DPOINT second, const DPOINT& reference, bool both, DPOINT out[2]) {
  if (Distance(second, reference) < Distance(first, reference)) std::swap(first, second);
  out[0] = first;
  if (both) out[1] = second;
  return both ? 2 : 1;
}

}  // namespace

int COutliner::IntersectLineCircle(const SAVEC& arc, const SAVEC& line, const DPOINT& reference,
                                   bool both, DPOINT out[2]) {
  const DPOINT m(arc.arc.centre);
  const double r = arc.arc.radius;
  const DPOINT s(line.line.start);
  const DPOINT e(line.line.end);

  // Points along the line are E + t (cos beta, sin beta), t measured from
  // the end towards the start; the circle gives t^2 + b t + c = 0.
  const double q = Distance(e, m);
  const double alpha = e.AngleTo(m);
  const double beta = e.AngleTo(s);
  const double b = -2 * q * std::cos(beta - alpha);
  const double c = q * q - r * r;
  double discriminant = b * b - 4 * c;
  // A tangent line touches within rounding; it gives its touching point.
  if (discriminant < 0 && discriminant > -1e-12 * (b * b + std::fabs(4 * c))) discriminant = 0;
  if (discriminant < 0) return 0;
  const double root = std::sqrt(discriminant);
  const double t1 = (root - b) / 2;
  const double t2 = (-b - root) / 2;
  const double cb = std::cos(beta), sb = std::sin(beta);
  DPOINT p1 = DPOINT::FromDoubles(e.x + t1 * cb, e.y + t1 * sb);
  DPOINT p2 = DPOINT::FromDoubles(e.x + t2 * cb, e.y + t2 * sb);
  // Axis-parallel lines keep their one coordinate exactly.
  if (s.y == e.y) {
    p1.y = p2.y = s.y;
  } else if (s.x == e.x) {
    p1.x = p2.x = s.x;
  }
  return Ordered(p1, p2, reference, both, out);
}

int COutliner::IntersectCircles(const CIRCLE& first, const CIRCLE& second, const DPOINT& reference,
                                bool both, DPOINT out[2]) {
  CIRCLE big = first, small = second;
  if (small.radius > big.radius) std::swap(big, small);
  // Centres level with each other are moved apart by a hair, as the joins
  // have always done.
  if (big.centre.y == small.centre.y) big.centre.y += 0.00001f;
  DPOINT a, b;
  if (!::IntersectCircles(big, small, a, b)) return 0;
  return Ordered(a, b, reference, both, out);
}
