// Clean-up and repair of vector lists: tiny elements, nearly collinear lines,
// arcs that can be one arc, incoherent arcs, coincident points, stray or
// missing end flags, loops that almost close, zig-zags.
#include <cmath>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/ProgressSink.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "geometry/RepairSettings.h"
#include "geometry/VecText.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Arcs.h"
#include "geometry/curves/CircleIntersection.h"
#include "geometry/curves/TurnAngle.h"
#include "geometry/veclist.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr int kTagCleanup = 58;
constexpr DWORD kCopyBits = VT_1STCOPY | VT_2NDCOPY | VT_3RDCOPY;
constexpr DWORD kSegmentBits = VT_LINE | VT_ARC | VT_BEZIER;
constexpr double kLargestMergedSweep = 3.1066860689555553;  // 178 degrees
constexpr double kGentleJoint = kQuarterPi;               // 45 degrees

double ToRadians(double degrees) { return degrees / kRadToDeg; }

bool IsArc(const VEC* v) { return v && (v->flags & VT_ARC); }
bool IsLine(const VEC* v) { return v && (v->flags & VT_LINE); }

// A line, or an arc so flat that it may be merged as one.
bool IsLineLike(const VEC* v) {
  return IsLine(v) || (IsArc(v) && std::fabs(v->GetSweep()) < kOneDegree);
}

// The most a reversal test may allow for the shortcut below (17 degrees).
constexpr double kQuickReversalLimit = 0.3;

int SegmentTypeCount(const VEC& v) {
  return ((v.flags & VT_LINE) != 0) + ((v.flags & VT_ARC) != 0) + ((v.flags & VT_BEZIER) != 0);
}

}  // namespace

// ---- General clean-up -----------------------------------------------------------

int VECLIST::Cleanup(double lineAngle, double minLength, double arcAngle, int options,
                     double maxDeviation, double tinyTurn, CProgressSink* progressSink) {
  CProgressSink& sink = progressSink ? *progressSink : ProgramProgress();
  CProgressScope progress(sink, "Cleanup", GetCount(), (options & kCleanupProgress) != 0);
  const bool oneArcPerPass = arcAngle < 0;
  const double arcTolerance = std::fabs(arcAngle);
  const double lineLimit = ToRadians(lineAngle);
  int lineMerges = 0;
  int arcMerges = 0;

  bool changed = true;
  for (int pass = 1; pass <= 4 && changed; ++pass) {
    changed = false;
    DebugTrace(kTagCleanup, "Pass %d", pass);
    VEC* loopStart = nullptr;
    int index = 0;
    VEC* e = GetFirst();
    while (e) {
      progress.SetPos(index++);
      VEC* p = GetPrev(e);
      VEC* q = p ? GetPrev(p) : nullptr;
      VEC* next = GetNext(e);
      if (e->IsStart()) {
        loopStart = e;
        sink.AnimateBusy();
      }
      const bool deletable =
          !(e->flags & kCopyBits) && (!e->IsEnd() || (options & kCleanupDeleteEnds));
      const bool closes = e->IsEnd() && loopStart && e->end == loopStart->end;
      if (e->flags == 0 || (p && p->flags == 0)) {
        e = next;
        continue;
      }

      // A tiny element goes, and its neighbourhood is examined again. The
      // turn at its end is asked for only when the element is short.
      const double chord = p ? p->end.DistanceTo(e->end) : 0.0;
      if (!e->IsStart() && p && chord < minLength && deletable &&
          ((options & kCleanupAnyTurn) || e->JointAngle(p, next, 0) * kRadToDeg < tinyTurn)) {
        DebugTrace(kTagCleanup, "Deleting VEC of length of %f", chord);
        VEC* after = DeleteVec(e, closes ? kDeleteForceClosed : kDeleteKeepClosed);
        if (after != e) {
          changed = true;
          VEC* back = after;
          for (int i = 0; i < 3; ++i) {
            VEC* before = back ? GetPrev(back) : GetLast();
            if (!before) break;
            back = before;
          }
          e = back ? back : GetFirst();
          loopStart = FindLoopStart(e);
          continue;
        }
      }

      if (q && !(p->flags & VT_SHARP_TURN) && IsArc(p) && IsArc(e) && arcAngle != 0 &&
          MergeArcs(q, p, e, arcTolerance, maxDeviation)) {
        ++arcMerges;
        changed = true;
        if (oneArcPerPass) break;
        e = q;
        loopStart = FindLoopStart(e);
        continue;
      }

      // No turn is below a limit of 0 (or less): lines are merged only with
      // a positive limit, and only then is the turn measured.
      if (lineLimit > 0 && arcAngle != 0 && !e->IsEnd() && deletable &&
          !(options & kCleanupDeleteEnds) && q && !p->IsStart() && !e->IsStart() && IsLineLike(p) &&
          !(p->flags & VT_SHARP_TURN) && IsLineLike(e)) {
        double diff = AngleDifference(q->end.AngleTo(p->end), p->end.AngleTo(e->end));
        if (std::fabs(diff) < lineLimit) {
          DebugTrace(kTagCleanup, "Deleting VEC due to line angle merging: aDiff %f",
                     diff * kRadToDeg);
          DeleteVec(p, closes ? kDeleteForceClosed : kDeleteKeepClosed);
          e->flags = (e->flags | VT_LINE) & ~VT_ARC;
          ++lineMerges;
          changed = true;
          e = q;
          loopStart = FindLoopStart(e);
          continue;
        }
      }
      e = next;
    }
  }
  return lineMerges + arcMerges;
}

