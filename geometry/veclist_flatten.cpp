// In-place rewrites that change the kind or number of elements within a
// tolerance of the shape: curves into chords. Every element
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
