#include "geometry/curves/Lines.h"

#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"

double LineSlope(double x1, double y1, double x2, double y2) {
  if (x2 == x1) return kInfinite;
  return (y2 - y1) / (x2 - x1);
}

FPOINT LineIntersection(const FPOINT& a, const FPOINT& b, const FPOINT& c, const FPOINT& d) {
  // Slopes steeper than the vertical marker are brought back to it, so a nearly vertical rising
  // line compares equal to a vertical one.
  double m1 = std::clamp(LineSlope(a.x, a.y, b.x, b.y), -kInfinite, kInfinite);
  double m2 = std::clamp(LineSlope(c.x, c.y, d.x, d.y), -kInfinite, kInfinite);
  if (m1 == m2) {
    return FPOINT(static_cast<float>(kInfinite), static_cast<float>(kInfinite));
  }
  // Sets the two line equations equal and solves for x. Slope 1 through (0, 0) and slope -1
  // through (0, 4) give x = 4 / 2 = 2, then y = 2.
  double x = (c.y + (a.x * m1 - c.x * m2) - a.y) / (m1 - m2);
  double y = a.y + m1 * (x - a.x);
  return FPOINT(static_cast<float>(x), static_cast<float>(y));
}

FPOINT* LineSlopeIntersection(FPOINT& out, const FPOINT& p1, double m1, const FPOINT& p2,
                              double m2) {
  double x;
  double y;
  if (std::fabs(m1) > 10000) {
    // A vertical line fixes x; only the other line's equation is needed for y.
    x = p1.x;
    y = m2 * p1.x + (p2.y - m2 * p2.x);
  } else if (std::fabs(m2) > 10000) {
    x = p2.x;
    y = m1 * p2.x + (p1.y - m1 * p1.x);
  } else if (m1 == m2) {
    return nullptr;
  } else {
    x = (m1 * p1.x - m2 * p2.x + p2.y - p1.y) / (m1 - m2);
    y = p1.y + m1 * (x - p1.x);
  }
  out = FPOINT(static_cast<float>(x), static_cast<float>(y));
  return &out;
}

double LineXAtY(const FPOINT& p, double y, double angle) {
  double m = std::tan(angle);
  if (m == 0) return kInfinite;
  return (y - (p.y - m * p.x)) / m;
}

double LineYAtX(const FPOINT& p, double x, double angle) {
  double m = std::tan(angle);
  return m * x + (p.y - m * p.x);
}

bool MapToRectAsLine(const FPOINT& p, float left, float top, float right, float bottom,
                     double angle, FPOINT& a, FPOINT& b) {
  double yL = LineYAtX(p, left, angle);
  double yR = LineYAtX(p, right, angle);
  double xT = LineXAtY(p, top, angle);
  double xB = LineXAtY(p, bottom, angle);
  FPOINT found[4];
  int n = 0;
  // The tests take y as growing upwards: top must be greater than bottom, or no side edge can
  // match.
  if (bottom < yL && yL < top) found[n++] = FPOINT(left, static_cast<float>(yL));
  if (bottom < yR && yR < top) found[n++] = FPOINT(right, static_cast<float>(yR));
  if (left < xT && xT < right) found[n++] = FPOINT(static_cast<float>(xT), top);
  if (left < xB && xB < right) found[n++] = FPOINT(static_cast<float>(xB), bottom);
  if (n < 2) {
    TraceMsg("MapToRectAsLine(1) - failed");
    return false;
  }
  // The edges are tried in the order left, right, top, bottom, which decides which point becomes
  // a.
  a = found[0];
  b = found[1];
  TraceMsg("MapToRectAsLine(2)");
  return true;
}

double DistanceToSegment(const FPOINT& point, const FPOINT& a, const FPOINT& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  // The projection of the point on the line as a fraction of the segment, held to its ends. From
  // (0, 0) to (10, 0), the point (13, 4) gives 1.3, held to 1, and the distance 5. A segment of
  // length 0 uses a.
  const double t =
      length > 0 ? std::clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / length, 0.0, 1.0)
                 : 0.0;
  return std::hypot(a.x + t * dx - point.x, a.y + t * dy - point.y);
}

double DistanceToPolyline(const FPOINT& point, const std::vector<FPOINT>& polyline) {
  if (polyline.empty()) return 1e30;
  // The first point as a segment of its own gives a single-point polyline an answer.
  double nearest = DistanceToSegment(point, polyline.front(), polyline.front());
  for (std::size_t i = 1; i < polyline.size(); ++i)
    nearest = std::min(nearest, DistanceToSegment(point, polyline[i - 1], polyline[i]));
  return nearest;
}

// A box test, not a distance: for the segment (0, 0) to (10, 10), the point (10, 0) passes even
// with margin 0.
bool IsPointInSegmentBox(const FPOINT& point, float ax, float ay, float bx, float by,
                         float margin) {
  return std::min(ax, bx) - margin <= point.x && point.x <= std::max(ax, bx) + margin &&
         std::min(ay, by) - margin <= point.y && point.y <= std::max(ay, by) + margin;
}

bool IsDPointInSegmentBox(const DPOINT& point, const FPOINT& a, const FPOINT& b, double margin) {
  return std::min(a.x, b.x) - margin <= point.x && point.x <= std::max(a.x, b.x) + margin &&
         std::min(a.y, b.y) - margin <= point.y && point.y <= std::max(a.y, b.y) + margin;
}