bool VECLIST::MergeArcs(VEC* q, VEC* f, VEC* g, double tolerance, double maxDeviation) {
  // Merges stay inside one loop, and its start cannot be merged away: the
  // walk would come back to it for ever.
  if (!q || !f || !g || f->IsStart() || g->IsStart()) return false;
  if (!(g->flags & (VT_LINE | VT_ARC)) || !(f->flags & (VT_LINE | VT_ARC))) return false;
  const double limit = ToRadians(tolerance);
  const double joint = AngleDifference(f->GetEndTangent(q), f->GetStartTangentOfNext(g));
  const bool closed = IsLoopClosed(g);

  if (IsArc(f) && IsArc(g)) {
    float ratio = static_cast<float>(f->ToArc(q->end).radius / g->ToArc(f->end).radius);
    if (!(ratio >= 0.25f && ratio <= 4.0f)) return false;
  }
  if (IsArc(q) && IsLine(f) &&
      (std::fabs(joint) >= limit || std::fabs(q->GetSweep()) >= ToRadians(20)))
    return false;
  if (std::fabs(joint) >= limit) return false;

  // The arc through F's start, the middle of the longer element and G's end,
  // with G's flags: a line G gives a line.
  const FPOINT& start = q->end;
  // Two elements that close a full turn (a circle of two half arcs) have no
  // arc through their ends: merging them would leave a line of no length.
  if (start == g->end) return false;
  FPOINT middle = f->Length(start) > g->Length(f->end) ? f->MidPoint(q) : g->MidPoint(f);
  VEC candidate = *g;
  if (IsArc(g)) {
    ARC arc = pARCl(start, middle, g->end);
    if (arc.radius == 0 || arc.radius >= kInfinite) {
      candidate.flags = (g->flags & ~VT_ARC) | VT_LINE;
    } else {
      candidate.SetArc(g->end, arc.centre, arc.sweep, 0);
      candidate.flags = g->flags;
      if (std::fabs(arc.sweep) >= kLargestMergedSweep) return false;
    }
  }

  double startDiff =
      AngleDifference(q->GetStartTangentOfNext(&candidate), q->GetStartTangentOfNext(f));
  double endDiff = AngleDifference(candidate.GetEndTangent(q), g->GetEndTangent(f));
  if (std::fabs(startDiff) >= limit || std::fabs(endDiff) >= limit) return false;

  if (maxDeviation != 0) {
    const double allowed = GetMaxMergeDeviation();
    // Each element against the part of the candidate it covers: G from its
    // own start, F from the candidate's.
    const struct {
      const VEC* element;
      FPOINT from;
      int samples;
    } parts[2] = {{g, f->end, 10}, {f, start, 5}};
    for (const auto& part : parts) {
      double dev = part.element->MaxDeviation(part.from, candidate, part.from, part.samples);
      if (dev > maxDeviation) return false;
      if (dev > allowed) {
        TraceMsg("Max deviation exceeded: max allowed = %f   dev detected = %f", allowed, dev);
        return false;
      }
    }
  }

  DebugTrace(kTagCleanup, "Merging two arc into one: aDiff1 %f  aDiff2 %f", startDiff * kRadToDeg,
             endDiff * kRadToDeg);
  DeleteVec(f, kDeleteNoReconnect);
  *g = candidate;
  if (closed) CloseLoop(g);
  return true;
}

