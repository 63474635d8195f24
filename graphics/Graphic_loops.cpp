// Loops of a graphic: reversing one with its neon housings, and joining the
// open loops whose ends meet.
#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/loops/LoopJoining.h"

namespace {

// Ends closer than this are joined by Connect.
constexpr double kConnectTolerance = 0.01;

}  // namespace

VEC* CGraphic::ReverseLoop(VEC* element) {
  // Only elements of this graphic's list are walked from.
  if (!Vecs || !element || !Vecs->ContainsPresent(element)) return element;
  VEC* start = Vecs->FindLoopStart(element);
  if (!start) return element;
  const bool wasStart = element == start;

  // The housings at the loop's two ends change places with the reversal.
  VEC* preceding = Vecs->GetPrev(start);
  if (!VEC::IsAttachedNext(preceding)) preceding = nullptr;
  VEC* end = Vecs->FindLoopEnd(start);
  VEC* trailing = end ? Vecs->GetNext(end) : nullptr;
  if (!VEC::IsAttachedPrev(trailing)) trailing = nullptr;

  Vecs->ReverseLoop(start);

  if (preceding) {
    VEC copy = *preceding;
    Vecs->Remove(preceding);
    copy.SetHousingAttach(NHA_PREV);
    Vecs->InsertAfter(end, &copy);
  }
  if (trailing) {
    VEC copy = *trailing;
    Vecs->Remove(trailing);
    copy.SetHousingAttach(NHA_NEXT);
    Vecs->InsertBefore(start, &copy);
  }
  return wasStart ? Vecs->FindLoopEnd(element) : Vecs->FindLoopStart(element);
}

bool CGraphic::Connect(bool testOnly) {
  TraceMsg(">> CGraphic::Connect(%s)", Name);
  if (!Vecs) return false;
  // A text line drawn with open strokes keeps its lower-case runs
  // bracketed, so that its letters join where the font means them to.
  if (Type & EO_TEXTLINE) {
    VEC* first = Vecs->GetFirst();
    while (first && !(first->flags & VT_START)) first = Vecs->GetNext(first);
    if (first && !Vecs->IsLoopClosed(first)) BracketLowercaseRuns();
  }
  for (VEC* e = Vecs->GetFirst(); e;) {
    ProgramProgress().AnimateBusy();
    double distance = kNoNearestLoop;
    VEC* other = nullptr;
    VEC* joinedTo = nullptr;
    const auto found = [&](double d) { return other && d != 0 && d != kNoNearestLoop; };
    if (e->IsStart()) {
      other = FindNearestLoopEnd(Vecs, e, kConnectTolerance, &distance);
      if (!found(distance)) other = FindNearestLoopStart(Vecs, e, kConnectTolerance, &distance);
      if (found(distance)) {
        if (testOnly) return true;
        joinedTo = JoinLoops(this, e, other, false, 0);
      }
    } else if (e->IsEnd()) {
      other = FindNearestLoopEnd(Vecs, e, kConnectTolerance, &distance);
      if (found(distance)) {
        if (testOnly) return true;
        joinedTo = JoinLoops(this, e, other, false, 0);
      } else if ((other = FindNearestLoopStart(Vecs, e, kConnectTolerance, &distance))) {
        // An end that touches another loop's start is joined, also while
        // only testing.
        if (testOnly && distance != 0) return true;
        joinedTo = JoinLoops(this, e, other, false, 0);
      }
    }
    // A join may take the element out of the list; the end it joined to
    // stays, and the walk goes on after it.
    e = Vecs->GetNext(joinedTo ? joinedTo : e);
  }
  if (testOnly) {
    TraceMsg("<< CGraphic::Connect(%s)", Name);
    return false;
  }
  RecalcBoundsKeepPlace(this);
  ClearPointList();
  TraceMsg("<< CGraphic::Connect(%s)", Name);
  return true;
}
