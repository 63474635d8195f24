// The return tape's outline work: offset, loop starts, tool-radius corners.
#include "led/tape/ReturnTapeOffset.h"

#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/savec/savec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

constexpr double kDegree = kPiExact / 180;
constexpr double kInsideCorner = -30 * kDegree;
constexpr double kSmoothStart = 3 * kDegree;
constexpr double kCorner = 30 * kDegree;
constexpr double kIntersectTolerance = 0.001;
constexpr double kNoDistance = 10000000.0;
// A damaged list must not keep a rescan going for ever.
constexpr int kMaxRescans = 10000;
// The copy a normalisation step works on: the part's own vectors only.
constexpr DWORD kPartCopy = 0x400000;

bool IsSegment(const VEC& v) { return (v.flags & (VT_LINE | VT_ARC | VT_BEZIER)) != 0; }

double Normalized(double a) {
  a = std::fmod(a, 2 * kPiExact);
  return a < 0 ? a + 2 * kPiExact : a;
}

// The element before v inside its loop (the loop start for the first one).
VEC* PreviousOf(VECLIST& list, VEC* v) {
  VEC* p = list.GetPrev(v);
  while (p && !p->IsDrawable()) p = list.GetPrev(p);
  return p;
}

VEC* NextSegment(VECLIST& list, VEC* v) {
  for (VEC* n = list.GetNext(v); n; n = list.GetNext(n)) {
    if (n->IsStart()) return nullptr;
    if (IsSegment(*n)) return n;
  }
  return nullptr;
}

// The loop's closing element: the first VT_END at or after the start.
VEC* LoopEnd(VECLIST& list, VEC* start) {
  for (VEC* v = list.GetNext(start); v; v = list.GetNext(v)) {
    if (v->IsStart()) return nullptr;
    if (v->IsEnd()) return v;
  }
  return nullptr;
}

// The arc of the radius that joins a (from prev's end) to b, tangent to
// both, on the inside of their corner; false when the sides offset by the
// radius do not meet.
bool CornerArc(const VEC& prev, const VEC& a, const VEC& b, double radius, FPOINT& arcStart,
               FPOINT& arcEnd, FPOINT& centre, double& sweep) {
  SAVEC sideA;
  sideA.SetFromVecs(&prev, a);
  SAVEC sideB;
  sideB.SetFromVecs(&a, b);
  SAVEC offsetA = sideA;
  SAVEC offsetB = sideB;
  offsetA.Offset(radius);
  offsetB.Offset(radius);
  if (!offsetA.Intersect(centre, offsetB, kIntersectTolerance)) return false;
  sideA.ClosestPoint(arcStart, centre);
  sideB.ClosestPoint(arcEnd, centre);
  const double startTangent = Normalized(arcStart.AngleTo(centre) - kPiExact / 2);
  const double endTangent = Normalized(arcEnd.AngleTo(centre) - kPiExact / 2);
  sweep = AngleDifference(endTangent, startTangent);
  return true;
}

// First pass: a loop whose start point is a sharp left turn starts at the
// middle of its first element instead. Answers whether a loop moved.
bool MoveStartsOffInsideCorners(VECLIST& list) {
  for (VEC* start = list.GetFirst(); start; start = list.GetNext(start)) {
    if (!start->IsStart()) continue;
    VEC* first = NextSegment(list, start);
    VEC* end = LoopEnd(list, start);
    if (!first || !end || end == first) continue;
    VEC* beforeEnd = PreviousOf(list, end);
    if (SignedJoint(beforeEnd, *end, first) >= kInsideCorner) continue;
    VEC second;
    if (!first->SplitAtMidpoint(start, second)) continue;
    list.InsertVecAfter(first, second);
    list.MakeLoopStart(first);
    return true;
  }
  return false;
}

}  // namespace

double SignedJoint(const VEC* prev, const VEC& a, const VEC* next) {
  if (!next) return 0;
  return a.JointAngle(prev, next, 1);
}

