// The geometry of outline segments: construction, points, directions,
// measures, sampling and changes.
#include "geometry/savec/savec.h"

#include <cmath>
#include <utility>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/VecText.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/arcpoly.h"

namespace {

// A zero sweep counts as positive, so the result can be used as a factor without a zero case.
double SweepSign(const ARC& a) { return a.sweep < 0 ? -1.0 : 1.0; }

// Left and right are tested independently, not as alternatives, because the first point put into
// an inverted rectangle has to set both.
void IncludePoint(FRECT& r, const FPOINT& p) {
  if (p.x < r.left) r.left = p.x;
  if (p.x > r.right) r.right = p.x;
  if (p.y < r.bottom) r.bottom = p.y;
  if (p.y > r.top) r.top = p.y;
}

}  // namespace

SAVEC::SAVEC()
    : type(0),
      param(0),
      marks(0),
      joinAngle(0),
      prevElement(nullptr),
      element(nullptr),
      index(0),
      normal(0),
      trailer(0) {}

// The reset clears the marks, join angle and element pointers too, so a caller that needs them
// must set them afterwards.
void SAVEC::SetLine(const LINESEG& l) {
  *this = SAVEC();
  type = VT_LINE;
  line = l;
}

void SAVEC::SetArc(const ARC& a) {
  *this = SAVEC();
  type = VT_ARC;
  arc = a;
}

// An element stores only its end, so the segment starts at prev->end; prev must not be null for a
// line, arc or Bezier.
void SAVEC::SetFromVecs(const VEC* prev, const VEC& v) {
  *this = SAVEC();
  if (v.flags & VT_LINE) {
    line.InitPoints(prev->end, v.end);
  } else if (v.flags & VT_ARC) {
    arc.InitFromPoints(prev->end, v.end, v.GetCentre(), v.GetSweep());
  } else if (v.flags & VT_BEZIER) {
    bez = BEZ::FromVec(prev->end, v);
  }
  // All flags of the element are taken over, not just its kind bit; VT_START is added when the
  // element before is the loop's start.
  type = v.flags;
  if (VEC::IsStart(prev)) type |= VT_START;
}

// With no kind bit set, out keeps what the caller put in it, while StartPointD answers a default
// point.
FPOINT& SAVEC::StartPoint(FPOINT& out) const {
  if (IsLine()) {
    out = line.start;
  } else if (IsArc()) {
    out = arc.GetStartPoint();
  } else if (IsBezier()) {
    out = bez.p0;
  }
  return out;
}

FPOINT& SAVEC::EndPoint(FPOINT& out) const {
  if (IsLine()) {
    out = line.end;
  } else if (IsArc()) {
    out = arc.GetEndPoint();
  } else if (IsBezier()) {
    out = bez.p3;
  }
  return out;
}

DPOINT SAVEC::StartPointD() const {
  if (IsLine()) return DPOINT(line.start);
  if (IsArc()) return arc.GetStartPointD();
  if (IsBezier()) return DPOINT(bez.p0);
  return DPOINT();
}

DPOINT SAVEC::EndPointD() const {
  if (IsLine()) return DPOINT(line.end);
  if (IsArc()) return arc.GetEndPointD();
  if (IsBezier()) return DPOINT(bez.p3);
  return DPOINT();
}

double SAVEC::StartTangentAngle() const {
  if (IsLine()) return line.start.AngleTo(line.end);
  if (IsArc()) {
    // The tangent is square to the radius, turned by the sense of the sweep: an arc starting due
    // east of its centre heads up for a positive sweep and down for a negative one.
    return AddAngles(arc.centre.AngleTo(arc.GetStartPoint()), arc.sweep > 0 ? kHalfPi : -kHalfPi);
  }
  // A control point lying on the end gives no direction, so the next control point is used
  // instead.
  if (IsBezier()) return bez.p1 == bez.p0 ? bez.p0.AngleTo(bez.p2) : bez.p0.AngleTo(bez.p1);
  TraceMsg("SAVEC::StartTangentAngle(): Last block (code %d) is invalid!", static_cast<int>(type));
  return kInfinite;
}

