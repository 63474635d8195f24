// The arc centre drag of the vector edit tool.
#include "tools/vecedit/CenterMove.h"

#include <cmath>

#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "services/resources/ResourceCursors.h"
#include "platform/windows/WinMessages.h"
#include "tools/vecedit/BufferedStep.h"
#include "tools/vecedit/SelVec.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

double Wrapped(double a) {
  // fmod keeps the sign of its argument, so a negative remainder is lifted by one turn: -1 becomes
  // about 5.283. The result lies between 0 and a full turn.
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

}  // namespace

LRESULT CenterMoveProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam) {
  return VecEditOpProc<CCenterMove>(op, message, wParam, lParam);
}

VECEDITOP* CCenterMove::Begin(WPARAM, LPARAM) {
  if (!element || !graphic || !editor || !(element->flags & VT_ARC) || !previous) return nullptr;
  MakeAction("Move Arc Center");
  cursor = LoadResCursor(kCursorOpDrag);
  editor->ShowHint(-kHintMoveVector);
  return this;
}

void CCenterMove::MoveTo(WPARAM keys, LPARAM lParam) {
  FPOINT centre = SnappedLocal(keys, lParam);
  // A centre is not an end point to be joined, so any join noted by the snapping is dropped before
  // the release could act on it.
  if (pick) pick->flags &= ~kPickSnappedJoin;
  joinTarget = nullptr;
  const FPOINT start = previous->end;
  if (SquaringOn(keys)) {
    SquareTo(centre, start);
    // Works on the centre already squared against the start, so the order of the two calls
    // matters.
    if (next) SquareTo(centre, next->end);
  }
  DrawXOR(element, previous, next);
  const double radius = centre.DistanceTo(start);
  // A centre lying on the start point has no radius or angle; the arc then keeps its last shape
  // and is simply drawn again.
  if (radius > 0) {
    ARC arc;
    arc.centre = centre;
    arc.radius = radius;
    arc.start = centre.AngleTo(start);
    arc.sweep = elementArc.sweep;
    // A start of 5.5 with a sweep of 1.5 gives 7.0, wrapped to about 0.717; the sweep itself keeps
    // its sign and size.
    arc.end = Wrapped(arc.start + arc.sweep);
    // Taken before SetFromArc, so that the marks other than shape and loop start can be put back
    // afterwards.
    const DWORD kept = element->flags & ~(VT_START | VT_LINE | VT_ARC | VT_BEZIER);
    element->SetFromArc(arc);
    element->flags |= kept;
    // The next step reads its sweep from here.
    elementArc = arc;
    if (next && (next->flags & VT_ARC)) next->SetStartPointWithArc(element->end, nextArc);
  }
  DrawXOR(element, previous, next);
}

LRESULT CCenterMove::OnMouseMove(WPARAM keys, LPARAM lParam) {
  BufferedStep step(editor);
  MoveTo(keys, lParam);
  AfterStep();
  return 0;
}

LRESULT CCenterMove::OnLButtonUp(WPARAM keys, LPARAM lParam) {
  BufferedStep step(editor);
  MoveTo(keys, lParam);
  VEC* start = CloseLoopFixUp();
  CommitAction(start ? start : element);
  AddBounds(element, previous);
  return 1;
}