// ---- Structural repair ----------------------------------------------------------

int VECLIST::FixVectors(int mode, bool show, int trailing, int* uncounted) {
  const bool coarse = (mode & 2) != 0;
  const double near = coarse ? kFixNearCoarse : kFixNear;
  int silent = 0;
  // The last loop start, looked for from the end.
  VEC* lastLoop = GetLast();
  while (lastLoop && !lastLoop->IsStart()) lastLoop = GetPrev(lastLoop);
  const int endMode = !coarse && lastLoop && IsLoopClosed(lastLoop) ? kDeleteKeepClosed : 0;
  int incoherent = 0, startEnd = 0, coincident = 0, ambiguous = 0, tinyLoops = 0;

  // The walk goes on after "at", the element handled last (null: from the
  // first); repairs that delete set it back.
  VEC* at = nullptr;
  for (VEC* e = GetFirst(); e; e = at ? GetNext(at) : GetFirst()) {
    if (e->flags == 0) {
      at = e;
      continue;
    }
    VEC* p = GetPrev(e);
    while (p && p->flags == 0) p = GetPrev(p);
    const bool marker = e->IsNewPart();

    if (e->IsStart() || marker) {
      if (e->flags & kSegmentBits) ++silent;
      e->flags &= ~kSegmentBits;
      // A start that is its own end is stray; a neon housing node is a
      // single-node loop by design and stays.
      if (e->IsStart() && e->IsEnd() && !e->IsNeonHousing()) {
        at = GetPrev(e);
        Remove(e);
        ++startEnd;
        continue;
      }
      if (p && !p->IsNewPart() && !p->IsEnd()) {
        p->flags |= VT_END;
        ++silent;
      }
      at = e;
      continue;
    }

    if (SegmentTypeCount(*e) > 1) {
      TraceMsg("Fixing ambiguous vector: %s", VECTypeText(e, false, false));
      e->flags = (e->flags & ~(VT_ARC | VT_BEZIER)) | VT_LINE;
      ++ambiguous;
    }
    if (p && p->IsEnd()) {
      p->flags &= ~VT_END;
      ++silent;
    }

    if (p && !p->IsNewPart() && std::fabs(static_cast<double>(e->end.x) - p->end.x) < near &&
        std::fabs(static_cast<double>(e->end.y) - p->end.y) < near) {
      if (p->IsStart() && e->IsEnd()) {
        VEC* before = GetPrev(p);
        VEC* twoBefore = before ? GetPrev(before) : nullptr;
        MarkDeleted(p);
        MarkDeleted(e);
        ++tinyLoops;
        at = twoBefore;
        continue;
      }
      if (IsExtFilterOn() && (!e->IsEnd() || coarse)) {
        DeleteVec(e, kDeleteMarkAbsent);
        ++silent;
        at = p;
        continue;
      }
      if (e->IsEnd()) {
        DeleteVec(e, coarse ? 0 : endMode);
        p->flags |= VT_END;
        ++coincident;
        at = p;
        continue;
      }
      e->SetEndPoint(FPOINT(e->end.x + 0.1f, e->end.y + 0.1f), p);
      ++coincident;
    }

    if (!coarse && (e->flags & VT_ARC) && p) {
      ARC arc = e->ToArc(p->end);
      FPOINT arcStart = arc.GetStartPoint();
      if (std::fabs(static_cast<double>(arcStart.x) - p->end.x) >= 0.00001 ||
          std::fabs(static_cast<double>(arcStart.y) - p->end.y) >= 0.00001) {
        DPOINT a, b;
        if (IntersectCircles(CIRCLE(p->end, arc.radius), CIRCLE(e->end, arc.radius), a, b)) {
          DPOINT old(e->aux);
          double da = std::hypot(a.x - old.x, a.y - old.y);
          double db = std::hypot(b.x - old.x, b.y - old.y);
          DPOINT centre = da < db ? a : b;
          FPOINT c = centre.ToFPOINT();
          double sweep = SweepBetween(c.AngleTo(e->end), c.AngleTo(p->end), arc.sweep < 0 ? -1 : 1);
          if (std::fabs(sweep) > 5.6548667772) {
            TraceMsg("---------- flipping large around");
            sweep += sweep > 0 ? -kTwoPi : kTwoPi;
          }
          e->aux = c;
          e->SetSweep(sweep);
          ++incoherent;
          if (e->IsEnd() && IsLoopClosed(e)) e->end = FindLoopStart(e)->end;
        } else {
          TraceMsg("arc is incoherent by too much! - %s",
                   FormatUnitsRing(InchesToDisplayUnits(arcStart.DistanceTo(p->end)), false));
        }
      }
    }
    at = e;
  }

  VEC* last = GetLast();
  if (trailing > 1 && last && last->IsStart()) {
    MarkDeleted(last);
    ++startEnd;
  }
  if (show && (incoherent || startEnd || coincident || ambiguous || tinyLoops)) {
    const char* text =
        FormatTemp(TranslateText("Fixes performed:\n\nIncoherent arcs: %d\nStart/end: "
                                 "%d\nCoincident: %d\nAmbiguous: %d\nTiny Loops: %d\n"),
                   incoherent, startEnd, coincident, ambiguous, tinyLoops);
    AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
  }
  if (uncounted) *uncounted += silent;
  return coincident + ambiguous + incoherent + tinyLoops + startEnd;
}