double SAVEC::EndTangentAngle() const {
  if (IsLine()) return line.start.AngleTo(line.end);
  if (IsArc()) {
    return AddAngles(arc.centre.AngleTo(arc.GetEndPoint()), arc.sweep > 0 ? kHalfPi : -kHalfPi);
  }
  if (IsBezier()) return bez.p2 == bez.p3 ? bez.p1.AngleTo(bez.p3) : bez.p2.AngleTo(bez.p3);
  TraceMsg("SAVEC::EndTangentAngle(): Last block (code %d) is invalid!", static_cast<int>(type));
  return kInfinite;
}

// Both segments need a kind bit, since the tangent functions answer kInfinite without one and that
// would enter the difference.
double SAVEC::JoinAngle(const SAVEC& next) const {
  return AngleDifference(next.StartTangentAngle(), EndTangentAngle());
}

double SAVEC::GetLength() const {
  // Arcs are tested first; with one kind bit set the order does not matter.
  if (IsArc()) return arc.GetLength();
  if (IsLine()) return line.start.DistanceTo(line.end);
  if (IsBezier()) return bez.Length(0);
  return 0;
}

FRECT& SAVEC::GetBounds(FRECT& out, FRECT* grow) const {
  FRECT r;
  if (grow) {
    r = *grow;
  } else {
    r = FRECT::Inverted();
  }
  if (IsLine()) {
    IncludePoint(r, line.start);
    IncludePoint(r, line.end);
  } else if (IsArc()) {
    IncludePoint(r, arc.GetStartPoint());
    IncludePoint(r, arc.GetEndPoint());
    const float cx = arc.centre.x;
    const float cy = arc.centre.y;
    const auto rad = static_cast<float>(arc.radius);
    // An arc can bulge past its ends only at the four axis points of its circle. A half circle of
    // radius 10 about (0,0), from (10,0) over the top to (-10,0), gets its top of 10 from (0,10),
    // while (0,-10) is outside the sweep.
    const FPOINT axis[4] = {FPOINT(cx + rad, cy), FPOINT(cx, cy + rad), FPOINT(cx - rad, cy),
                            FPOINT(cx, cy - rad)};
    for (const FPOINT& p : axis) {
      if (arc.IsPointInSweep(p)) IncludePoint(r, p);
    }
  }
  // Gives a vertical line some width: one at x = 2 spans 1.999 to 2.001. The widened rectangle
  // goes back into grow, so the margin can add up over a chain of calls.
  r.left -= 0.001f;
  r.right += 0.001f;
  if (grow) *grow = r;
  out = r;
  return out;
}

// The distance is not held to the segment's length. On an arc it becomes an angle: 5 along a
// radius of 10 is 0.5 radians, subtracted from the start angle when the sweep is negative.
FPOINT& SAVEC::PointAtDistance(FPOINT& out, double d) const {
  if (IsArc()) {
    out = arc.PointAtAngle(AddAngles(arc.start, d / arc.radius * SweepSign(arc)));
  } else {
    out = line.start + FPOLAR(line.angle, static_cast<float>(d));
  }
  return out;
}

// The start point is not appended for a line, so the caller supplies it. The return value is the
// size of the whole vector, not the number of points added.
int SAVEC::AppendPoints(std::vector<FPOINT>& points, int depth, double angleStep) const {
  if (IsLine()) {
    points.push_back(line.end);
  } else if (IsArc()) {
    ARCPOLY poly(arc, angleStep, false);
    for (int i = 0; i < poly.count; ++i) points.push_back(poly.points[i]);
  } else if (IsBezier()) {
    // 2^8 leaves fit the 360 points the halving has always had room for;
    // a deeper request would overrun them, so it is held there.
    constexpr int kMaxDepth = 8;
    // The levels grow with the root of depth: depth 10 gives 3 levels, 8 leaves and, as the loop
    // below stops before the last leaf, 7 points.
    int levels =
        depth > 0 ? static_cast<int>(std::floor(std::sqrt(static_cast<double>(depth)))) : 0;
    if (levels > kMaxDepth) levels = kMaxDepth;
    FPOINT leaves[1 << kMaxDepth];
    const int n = 1 << levels;
    if (levels == 0) {
      leaves[0] = bez.p3;
    } else {
      bez.Subdivide(levels, leaves);
    }
    for (int i = 0; i + 1 < n; ++i) points.push_back(leaves[i]);
  }
  return static_cast<int>(points.size());
}

