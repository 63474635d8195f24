// In-place rewrites that change the kind or number of elements within a
// tolerance of the shape: curves into chords, large arcs halved, loops broken
// at sharp corners and elements trimmed around a joint. Every element
// inserted starts where the one before it ends, and the VT_END and
// VT_SHARP_TURN marks of a replaced element move to the element that now
// ends where it ended.
#include <algorithm>
#include <cmath>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/GeometrySettings.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "geometry/veclist.h"

namespace {

// Arcs sweeping more than this are halved by SplitLargeArcs.
constexpr double kLargeArcDegrees = 160.0;

// Marks that move from a replaced element to the last of its replacements.
constexpr DWORD kMovedMarks = VT_SHARP_TURN | VT_END;

// A chord replacing a curve: a copy of the element as a line to the point,
// without the curve kind and the marks that belong to its last chord only.
VEC ChordOf(const VEC& curve, DWORD curveBit, const FPOINT& to) {
  VEC chord = curve;
  chord.flags = (curve.flags & ~(curveBit | kMovedMarks)) | VT_LINE;
  chord.end = to;
  return chord;
}

}  // namespace

int VECLIST::ChordCurves(double chordDegrees, int bezChords, double minLength, double minTurn,
                         bool dropShortLines) {
  double step = chordDegrees / kRadToDeg;
  VEC* prev = nullptr;
  VEC* e = GetFirst();
  while (e) {
    VEC* next = GetNext(e);
    if ((e->flags & VT_ARC) && prev) {
      ARC arc;
      arc.InitFromPoints(prev->end, e->end, e->aux, e->GetSweep());
      ARCPOLY poly(arc, step, false);
      poly.points[poly.count - 1] = e->end;
      VEC* anchor = e;
      FPOINT reference = e->end;
      for (int i = 0; i < poly.count; ++i) {
        const FPOINT& p = poly.points[i];
        bool last = i == poly.count - 1;
        if (minLength != 0 && !last && p.DistanceTo(reference) < minLength) continue;
        VEC chord = ChordOf(*e, VT_ARC, p);
        anchor = static_cast<VEC*>(InsertAfter(anchor, &chord));
        reference = p;
      }
      anchor->flags |= e->flags & kMovedMarks;
      Remove(e);
      prev = anchor;
      e = next;
      continue;
    }
    if ((e->flags & VT_BEZIER) && prev) {
      BEZ* bez = GetSharedBEZ(prev->end, *e);
      int limit = GetBezMaxChords();
      int setting = bezChords != 0 && bezChords < limit ? bezChords : limit;
      // The count never exceeds the buffer: ChordCount keeps to
      // kBezChordLimit.
      int n = std::max(1, bez->ChordCount(setting, 0));
      FPOINT points[kBezChordLimit + 1];
      bez->Flatten(n, points);
      if (n < 5) TraceMsg("nBC < 5");
      points[n] = e->end;
      VEC* anchor = e;
      FPOINT reference = e->end;
      double direction = e->end.AngleTo(points[0]);
      for (int i = 1; i <= n; ++i) {
        const FPOINT& p = points[i];
        if (minLength != 0 && i < n && p.DistanceTo(reference) < minLength) continue;
        if (i > 1 && i < n && minTurn != 0) {
          double j = points[i - 1].AngleTo(p);
          if (std::fabs(AngleDifference(j, direction)) < minTurn) continue;
          direction = j;
        }
        VEC chord = ChordOf(*e, VT_BEZIER, p);
        anchor = static_cast<VEC*>(InsertAfter(anchor, &chord));
        reference = p;
      }
      anchor->flags |= e->flags & kMovedMarks;
      Remove(e);
      prev = anchor;
      e = next;
      continue;
    }
    if (e->IsLine() && prev && dropShortLines && e->Length(prev->end) < minLength) {
      prev->flags |= e->flags & kMovedMarks;
      Remove(e);
      e = next;
      continue;
    }
    prev = e;
    e = next;
  }
  return GetCount();
}

void VECLIST::SplitLargeArcs() {
  constexpr DWORD kSecondHalfMarks = VT_SHARP_TURN | VT_NEWPOLY | VT_END;
  VEC* prev = nullptr;
  for (VEC* e = GetFirst(); e; prev = e, e = GetNext(e)) {
    if (!(e->flags & VT_ARC) || !prev) continue;
    if (std::fabs(e->GetSweep()) * kRadToDeg <= kLargeArcDegrees) continue;
    VEC first, second;
    if (!e->SplitArcInHalf(prev->end, first, second)) continue;
    DWORD marks = e->flags & kSecondHalfMarks;
    *e = first;
    second.flags = (second.flags & ~kSecondHalfMarks) | marks;
    e = InsertVecAfter(e, second);
  }
}

int VECLIST::SplitArcsOver(double maxDegrees, bool testOnly) {
  int splits = 0;
  bool splitAny = true;
  while (splitAny) {
    splitAny = false;
    VEC* prev = nullptr;
    for (VEC* e = GetFirst(); e; prev = e, e = GetNext(e)) {
      if (!(e->flags & VT_ARC) || !prev) continue;
      if (std::fabs(e->GetSweep()) * kRadToDeg <= maxDegrees) continue;
      if (testOnly) return 1;
      VEC first, second;
      if (!e->SplitArcInHalf(prev->end, first, second)) continue;
      *e = first;
      e = InsertVecAfter(e, second);
      ++splits;
      splitAny = true;
    }
  }
  return splits;
}

void VECLIST::BreakAtSharpJoints(double limit, double gap) {
  for (VEC* e = GetFirst(); e; e = GetNext(e)) {
    if (e->flags & (VT_END | VT_START)) continue;
    VEC* prev = GetPrev(e);
    VEC* next = GetNext(e);
    if (!prev || !next) continue;
    double turn = e->JointAngle(prev, next, 0);
    if (std::fabs(turn) <= limit) continue;
    e->flags |= VT_END;
    VEC start = *e;
    start.flags = (e->flags & ~(VT_LINE | VT_ARC | VT_BEZIER | VT_END)) | VT_START;
    VEC* inserted = static_cast<VEC*>(InsertAfter(e, &start));
    // A gap as long as the element would turn it round: it is kept.
    double length = e->Length(prev->end) - gap;
    if (length > 0) e->SetLength(prev->end, length, false);
    e = inserted;
  }
}

void VECLIST::TrimAroundJoint(VEC* a, VEC* b, double width, double margin) {
  if (!a || !b) return;
  double t = margin + width / 2 - a->end.DistanceTo(b->end) / 2;
  ExtendVec(b, -t);
  VEC* next = GetNext(a);
  if (!next) return;
  if (t > next->Length(a->end)) DeleteVec(next, 0);
  MoveJointAlongNext(a, t);
}

void VECLIST::TrimBackFrom(const FPOINT* q, VEC* e, double width, double margin) {
  if (!q || !e) return;
  double t = margin + width / 2 - e->end.DistanceTo(*q) / 2;
  // The walk stays in e's loop: a loop start is never deleted.
  for (VEC* prev = GetPrev(e); prev && !e->IsStart(); prev = GetPrev(e)) {
    double length = e->Length(prev->end);
    if (length >= t) break;
    t -= length;
    DeleteVec(e, kDeleteNoReconnect);
    e = prev;
  }
  ExtendVec(e, -t);
}
