// Splitting an element at a point, opening a loop at a node and setting the
// two ends of an opening apart: the path edits with which the LED letters'
// centrelines are rerouted.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "geometry/curves/Angles.h"
#include "geometry/curves/BezierFit.h"
#include "geometry/curves/Lines.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/bez.h"
#include "geometry/curves/fpolar.h"
#include "geometry/dpoint.h"
#include "geometry/veclist.h"

namespace {

// The flags that go on with the second half of a split.
constexpr DWORD kSplitMovesOn = VT_END | VT_NEWPOLY | VT_SHARP_TURN;
// A Bezier split looks for its point among this many steps of the curve.
constexpr int kBezierSplitSteps = 32;
constexpr double kQuarterTurn = 1.570796327;
// Steps of a Bezier walked to find the point at a length along it.
constexpr int kBezierWalkSteps = 64;
// A split point this near an end of the element is that end.
constexpr double kSplitAtEnd = 1e-5;

// One cubic through points[first..last], its ends exactly on the first and
// last point. The tolerance is the fitter's distance measure.
void FitHalf(const DPOINT* points, int first, int last, double tolerance, FPOINT out[4]) {
  const int n = last - first + 1;
  DPOINT curve[4];
  if (FitBezierCurves(curve, points + first, n, tolerance) < 1) {
    // Nothing fitted: the straight cubic between the ends.
    BEZ straight;
    straight.InitFromLine(points[first].ToFPOINT(), points[last].ToFPOINT(), 1.0 / 3.0);
    curve[1] = DPOINT(straight.p1);
    curve[2] = DPOINT(straight.p2);
  }
  out[0] = points[first].ToFPOINT();
  out[1] = curve[1].ToFPOINT();
  out[2] = curve[2].ToFPOINT();
  out[3] = points[last].ToFPOINT();
}

// The point the distance along a Bezier from its start (its end when the
// curve is shorter).
FPOINT PointAlongBezier(const BEZ& curve, double distance) {
  FPOINT points[kBezierWalkSteps + 1];
  curve.Flatten(kBezierWalkSteps, points);
  double walked = 0;
  for (int i = 1; i <= kBezierWalkSteps; ++i) {
    const double step = points[i - 1].DistanceTo(points[i]);
    if (walked + step >= distance && step > 0) {
      const double f = (distance - walked) / step;
      return FPOINT(static_cast<float>(points[i - 1].x + (points[i].x - points[i - 1].x) * f),
                    static_cast<float>(points[i - 1].y + (points[i].y - points[i - 1].y) * f));
    }
    walked += step;
  }
  return points[kBezierWalkSteps];
}

double SegmentLength(const VEC& v, const FPOINT& start) {
  if (v.flags & VT_BEZIER) return BEZ::FromVec(start, v).Length(kBezierWalkSteps);
  return v.Length(start);
}

// The point the distance along a segment from its start, on the segment
// itself: on a line the straight step, on an arc its circle, on a Bezier
// its curve.
FPOINT PointAlong(const VEC& v, const FPOINT& start, double distance) {
  if (v.flags & VT_BEZIER) return PointAlongBezier(BEZ::FromVec(start, v), distance);
  VEC shortened = v;
  shortened.SetLength(start, distance, false);
  return shortened.end;
}

}  // namespace

