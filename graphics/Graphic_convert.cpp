// Clean-up and conversion of a graphic's vectors: removing nodes that do not
// turn the path, Beziers into arcs, curves into chords.
#include <cmath>

#include "core/GeomConstants.h"
#include "core/ProgressSink.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

// The tolerance and largest deviation of the arc merge of the clean-up.
constexpr double kMergeTolerance = 0.5;
constexpr double kMergeMaxDeviation = 100.0;

bool IsArc(const VEC* v) { return v && (v->flags & VT_ARC); }
bool IsLine(const VEC* v) { return v && (v->flags & VT_LINE); }
bool IsSharp(const VEC* v) { return v && (v->flags & VT_SHARP_TURN); }

double Turn(double a, double b) { return std::fabs(AngleDifference(a, b)); }

int CountLines(VECLIST* vecs) {
  int lines = 0;
  for (VEC* v = vecs ? vecs->GetFirst() : nullptr; v; v = vecs->GetNext(v))
    if (v->flags & VT_LINE) ++lines;
  return lines;
}

}  // namespace

int CGraphic::CleanUp(double vectorAngle, double arcAngle, int options) {
  if (!Vecs) return 0;
  const double lineLimit = vectorAngle / kRadToDeg;
  const double arcLimit = arcAngle / kRadToDeg;
  long arcsDeleted = 0;
  long vectorsDeleted = 0;

  // The walk keeps the current element, the two before it and the start of
  // the current loop. A merge restarts it at (or just before) the loop
  // start, so that the merged element is compared with its neighbours again.
  VEC* c = nullptr;
  VEC* p = nullptr;
  VEC* q = nullptr;
  VEC* loop = nullptr;
  auto restartAt = [&](VEC* at) {
    c = at;
    p = at ? Vecs->GetPrev(at) : nullptr;
  };
  for (;;) {
    c = c ? Vecs->GetNext(c) : Vecs->GetFirst();
    if (!c) break;
    if (c->flags & VT_START) loop = c;

    if (c->flags == 0 || (p && p->flags == 0)) {
      q = p;
      p = c;
      continue;
    }

    if (p && ((c->flags & VT_START) || c->IsNewPart())) {
      if (!(p->flags & VT_END)) TraceMsg("resetting VT_END");
      if (!p->IsNewPart()) p->flags |= VT_END;
    }

    if (IsArc(c) && arcLimit != 0 && std::fabs(c->GetSweep()) < arcLimit) {
      c->flags = (c->flags & ~VT_ARC) | VT_LINE;
    }

    if (q && IsArc(p) && !IsSharp(p) && IsArc(c) &&
        Turn(p->GetEndTangent(q), p->GetStartTangentOfNext(c)) < arcLimit) {
      // One arc through the three end points in place of the two.
      VEC candidate;
      candidate.SetArcFrom3Points(q->end, p->end, c->end, c->flags);
      if (std::fabs(candidate.GetSweep()) < kPi &&
          Turn(q->GetStartTangentOfNext(&candidate), q->GetStartTangentOfNext(p)) < arcLimit &&
          Turn(candidate.GetEndTangent(q), c->GetEndTangent(p)) < arcLimit) {
        Vecs->DeleteVec(p, VECLIST::kDeleteKeepClosed | VECLIST::kDeleteNoReconnect);
        *c = candidate;
        ++arcsDeleted;
        restartAt(loop);
      }
    } else if ((options & 0x2) && q && !IsSharp(p) && IsArc(p) && IsArc(c) &&
               Vecs->MergeArcs(q, p, c, kMergeTolerance, kMergeMaxDeviation)) {
      ++arcsDeleted;
      restartAt(loop ? Vecs->GetPrev(loop) : nullptr);
    } else if (q && IsLine(p) && !IsSharp(p) && IsLine(c) &&
               Turn(q->end.AngleTo(p->end), p->end.AngleTo(c->end)) < lineLimit) {
      Vecs->DeleteVec(p, VECLIST::kDeleteKeepClosed);
      ++vectorsDeleted;
      restartAt(loop ? Vecs->GetPrev(loop) : nullptr);
    }
    q = p;
    p = c;
  }
  TraceMsg("CGraphic::CleanUp(): %ld arcs deleted, %ld vectors deleted", arcsDeleted,
           vectorsDeleted);
  return static_cast<int>(arcsDeleted + vectorsDeleted);
}

void CGraphic::ReplaceBeziersWithArcs(bool progress, int fitMode) {
  if (!Vecs) return;
  SetVectors(Vecs->BeziersToArcs(fitMode != 0, progress, 32), false, false, true);
}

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
  if (Vecs) Vecs->ChordCurves(angle, count, chordLength / scale, lastValue, false);
  FlagRegen(0, 0, 0, 0);
}