FPOINT& SAVEC::ClosestPoint(FPOINT& out, const FPOINT& p) const {
  if (IsLine()) {
    out = p.ProjectedOntoLine(line.start, line.end);
  } else if (IsArc()) {
    const double toCentre = p.DistanceTo(arc.centre);
    // The step is signed: with radius 5, a point 8 from the centre moves 3 towards it, and one 2
    // from the centre moves 3 away. The result lies on the full circle and may be outside the
    // sweep.
    out = p + FPOLAR(p.AngleTo(arc.centre), static_cast<float>(toCentre - arc.radius));
  } else {
    out = p;
  }
  return out;
}

void SAVEC::RefitArcStart(const FPOINT& p) {
  // The copy is needed because the assignment below replaces the arc whose midpoint and end it
  // still reads.
  const ARC old = arc;
  arc = ARC(p, old.GetMidPoint(), old.GetEndPoint());
  // A zero radius means no arc was fitted, so the segment becomes a line; only the kind bits
  // change, and flags such as VT_START stay.
  if (arc.radius == 0) {
    type = (type | VT_LINE) & ~VT_ARC;
    line.start = p;
    line.end = old.GetEndPoint();
  }
}

void SAVEC::RefitArcEnd(const FPOINT& p) {
  const ARC old = arc;
  arc = ARC(old.GetStartPoint(), old.GetMidPoint(), p);
  if (arc.radius == 0) {
    type = (type | VT_LINE) & ~VT_ARC;
    line.start = old.GetStartPoint();
    line.end = p;
  }
}

void SAVEC::SetStartPoint(const FPOINT& p) {
  if (IsLine()) {
    line.start = p;
  } else if (IsArc()) {
    RefitArcStart(p);
  } else if (IsBezier()) {
    bez.p0 = p;
  }
}

void SAVEC::SetEndPoint(const FPOINT& p) {
  if (IsLine()) {
    line.end = p;
  } else if (IsArc()) {
    RefitArcEnd(p);
  } else if (IsBezier()) {
    bez.p3 = p;
  }
}

// A refit may describe the arc by the opposite turn. Adding a full turn restores the sense: an old
// sweep of 3 and a new one of -3.2 give about 3.08. A refit that ended as a line is left alone.
void SAVEC::KeepTurn(double oldSweep) {
  if (!IsArc()) return;
  if (oldSweep > 0 && arc.sweep < 0) arc.sweep += kTwoPi;
  if (oldSweep < 0 && arc.sweep > 0) arc.sweep -= kTwoPi;
}

void SAVEC::SetStartPointKeepTurn(const FPOINT& p) {
  // Read before the point is set, since the refit overwrites the sweep.
  const double oldSweep = IsArc() ? arc.sweep : 0;
  SetStartPoint(p);
  KeepTurn(oldSweep);
}

void SAVEC::SetEndPointKeepTurn(const FPOINT& p) {
  const double oldSweep = IsArc() ? arc.sweep : 0;
  SetEndPoint(p);
  KeepTurn(oldSweep);
}

void SAVEC::MoveStartPoint(const FPOINT& p, bool useFraction, double fraction) {
  if (!IsLine() && IsArc()) {
    const ARC old = arc;
    arc.MoveStart(p, useFraction, fraction);
    if (arc.radius == 0) {
      type = (type | VT_LINE) & ~VT_ARC;
      line.start = p;
      line.end = old.GetEndPoint();
    }
    return;
  }
  SetStartPoint(p);
}

