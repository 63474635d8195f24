// Conversion of a graphic's vectors: Beziers into arcs, curves into chords.
#include <cmath>

#include "core/GeomConstants.h"
#include "core/ProgressSink.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

// A null list counts as no lines, so ToArcs can trace its phases without checking `Vecs`.
int CountLines(VECLIST* vecs) {
  int lines = 0;
  for (VEC* v = vecs ? vecs->GetFirst() : nullptr; v; v = vecs->GetNext(v))
    if (v->flags & VT_LINE) ++lines;
  return lines;
}

}  // namespace

void CGraphic::ReplaceBeziersWithArcs(bool progress, int fitMode) {
  if (!Vecs) return;
  SetVectors(Vecs->BeziersToArcs(fitMode != 0, progress, 32), false, false, true);
}

// The order is repair, conversion, cleanup, so the cleanup works on the arcs the conversion
// produced. The line counts between the phases serve the trace alone, and the result is 0 in every
// case.
int CGraphic::ToArcs(double angleTolerance, double arcTolerance, bool update, bool progress,
                     bool fixFirst, bool cleanUp) {
  TraceMsg("[@ToArcs] phase 1 : %d lines", CountLines(Vecs));
  if (fixFirst && Vecs) Vecs->FixVectors(1, false, 0);
  TraceMsg("[@ToArcs] phase 2 : %d lines", CountLines(Vecs));
  ReplaceBeziersWithArcs(progress, 0);
  TraceMsg("[@ToArcs] phase 3  %d lines", CountLines(Vecs));
  if (cleanUp && Vecs)
    Vecs->Cleanup(angleTolerance, 0.0, arcTolerance, progress ? 11 : 3, 0.0, 0.5);
  TraceMsg("[@ToArcs] phase 4: %d lines", CountLines(Vecs));
  FlagRegen(0, 0, 0, 0);
  if (update) Update(0, 0);
  return 0;
}

void CGraphic::ToChords(double angle, int count, double chordLength, double lastValue) {
  CBusyScope busy;
  CFunctionTimer timer("CGraphic::ToChords", "");
  // The chord length is divided by the graphic's scale to suit the unscaled vectors: 10 at scale 2
  // becomes 5. The angle and the count are no lengths and pass unchanged.
  if (Vecs) Vecs->ChordCurves(angle, count, chordLength / scale, lastValue, false);
  FlagRegen(0, 0, 0, 0);
}
