#include "core/GeomConstants.h"
#include "geometry/optweld/WELDSEG.h"

#include <algorithm>
#include <cmath>

#include "geometry/curves/Arcs.h"
#include "geometry/curves/Lines.h"
#include "geometry/curves/circle.h"
#include "geometry/optweld/OptWeldList.h"
#include "geometry/outline/Outliner.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/veclist.h"

namespace {

constexpr double kBoxMargin = 0.001;
constexpr float kBoundsMargin = 0.05f;

bool InLineBox(const SAVEC& line, const DPOINT& p) {
  return IsDPointInSegmentBox(p, line.line.start, line.line.end, kBoxMargin);
}

double Distance2(const DPOINT& a, const DPOINT& b) {
  double dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}


// Cuts the arc at the point's direction from its centre, keeping its circle
// (the point is a crossing with that circle): from the point on, or up to
// it. A refit through three points would drift on short pieces and could
// turn the long way round; the circle and the turning direction stay exact
// here. A point outside the sweep is taken at the nearer end.
void TrimArc(ARC& arc, const FPOINT& p, bool fromPoint) {
  const double at = arc.centre.AngleTo(p);
  const double span = std::fabs(arc.sweep);
  const double sign = arc.sweep < 0 ? -1.0 : 1.0;
  double travelled = std::fmod(sign * (at - arc.start), kTwoPiExact);
  if (travelled < 0) travelled += kTwoPiExact;
  if (travelled > span) travelled = (travelled - span < kTwoPiExact - travelled) ? span : 0.0;
  const double rest = span - travelled;
  if (fromPoint) {
    arc.InitFromCircle(CIRCLE(arc.centre, arc.radius), at, arc.end, sign * rest);
  } else {
    arc.InitFromCircle(CIRCLE(arc.centre, arc.radius), arc.start, at, sign * travelled);
  }
}

}  // namespace

int WELDSEG::Intersect(const WELDSEG& other, DPOINT out[2]) const {
  const SAVEC& a = segment;
  const SAVEC& b = other.segment;
  if (a.IsBezier() || b.IsBezier() || !a.HasKind() || !b.HasKind()) return 0;
  DPOINT found[2];
  int n = 0;
  if (a.IsLine() && b.IsLine()) {
    DPOINT p;
    if (IntersectLinesD(a.line.start, a.line.end, b.line.start, b.line.end, p, false) &&
        InLineBox(a, p) && InLineBox(b, p)) {
      found[n++] = p;
    }
  } else if (a.IsLine() != b.IsLine()) {
    const SAVEC& line = a.IsLine() ? a : b;
    const SAVEC& arc = a.IsLine() ? b : a;
    DPOINT hits[2];
    int k = COutliner::IntersectLineCircle(arc, line, Start(), true, hits);
    for (int i = 0; i < k; ++i) {
      if (InLineBox(line, hits[i]) && arc.arc.IsPointInSweepInclusive(hits[i])) found[n++] = hits[i];
    }
  } else {
    DPOINT hits[2];
    int k = COutliner::IntersectCircles(CIRCLE(a.arc.centre, a.arc.radius),
                                        CIRCLE(b.arc.centre, b.arc.radius), Start(), true, hits);
    for (int i = 0; i < k; ++i) {
      if (a.arc.IsPointInSweepInclusive(hits[i]) && b.arc.IsPointInSweepInclusive(hits[i])) {
        found[n++] = hits[i];
      }
    }
  }
  // A tangent gives its touching point twice: one point.
  if (n == 2 && found[0].x == found[1].x && found[0].y == found[1].y) n = 1;
  if (n == 2) {
    // The one nearer this segment's start first; on equal distance the
    // second found.
    DPOINT s = Start();
    if (Distance2(found[1], s) <= Distance2(found[0], s)) std::swap(found[0], found[1]);
  }
  for (int i = 0; i < n; ++i) out[i] = found[i];
  return n;
}

void WELDSEG::SetStart(const FPOINT& p, const COptWeldList& grid) {
  if (segment.IsLine()) {
    segment.line.InitPoints(p, segment.line.end);
  } else if (segment.IsArc()) {
    TrimArc(segment.arc, p, true);
  } else if (segment.IsBezier()) {
    segment.bez.p0 = p;
  }
  UpdateBounds(grid);
}

void WELDSEG::SetEnd(const FPOINT& p, const COptWeldList& grid) {
  if (segment.IsLine()) {
    segment.line.InitPoints(segment.line.start, p);
  } else if (segment.IsArc()) {
    TrimArc(segment.arc, p, false);
  } else if (segment.IsBezier()) {
    segment.bez.p3 = p;
  }
  endPoint = p;
  UpdateBounds(grid);
}

void WELDSEG::UpdateBounds(const COptWeldList& grid) {
  FRECT r;
  if (segment.IsBezier()) {
    // The hull of the control points holds the curve.
    const BEZ& z = segment.bez;
    r.left = std::min({z.p0.x, z.p1.x, z.p2.x, z.p3.x});
    r.right = std::max({z.p0.x, z.p1.x, z.p2.x, z.p3.x});
    r.bottom = std::min({z.p0.y, z.p1.y, z.p2.y, z.p3.y});
    r.top = std::max({z.p0.y, z.p1.y, z.p2.y, z.p3.y});
  } else {
    segment.GetBounds(r, nullptr);
  }
  r.Inflate(kBoundsMargin, kBoundsMargin);
  bounds = r;
  cells = grid.CellMask(bounds);
}