void SAVEC::MoveEndPoint(const FPOINT& p, bool useFraction, double fraction) {
  if (!IsLine() && IsArc()) {
    const ARC old = arc;
    arc.MoveEnd(p, useFraction, fraction);
    if (arc.radius == 0) {
      type = (type | VT_LINE) & ~VT_ARC;
      line.start = old.GetStartPoint();
      line.end = p;
    }
    return;
  }
  SetEndPoint(p);
}

// A line's angle is recomputed, and its link, order, value and param are reset, so they do not
// survive even two swaps.
void SAVEC::SwapEnds() {
  if (IsLine()) {
    const FPOINT s = line.start;
    const FPOINT e = line.end;
    line.start = e;
    line.end = s;
    line.angle = e.AngleTo(s);
    line.link = -1;
    line.order = -1;
    line.value = 0;
    line.param = 0;
  } else if (IsArc()) {
    arc.Reverse();
  } else if (IsBezier()) {
    std::swap(bez.p0, bez.p3);
    std::swap(bez.p1, bez.p2);
  } else {
    TraceMsg("**** SAVEC::SwapEnds() : invalid type %s", VECFlagsText(type));
  }
}

void SAVEC::Offset(double d) {
  if (IsLine()) {
    const float sx = line.start.x, sy = line.start.y;
    const float ex = line.end.x, ey = line.end.y;
    const auto fd = static_cast<float>(d);
    float dx = 0, dy = 0;
    // A positive d shifts to the left of the direction of travel. Lines along an axis are shifted
    // in one coordinate only, which keeps them exactly level or upright: (0,0)-(10,0) with d = 2
    // moves to y = 2.
    if (ey == sy && sx < ex) {
      dy = fd;
    } else if (sx == ex && sy < ey) {
      dx = -fd;
    } else if (ey == sy && sx > ex) {
      dy = -fd;
    } else if (sx == ex && sy > ey) {
      dx = fd;
    } else {
      const FPOLAR side(AddAngles(line.angle, kHalfPi), fd);
      line.start = line.start + side;
      line.end = line.end + side;
      return;
    }
    line.start = FPOINT(sx + dx, sy + dy);
    line.end = FPOINT(ex + dx, ey + dy);
  } else if (IsArc()) {
    // Left of a positive sweep is towards the centre: radius 10 and d = 2 give 8, or 12 for a
    // negative sweep.
    arc.radius -= d * SweepSign(arc);
  } else if (IsBezier()) {
    const auto fd = static_cast<float>(d);
    // Each end moves with its own control point, square to that handle, so the end directions are
    // kept while the curve between is only approximately offset.
    const FPOLAR first(AddAngles(bez.p0.AngleTo(bez.p1), kHalfPi), fd);
    const FPOLAR second(AddAngles(bez.p2.AngleTo(bez.p3), kHalfPi), fd);
    bez.p0 = bez.p0 + first;
    bez.p1 = bez.p1 + first;
    bez.p2 = bez.p2 + second;
    bez.p3 = bez.p3 + second;
  }
}

// length is the new total length, not an addition. The start stays put when atEnd is zero,
// otherwise the end does; Beziers are left unchanged.
void SAVEC::Extend(float length, BYTE atEnd) {
  if (IsLine()) {
    if (!atEnd) {
      SetEndPoint(line.start + FPOLAR(line.angle, length));
    } else {
      SetStartPoint(line.end + FPOLAR(line.angle, -length));
    }
  } else if (IsArc()) {
    // Reversing first makes the fixed end the start from which the sweep is measured, and the
    // second swap restores the direction. The sign is read in between, so it follows the reversed
    // arc.
    if (atEnd) SwapEnds();
    arc.SetSweep(length / arc.radius * SweepSign(arc));
    if (atEnd) SwapEnds();
  }
}