namespace {

bool IsFinitePoint(const FPOINT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Whether every coordinate the element draws with is a finite number: its
// end, an arc's centre and sweep, a Bezier's control points.
bool HasFiniteGeometry(const VEC& v) {
  if (!IsFinitePoint(v.end)) return false;
  if (v.IsStart()) return true;
  if ((v.flags & VT_ARC) && (!IsFinitePoint(v.aux) || !std::isfinite(v.GetSweep()))) return false;
  if ((v.flags & VT_BEZIER) && (!IsFinitePoint(v.aux) || !IsFinitePoint(v.GetCP1()))) return false;
  return true;
}

}  // namespace

int VECLIST::RemoveNonFiniteElements() {
  int removed = 0;
  VEC* e = GetFirst();
  while (e) {
    VEC* next = GetNext(e);
    if (!e->IsDrawable() || HasFiniteGeometry(*e)) {
      e = next;
      continue;
    }
    VEC* p = GetPrev(e);
    const bool onlySegment = p && p->IsStart() && (e->IsEnd() || !next || next->IsStart() ||
                                                   !(next->flags & kSegmentBits));
    if (e->IsStart() || onlySegment) {
      e = DeleteLoop(e->IsStart() ? e : p, true);
    } else if (p) {
      // The element after it keeps its own points: an arc among them is
      // refitted by FixVectors, not from the lost point.
      e = DeleteVec(e, kDeleteNoReconnect);
    } else {
      Remove(e);
      e = next;
    }
    ++removed;
  }
  return removed;
}

int VECLIST::EndLastLoop() {
  VEC* last = GetLast();
  while (last && last->IsColor()) last = GetPrev(last);
  if (!last || last->IsStart() || last->IsEnd() || !(last->flags & kSegmentBits)) return 0;
  last->flags |= VT_END;
  return 1;
}

int VECLIST::RemoveEmptyLoops() {
  int removed = 0;
  VEC* e = GetFirst();
  while (e) {
    VEC* next = GetNext(e);
    if (e->IsStart() && !e->IsEnd() && !e->IsNeonHousing() && !(e->flags & VT_NEWCOLOR)) {
      VEC* after = next;
      while (after && after->IsColor()) after = GetNext(after);
      if (!after || after->IsStart() || after->IsNewPart()) {
        Remove(e);
        ++removed;
      }
    }
    e = next;
  }
  return removed;
}

// ---- Single-purpose passes ------------------------------------------------------

int VECLIST::RemoveZeroLengthLines() {
  int removed = 0;
  VEC* e = GetFirst();
  while (e) {
    VEC* p = GetPrev(e);
    if (p && IsLine(e) && !e->IsStart() && e->end == p->end) {
      DeleteVec(e, kDeleteKeepClosed);
      ++removed;
      e = p;  // checked again with its new successor
      continue;
    }
    e = GetNext(e);
  }
  return removed;
}

int VECLIST::CloseNearlyClosedLoops() {
  const double limit = GetBounds().Height() * 0.05;
  int moved = 0;
  VEC* loopStart = nullptr;
  for (VEC* e = GetFirst(); e; e = GetNext(e)) {
    if (e->IsStart()) loopStart = e;
    if (!e->IsEnd() || !loopStart || e == loopStart) continue;
    if (e->end.DistanceTo(loopStart->end) < limit) {
      e->SetEndPoint(loopStart->end, GetPrev(e));
      ++moved;
    }
  }
  return moved;
}

int VECLIST::MergeCollinearLines(double angle) {
  const double limit = ToRadians(angle);
  int removed = 0;
  VEC* loopStart = nullptr;
  VEC* e = GetFirst();
  while (e) {
    if (e->IsStart()) loopStart = e;
    VEC* p = GetPrev(e);
    VEC* q = p ? GetPrev(p) : nullptr;
    if (q && IsLine(p) && !(p->flags & VT_SHARP_TURN) && IsLine(e) &&
        std::fabs(AngleDifference(q->end.AngleTo(p->end), p->end.AngleTo(e->end))) < limit) {
      bool closes = e->IsEnd() && loopStart && e->end == loopStart->end;
      DeleteVec(p, closes ? kDeleteForceClosed : kDeleteKeepClosed);
      ++removed;
      e = loopStart ? loopStart : GetFirst();
      continue;
    }
    e = GetNext(e);
  }
  return removed;
}

int VECLIST::ThinLineNodes(double distance, double maxTurn) {
  const double limit = ToRadians(maxTurn);
  int removed = 0;
  VEC* e = GetFirst();
  while (e) {
    VEC* next = GetNext(e);
    VEC* p = GetPrev(e);
    if (p && IsLine(e) && !e->IsStart() && !e->IsEnd() && next && IsLine(next) &&
        !next->IsStart() && p->end.DistanceTo(e->end) < distance &&
        std::fabs(AngleDifference(p->end.AngleTo(e->end), e->end.AngleTo(next->end))) < limit) {
      DeleteVec(e, kDeleteKeepClosed);
      ++removed;
    }
    e = next;
  }
  return removed;
}

int VECLIST::RemoveShortLines(double length) {
  int removed = 0;
  for (VEC* e = GetFirst(); e; e = GetNext(e)) {
    VEC* p = GetPrev(e);
    if (!p || !IsLine(e)) continue;
    while (IsLine(e) && e->Length(p->end) < length && !e->IsEnd()) {
      VEC* n = GetNext(e);
      if (!n || n->IsStart() || std::fabs(e->JointAngle(p, n, 0)) >= kGentleJoint) break;
      MarkDeleted(e);
      ++removed;
      e = n;
    }
  }
  return removed;
}

int VECLIST::FixDoublebacks(double tolerance) {
  const double limit = ToRadians(tolerance);
  // With a small limit a joint between two lines that turns well short of
  // half a turn cannot be a reversal: most joints are passed over without
  // measuring their angles.
  const bool quick = limit < kQuickReversalLimit;
  auto reverses = [&](const VEC* v, const VEC* before, const VEC* lineAfter) {
    if (quick && IsLine(v) && TurnsWellShortOfReversal(before->end, v->end, lineAfter->end))
      return false;
    return std::fabs(v->JointAngle(before, lineAfter, 0) - kPi) < limit;
  };
  int fixed = 0;
  VEC* q = nullptr;
  VEC* r = nullptr;
  for (VEC* e = GetFirst(); e; e = GetNext(e)) {
    if (e->IsStart()) {
      q = nullptr;
      r = e;
      continue;
    }
    VEC* n = GetNext(e);
    if (q && r && !r->IsStart() && n && IsLine(e) && IsLine(n) && reverses(r, q, e) &&
        reverses(e, r, n)) {
      FPOINT corner = r->end;
      n->SetStartPoint(corner, e);
      r->SetEndPoint(e->end, q);
      e->SetEndPoint(corner, r);
      ++fixed;
    }
    q = r;
    r = e;
  }
  return fixed;
}