void MatchLoopStarts(const VECLIST& reference, VECLIST& list) {
  std::vector<FPOINT> starts;
  auto& source = const_cast<VECLIST&>(reference);
  for (VEC* v = source.GetFirst(); v; v = source.GetNext(v))
    if (v->IsStart()) starts.push_back(v->end);
  if (starts.empty()) return;
  std::size_t target = 0;
  VEC* loopStart = nullptr;
  VEC* best = nullptr;
  double bestDistance = kNoDistance;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) {
      loopStart = v;
      best = nullptr;
      bestDistance = kNoDistance;
    }
    const double d = v->end.DistanceTo(starts[target]);
    if (d < bestDistance) {
      bestDistance = d;
      best = v;
    }
    if (!v->IsEnd()) continue;
    if (best && loopStart && best != loopStart && best != v) {
      VEC* rotated = list.MakeLoopStart(best);
      if (VEC* end = LoopEnd(list, rotated)) v = end;
    }
    if (target + 1 < starts.size()) ++target;
    best = nullptr;
    bestDistance = kNoDistance;
  }
}

int AddInsideCornerArcs(VECLIST& list, double radius) {
  for (int i = 0; i < kMaxRescans && MoveStartsOffInsideCorners(list); ++i) {
  }
  int added = 0;
  VEC* prev = nullptr;  // the element whose end starts a
  VEC* a = nullptr;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) {
      prev = v;
      a = nullptr;
      continue;
    }
    // A new polygon inside the list starts the window again.
    if ((v->flags & VT_NEWPOLY) && !v->IsEnd()) {
      prev = nullptr;
      a = nullptr;
      continue;
    }
    if (!IsSegment(*v)) continue;
    if (!a) {
      a = v;
      continue;
    }
    VEC* b = v;
    if (prev && SignedJoint(prev, *a, b) < kInsideCorner) {
      FPOINT arcStart, arcEnd, centre;
      double sweep = 0;
      if (CornerArc(*prev, *a, *b, radius, arcStart, arcEnd, centre, sweep)) {
        // b's start is a's end: an arc b is refitted to its new start
        // before a moves.
        b->SetStartPoint(arcEnd, a, nullptr, true);
        a->SetEndPoint(arcStart, prev);
        VEC arc;
        arc.SetArc(arcEnd, centre, sweep, VT_ARC | VT_TOOLRADIUS);
        VEC* inserted = list.InsertVecAfter(a, arc);
        ++added;
        prev = inserted;
        a = b;
        continue;
      }
    }
    prev = a;
    a = b;
    if (b->IsEnd()) {
      prev = nullptr;
      a = nullptr;
    }
  }
  return added;
}

void MoveLoopStartsToCorners(VECLIST& list) {
  for (int pass = 0; pass < kMaxRescans; ++pass) {
    bool rotated = false;
    VEC* start = nullptr;
    int before = 0;
    for (VEC* v = list.GetFirst(); v && !rotated; v = list.GetNext(v), ++before) {
      if (v->IsStart()) start = v;
      if (!v->IsEnd() || !start || v->IsStart() || before < 2) continue;
      if (v->end.x != start->end.x || v->end.y != start->end.y) continue;
      VEC* first = NextSegment(list, start);
      VEC* beforeEnd = PreviousOf(list, v);
      if (!first || first == v || !beforeEnd || beforeEnd == start) continue;
      VEC* second = NextSegment(list, first);
      VEC* twoBefore = PreviousOf(list, beforeEnd);
      const double d = std::fabs(SignedJoint(beforeEnd, *v, first));
      if (d >= kSmoothStart) continue;
      const double c = twoBefore ? std::fabs(SignedJoint(twoBefore, *beforeEnd, v)) : 0;
      const double b = second ? std::fabs(SignedJoint(start, *first, second)) : 0;
      if (c > kCorner) {
        list.MakeLoopStart(beforeEnd);
        rotated = true;
      } else if (b > kCorner) {
        list.MakeLoopStart(first);
        rotated = true;
      }
    }
    if (!rotated) return;
  }
}

void CreateReturnTapeOffset(CGraphic& part, const ReturnTapeValues& values) {
  if (!part.Vecs) return;
  if (part.Vecs->HasBeziers()) part.ReplaceBeziersWithArcs(false, 0);
  part.NormalizePart(NZ_ORIGINZERO, false);
  if (values.offset == 0) return;
  CGraphic before;
  CGraphic::CloneInto(part, before, kPartCopy);
  const double r = values.CornerRadius();
  part.OffsetOutline(values.offset, 0, -1, 1, 0, nullptr, 0);
  if (part.Vecs) {
    part.Vecs->Cleanup(2.0, r, 2.0, 0, 0.0, 0.5);
    if (before.Vecs) MatchLoopStarts(*before.Vecs, *part.Vecs);
    if (values.toolDiameter != 0) AddInsideCornerArcs(*part.Vecs, r);
  }
  part.FlagRegen(0, 0, 0, 0);
  part.Update(0, 0);
}
