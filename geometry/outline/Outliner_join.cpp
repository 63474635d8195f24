// Joining offset segments again: after each segment of a loop has been
// offset on its own, neighbours either cross (inside a corner) and are
// trimmed to the crossing, or leave a gap (outside a corner) that a mitre,
// an arc about the source corner or a straight bridge closes. The list is
// one unit high (the outline pass scales it), so the lengths here are
// relative to the size of the shape.
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/GeomConstants.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/outline/Outliner.h"
#include "geometry/savec/SavecList.h"

namespace {

constexpr float kRayLength = 10000;
constexpr double kSnapTurn = 30 / kRadToDeg;
constexpr double kBridgeTurn = 2.268928027888889;  // 130 degrees
constexpr double kMitreClearance = 0.0001;
constexpr double kMinRoundWidth = 0.0005;
constexpr float kBridgeOverlap = 0.001f;
// Turns this close to a half turn have no shorter way round.
constexpr double kHalfTurnSlack = 0.01;
// The bits that the segment closing a loop takes over from the one before.
constexpr DWORD kClosingBits = VT_END | VT_NEWPART | VT_SHARP_TURN;

SAVEC LineFrom(const FPOINT& a, const FPOINT& b) {
  LINESEG l;
  l.InitPoints(a, b);
  SAVEC s;
  s.SetLine(l);
  return s;
}

FPOINT StartOf(const SAVEC& s) {
  FPOINT p;
  return s.StartPoint(p);
}

FPOINT EndOf(const SAVEC& s) {
  FPOINT p;
  return s.EndPoint(p);
}

// A segment inserted after previous closes the loop when next is the loop's
// first segment: it takes the closing bits over. An end mark left on
// previous moves to it too.
void HandOverEnd(SAVEC* previous, const SAVEC* next, SAVEC& inserted) {
  if (next->type & VT_START) {
    inserted.type |= previous->type & kClosingBits;
    previous->type &= ~kClosingBits;
  }
  if (previous->type & VT_END) {
    previous->type &= ~VT_END;
    inserted.type |= VT_END;
  }
}

bool InLineBox(const SAVEC& s, const FPOINT& p) {
  const FPOINT& a = s.line.start;
  const FPOINT& b = s.line.end;
  return p.x >= std::fmin(a.x, b.x) && p.x <= std::fmax(a.x, b.x) && p.y >= std::fmin(a.y, b.y) &&
         p.y <= std::fmax(a.y, b.y);
}

}  // namespace

void COutliner::MeetAt(const FPOINT& point, SAVEC* previous, SAVEC* next) {
  // The refit of an arc takes the shorter way between its ends; an arc of
  // more than a half turn (a bowl trimmed at a waist) keeps its long way.
  previous->SetEndPointKeepTurn(point);
  next->SetStartPointKeepTurn(point);
}

void COutliner::JoinSavecs(SAVEC* previous, SAVEC* next, CSavecList* list) {
  FPOINT crossings[2];
  if (previous->IsLine() && next->IsLine()) {
    if (IntersectSavecs(crossings, *previous, *next, 0, 0) > 0) {
      MeetAt(crossings[0], previous, next);
      return;
    }
  }
  const int n = IntersectSavecs(crossings, *previous, *next, 1, 0);
  if (n == 0) {
    JoinGap(list, previous, next);
    return;
  }
  FPOINT at = crossings[0];
  if (n == 2) {
    const FPOINT end = EndOf(*previous);
    at = end.DistanceTo(crossings[0]) < end.DistanceTo(crossings[1]) ? crossings[0] : crossings[1];
  }
  MeetAt(at, previous, next);
}