VEC* VECLIST::SplitVector(VEC* v, const FPOINT& point) {
  if (!v || v->IsStart()) return nullptr;
  VEC* prev = GetPrev(v);
  if (!prev) return nullptr;
  const FPOINT s = prev->end;
  const FPOINT e = v->end;
  VEC second = *v;
  if (v->flags & VT_LINE) {
    FPOINT split = point;
    if (s.y == e.y) {
      split.y = s.y;
    } else if (s.x == e.x) {
      split.x = s.x;
    } else {
      const FPOINT across = point.PlusPolar(FPOLAR(AddAngles(s.AngleTo(e), kQuarterTurn), 1.0f));
      split = LineIntersection(s, e, point, across);
    }
    if (split.DistanceTo(s) <= kSplitAtEnd || split.DistanceTo(e) <= kSplitAtEnd) return nullptr;
    v->SetEndPointWithArc(split, s, nullptr);
  } else if (v->flags & VT_ARC) {
    // A point at either end of the arc gives no circle through the three
    // points, and a split there a half of no length.
    if (point.DistanceTo(s) <= kSplitAtEnd || point.DistanceTo(e) <= kSplitAtEnd) return nullptr;
    const ARC through(s, point, e);
    if (through.radius <= 0) return nullptr;
    const FPOINT split = through.PointAtAngle(through.centre.AngleTo(point));
    const ARC old = v->ToArc(s);
    v->SetEndPointWithArc(split, s, &old);
    second.SetStartPointWithArc(split, old);
  } else if (v->flags & VT_BEZIER) {
    DPOINT points[kBezierSplitSteps + 1];
    BEZ::FromVec(s, *v).FlattenToDPoints(kBezierSplitSteps, points);
    // The nearest flattened point, the first of equals.
    int nearest = 0;
    double best = -1;
    for (int i = 0; i <= kBezierSplitSteps; ++i) {
      const double d = std::hypot(points[i].x - point.x, points[i].y - point.y);
      if (best < 0 || d < best) {
        best = d;
        nearest = i;
      }
    }
    // A split at either end would leave a half of one point.
    if (nearest == 0 || nearest == kBezierSplitSteps) return nullptr;
    const double tolerance = std::hypot(points[kBezierSplitSteps].x - points[0].x,
                                        points[kBezierSplitSteps].y - points[0].y);
    FPOINT first[4], rest[4];
    FitHalf(points, 0, nearest, tolerance, first);
    FitHalf(points, nearest, kBezierSplitSteps, tolerance, rest);
    const DWORD flags = v->flags;
    v->SetBezier(first[1], first[2], first[3]);
    v->flags = flags;
    second.SetBezier(rest[1], rest[2], e);
    second.flags = flags;
  } else {
    return nullptr;
  }
  v->flags &= ~kSplitMovesOn;
  return static_cast<VEC*>(InsertAfter(v, &second));
}

bool VECLIST::BreakLoopAt(VEC* v, double gap, VEC** newStart, VEC** newEnd) {
  if (!v) return false;
  if (IsLoopClosed(v)) {
    VEC* start = MakeLoopStart(v);
    VEC* first = start ? GetNext(start) : nullptr;
    if (!first || first->IsStart()) return false;
    VEC* end = FindLoopEnd(start);
    const double g = gap != 0 ? gap : start->end.DistanceTo(first->end) / 10;
    // The start moves the gap along its first segment, at most half of
    // it: a straight step along the start direction would leave a curve
    // (a ring's arc shorter than the gap) off its path, and a step past
    // the segment's end would turn the segment back on itself.
    const double length = SegmentLength(*first, start->end);
    FPOINT moved;
    if ((first->flags & VT_LINE) && g < length) {
      const double angle = start->GetStartTangentOfNext(first);
      moved = start->end.PlusPolar(FPOLAR(angle, static_cast<float>(g)));
    } else {
      moved = PointAlong(*first, start->end, std::min(g, length / 2));
    }
    const VEC old = *start;
    first->SetStartPoint(moved, &old, nullptr, true);
    start->end = moved;
    CalcLoopDirection(start);
    if (newStart) *newStart = start;
    if (newEnd) *newEnd = end;
    return true;
  }
  VEC* next = GetNext(v);
  // The node already ends (or starts) the open loop: there is nothing to open.
  if (v->IsStart() || v->IsEnd() || !next || next->IsStart()) return false;
  const double g = gap != 0 ? gap : v->end.DistanceTo(next->end) / 10;
  const double angle = v->GetEndTangent(next);
  VEC head(VT_START, 0, 0);
  head.end = v->end.PlusPolar(FPOLAR(angle, static_cast<float>(-g)));
  v->flags |= VT_END;
  auto* start = static_cast<VEC*>(InsertAfter(v, &head));
  next->SetStartPoint(start->end, v, nullptr, true);
  if (newStart) *newStart = start;
  if (newEnd) *newEnd = v;
  return true;
}

VEC* VECLIST::AdjustOpening(VEC* start, VEC* end, double a, double b) {
  if (!start || !end || start == end) return end;
  const double m = (2 * b + a) / 2 - start->end.DistanceTo(end->end) / 2;
  if (m <= 0) return end;
  const FPOINT startPoint = start->end;
  VEC* last = PullBackEnd(end, startPoint, a, b);
  double left = m;
  for (VEC* first = GetNext(start); first && left > 0; first = GetNext(start)) {
    const double length = SegmentLength(*first, start->end);
    // A whole first segment goes while another segment stays behind it.
    if (length <= left && first != last && !first->IsEnd()) {
      left -= length;
      start->end = first->end;
      Remove(first);
      continue;
    }
    if (length <= left) break;
    const FPOINT point = PointAlong(*first, start->end, left);
    const VEC old = *start;
    first->SetStartPoint(point, &old, nullptr, true);
    start->end = point;
    break;
  }
  return last;
}
