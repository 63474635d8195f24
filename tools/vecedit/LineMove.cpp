// The line body drag of the vector edit tool.
#include "tools/vecedit/LineMove.h"

#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "services/resources/ResourceCursors.h"
#include "platform/windows/WinMessages.h"
#include "tools/vecedit/BufferedStep.h"
#include "tools/vecedit/SelVec.h"

LRESULT LineMoveProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam) {
  return VecEditOpProc<CLineMove>(op, message, wParam, lParam);
}

VECEDITOP* CLineMove::Begin(WPARAM, LPARAM point) {
  // A loop start is only a point and has no line body to drag.
  if (!element || !graphic || !editor || !previous || element->IsStart()) return nullptr;
  // The steps add differences to the ends, so the first one needs the place where the drag began.
  last = PointerLocal(point);
  MakeAction("Move Line");
  cursor = LoadResCursor(kCursorOpDrag);
  editor->ShowHint(-kHintMoveLine);
  return this;
}

void CLineMove::MoveTo(LPARAM lParam) {
  const FPOINT at = PointerLocal(lParam);
  const FPOINT d(at.x - last.x, at.y - last.y);
  last = at;
  // Leaves before the first erase, so a pointer that has not moved leaves the drawing untouched.
  if (d.x == 0 && d.y == 0) return;
  // When previous is a loop start, nothing is drawn or refitted before it; its end point is simply
  // moved.
  const VEC* previousBefore = previous->IsStart() ? nullptr : beforePrevious;
  DrawXOR(previous, previousBefore, nullptr);
  DrawXOR(element, previous, next);
  // Both ends get the same offset, which keeps length and direction: with an offset of (3,-2), a
  // line from (0,0) to (10,0) runs from (3,-2) to (13,-2).
  const FPOINT start(previous->end.x + d.x, previous->end.y + d.y);
  const FPOINT end(element->end.x + d.x, element->end.y + d.y);
  if (previousBefore && !previous->IsStart())
    previous->SetEndPointWithArc(start, previousBefore->end, &previousArc);
  else
    previous->end = start;
  // The other marks of the element survive; only its shape is set to a line.
  element->flags = (element->flags & ~(VT_ARC | VT_BEZIER)) | VT_LINE;
  element->end = end;
  // An arc that follows is refitted from the moved end with the geometry in nextArc; other shapes
  // need no refit, as they start at the element's end.
  if (next && (next->flags & VT_ARC)) next->SetStartPointWithArc(end, nextArc);
  if (next) VEC_SetTangentFlag(element, previous, next);
  // Set after both ends are in their new places, since tangency depends on the directions that
  // meet at the node.
  if (previousBefore) VEC_SetTangentFlag(previous, previousBefore, element);
  DrawXOR(element, previous, next);
  DrawXOR(previous, previousBefore, nullptr);
}

LRESULT CLineMove::OnMouseMove(WPARAM, LPARAM lParam) {
  BufferedStep step(editor);
  MoveTo(lParam);
  AfterStep();
  return 0;
}

LRESULT CLineMove::OnLButtonUp(WPARAM, LPARAM lParam) {
  BufferedStep step(editor);
  MoveTo(lParam);
  // The loop stays closed before the step is taken, so that redo gives it
  // back closed too.
  VEC* start = CloseLoopFixUp();
  if (pick && (pick->flags & kPickFirstLine) && pick->list) {
    // The closing element stood in as previous: the loop start follows it.
    if (VEC* before = pick->list->GetPrev(element); before && before != previous)
      before->end = previous->end;
  }
  AddBounds(element, previous);
  // The end of the previous element moved too, so its area is added as well as the line's.
  AddBounds(previous, previous->IsStart() ? nullptr : beforePrevious);
  CommitAction(start ? start : element);
  return 1;
}