void COutliner::JoinGap(CSavecList* list, SAVEC* previous, SAVEC* next) {
  const double d = offset;
  const double absD = std::fabs(d);
  const FPOINT e = EndOf(*previous);
  const FPOINT n = StartOf(*next);
  const FPOINT corner = previous->sparePoint;

  // The two rays: on from the previous segment's end, and in to the next
  // segment's start.
  SAVEC r1, r2;
  {
    LINESEG l;
    l.InitPolar(e, previous->EndTangentAngle(), kRayLength);
    r1.SetLine(l);
    const FPOINT behind = n + FPOLAR(next->StartTangentAngle(), -kRayLength);
    r2 = LineFrom(behind, n);
  }
  const double turn = r1.JoinAngle(r2);
  if (IsDeveloperMode()) {
    char text[64];
    std::snprintf(text, sizeof text, "angle diff: %f deg\n", turn * kRadToDeg);
    AppendToLog("outliner.log", text);
  }

  if (std::fabs(turn) < kSnapTurn && snapSmallTurns) {
    next->SetStartPointKeepTurn(e);
    return;
  }

  FPOINT x;
  const bool exists = r1.CrossLines(x, r2) != nullptr;
  const bool usable = exists && (anyCrossing || (InLineBox(r2, x) && InLineBox(r1, x)));
  if (usable) {
    r2.SetStartPoint(x);
    r1.SetEndPoint(x);
  } else {
    const double s = std::fabs(r1.JoinAngle(r2));
    if (bridgeAlways || (extendAtSharpTurns != 0 && s > kBridgeTurn)) {
      if (extendAtSharpTurns != 0) {
        const auto grow = static_cast<float>(absD);
        previous->Extend(static_cast<float>(previous->GetLength()) + grow, 0);
        next->Extend(static_cast<float>(next->GetLength()) + grow, 1);
        SAVEC* after = list->GetNext(next);
        if (after && !(after->type & VT_START)) after->SetStartPoint(EndOf(*next));
      }
      // The bridge runs between the segments' ends as they now are.
      BridgeGap(list, previous, next, EndOf(*previous), StartOf(*next));
      return;
    }
    if (!snapSmallTurns && !anyCrossing) {
      RoundGap(list, previous, next, e, n, corner);
      return;
    }
  }

  if (exists && x.DistanceTo(e) > kMitreClearance && x.DistanceTo(n) > kMitreClearance) {
    const double u = std::fabs(r1.JoinAngle(r2));
    if (bridgeAlways || (extendAtSharpTurns != 0 && u > kBridgeTurn)) {
      if (extendAtSharpTurns != 0) {
        // Both segments reach the same distance towards the mitre point
        // before the bridge cuts the corner off.
        const auto f = static_cast<float>(1.5 * absD);
        r2.Extend(static_cast<float>(r2.GetLength()) - f, 0);
        previous->Extend(static_cast<float>(previous->GetLength()) + f, 0);
        next->Extend(static_cast<float>(next->GetLength()) + f, 1);
      }
      BridgeGap(list, previous, next, EndOf(*previous), EndOf(r2));
      return;
    }
    if ((!anyCrossing && u > roundAngle) || (flags & kOutlineRoundEveryGap)) {
      RoundGap(list, previous, next, e, n, corner);
      return;
    }
    if (previous->IsLine() && next->IsLine()) {
      previous->SetEndPointKeepTurn(x);
      next->SetStartPointKeepTurn(x);
      return;
    }
    // An arc is involved: two straight pieces reach the mitre point.
    SAVEC in = LineFrom(e, x);
    SAVEC out = LineFrom(x, n);
    in.marks |= SAVEC_MARK_JOIN;
    out.marks |= SAVEC_MARK_JOIN;
    if (previous->type & VT_END) {
      out.type |= previous->type & kClosingBits;
      previous->type &= ~kClosingBits;
    }
    SAVEC* first = static_cast<SAVEC*>(list->InsertAfter(previous, &in));
    list->InsertAfter(first, &out);
    return;
  }
  if (exists) {
    previous->SetEndPointKeepTurn(x);
    next->SetStartPointKeepTurn(x);
  }
}

