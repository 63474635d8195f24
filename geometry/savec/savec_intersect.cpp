// Crossings of outline segments: line with line, line with arc and arc with
// arc, as the corner joins of outlines and the newer weld need them.
#include <algorithm>

#include "geometry/savec/LineIntersections.h"
#include "geometry/savec/savec.h"
#include "geometry/outline/Outliner.h"

namespace {

FPOINT ToF(const DPOINT& p) { return p.ToFPOINT(); }

// The bounding box of a line grown by the margin holds the point.
bool InLineBox(const SAVEC& line, const FPOINT& p, double margin) {
  const double left = std::min(line.line.start.x, line.line.end.x) - margin;
  const double right = std::max(line.line.start.x, line.line.end.x) + margin;
  const double bottom = std::min(line.line.start.y, line.line.end.y) - margin;
  const double top = std::max(line.line.start.y, line.line.end.y) + margin;
  return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
}

bool InArcSweep(const SAVEC& arc, const FPOINT& p) {
  return arc.arc.IsPointInSweepInclusive(DPOINT(p));
}

// The point lies on the part of the segment that the crossing test counts.
bool OnSegment(const SAVEC& s, const FPOINT& p, double margin) {
  return s.IsLine() ? InLineBox(s, p, margin) : InArcSweep(s, p);
}

}  // namespace

FPOINT* SAVEC::CrossLines(FPOINT& out, const SAVEC& other) const {
  return IntersectLines(line.start, line.end, other.line.start, other.line.end, out, false)
             ? &out
             : nullptr;
}

FPOINT* SAVEC::CrossSegments(FPOINT& out, const SAVEC& other) const {
  return IntersectLines(line.start, line.end, other.line.start, other.line.end, out, true)
             ? &out
             : nullptr;
}

FPOINT* SAVEC::IntersectLineArc(FPOINT out[2], const SAVEC& lineSegment, float refX, float refY,
                                bool both) const {
  DPOINT points[2];
  if (!COutliner::IntersectLineCircle(*this, lineSegment, DPOINT::FromDoubles(refX, refY), both,
                                      points)) {
    return nullptr;
  }
  out[0] = ToF(points[0]);
  if (both) out[1] = ToF(points[1]);
  return out;
}

FPOINT* IntersectArcs(FPOINT out[2], const CIRCLE& first, const CIRCLE& second, float refX,
                      float refY, bool both) {
  DPOINT points[2];
  if (!COutliner::IntersectCircles(first, second, DPOINT::FromDoubles(refX, refY), both, points)) {
    return nullptr;
  }
  out[0] = ToF(points[0]);
  if (both) out[1] = ToF(points[1]);
  return out;
}

int IntersectSavecs(FPOINT out[2], const SAVEC& a, const SAVEC& b, int mode, double margin) {
  const bool aDrawn = a.IsLine() || a.IsArc();
  const bool bDrawn = b.IsLine() || b.IsArc();
  if (!aDrawn || !bDrawn) return 0;

  FPOINT candidates[2];
  int found = 0;
  if (a.IsLine() && b.IsLine()) {
    if (a.CrossLines(candidates[0], b)) found = 1;
  } else {
    // Of two points, the one nearer the first segment's end is tried first.
    FPOINT ref;
    a.EndPoint(ref);
    FPOINT* hit = nullptr;
    if (a.IsLine()) {
      hit = b.IntersectLineArc(candidates, a, ref.x, ref.y, true);
    } else if (b.IsLine()) {
      hit = a.IntersectLineArc(candidates, b, ref.x, ref.y, true);
    } else {
      hit = IntersectArcs(candidates, CIRCLE(a.arc.centre, a.arc.radius),
                          CIRCLE(b.arc.centre, b.arc.radius), ref.x, ref.y, true);
    }
    if (hit) found = candidates[0] == candidates[1] ? 1 : 2;
  }

  int count = 0;
  for (int i = 0; i < found; ++i) {
    const FPOINT& p = candidates[i];
    if (!OnSegment(a, p, margin) || !OnSegment(b, p, margin)) continue;
    out[count++] = p;
    if (mode == 0) break;
  }
  return count;
}

namespace {

// A Bezier as the line through its ends; other segments as they are.
SAVEC BezierAsLine(const SAVEC& s) {
  if (!s.IsBezier() || s.IsLine() || s.IsArc()) return s;
  SAVEC line = s;
  LINESEG l;
  l.InitPoints(s.bez.p0, s.bez.p3);
  line.line = l;
  line.type = (s.type | VT_LINE) & ~VT_BEZIER;
  return line;
}

}  // namespace

int SAVEC::IntersectPoints(FPOINT out[2], const SAVEC& other, double margin) const {
  return IntersectSavecs(out, *this, other, 1, margin);
}

bool SAVEC::Intersect(FPOINT& out, const SAVEC& other, double tolerance) const {
  const SAVEC a = BezierAsLine(*this);
  const SAVEC b = BezierAsLine(other);
  FPOINT points[2];
  const int count = IntersectSavecs(points, a, b, 1, tolerance);
  if (count == 0) return false;
  out = points[0];
  if (count == 2) {
    FPOINT end;
    a.EndPoint(end);
    if (points[1].DistanceTo(end) < points[0].DistanceTo(end)) out = points[1];
  }
  return true;
}