int COutliner::RoundGap(CSavecList* list, SAVEC* previous, SAVEC* next, const FPOINT& gapStart,
                        const FPOINT& gapEnd, const FPOINT& centre, SAVEC* copy) {
  const double aE = centre.AngleTo(gapStart);
  const double aN = centre.AngleTo(gapEnd);
  double w = AngleDifference(aN, aE);
  // At a turn of a half turn (a spike, or the notch at the waist of a "B")
  // both ways round are as short; the arc goes round the far side of the
  // corner, ahead of the previous segment's end.
  if (std::fabs(w) > kPi - kHalfTurnSlack &&
      std::cos(AddAngles(aE, w / 2) - previous->EndTangentAngle()) < 0) {
    w += w > 0 ? -kTwoPi : kTwoPi;
  }
  if (gapStart.DistanceTo(gapEnd) > kMinRoundWidth) {
    ARC a;
    a.InitFromPoints(gapStart, gapEnd, centre, w);
    SAVEC round;
    round.SetArc(a);
    HandOverEnd(previous, next, round);
    round.marks |= SAVEC_MARK_JOIN;
    if ((offset > 0 && w > 0) || (offset < 0 && w < 0)) round.marks |= SAVEC_MARK_AGAINST;
    list->InsertAfter(previous, &round);
    if (copy) *copy = round;
    return 1;
  }
  previous->SetEndPointKeepTurn(gapStart);
  next->SetStartPointKeepTurn(gapStart);
  return 0;
}

void COutliner::BridgeGap(CSavecList* list, SAVEC* previous, SAVEC* next, const FPOINT& gapStart,
                          const FPOINT& gapEnd) {
  SAVEC bridge = LineFrom(gapStart, gapEnd);
  if (next->IsLine() && previous->IsLine()) {
    // The lines overlap the bridge a little, so that the weld sees them
    // cross rather than touch.
    previous->Extend(static_cast<float>(previous->GetLength()) + kBridgeOverlap, 0);
    next->SwapEnds();
    next->Extend(static_cast<float>(next->GetLength()) + kBridgeOverlap, 0);
    next->SwapEnds();
  }
  HandOverEnd(previous, next, bridge);
  bridge.marks |= SAVEC_MARK_JOIN;
  list->InsertAfter(previous, &bridge);
}

SAVEC* SAVECJoinStartEnd(COutliner& outliner, CSavecList* list, bool closed) {
  if (!list) return nullptr;
  SAVEC* previous = list->GetFirst();
  while (previous && !(previous->type & VT_END)) {
    SAVEC* next = list->GetNext(previous);
    if (!next) break;
    outliner.JoinSavecs(previous, next, list);
    // What the join inserted lies before next and is not joined again.
    previous = next;
  }
  SAVEC* last = list->GetLast();
  if (!last) {
    TraceMsg("Cannot join start/end points: pSAVec = NULL");
    return nullptr;
  }
  last->type |= VT_END;
  if (closed) {
    outliner.JoinSavecs(last, list->GetFirst(), list);
  } else {
    TraceMsg("Cannot join start/end points: loop is open");
  }
  return last;
}

int COutliner::Splice(CSavecList* list) {
  std::vector<SAINTS> candidates;
  for (SAVEC* a = list->GetFirst(); a; a = list->GetNext(a)) {
    if (!a->IsLine()) continue;
    for (SAVEC* b = list->GetNext(a); b; b = list->GetNext(b)) {
      if (!b->IsLine()) continue;
      FPOINT x;
      if (!a->CrossSegments(x, *b)) continue;
      for (SAVEC* s = list->GetNext(a); s && s != b; s = list->GetNext(s)) {
        if (s->IsArc() && (s->marks & SAVEC_MARK_JOIN)) candidates.push_back({a, b, x});
      }
    }
  }
  const int count = static_cast<int>(candidates.size());
  if (count == 1) {
    TraceMsg("Splicing");
    SpliceAt(list, candidates[0].crossing, candidates[0].first, candidates[0].second);
  } else if (count > 1) {
    TraceMsg("NOT splicing - too many - %d", count);
  }
  return count;
}

void COutliner::SpliceAt(CSavecList* list, const FPOINT& crossing, SAVEC* first, SAVEC* second) {
  first->SetEndPointKeepTurn(crossing);
  second->SetStartPointKeepTurn(crossing);
  for (SAVEC* s = list->GetNext(first); s && s != second;) {
    SAVEC* following = list->GetNext(s);
    list->MarkDeleted(s);
    s = following;
  }
}
