// The node drag of the vector edit tool.
#include "tools/vecedit/VecMove.h"

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/drawing/BufferedDraw.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/loops/LoopJoining.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "tools/vecedit/BufferedStep.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

// Drags a node while the button is held, reshaping the elements on both sides of it, and commits
// the result on release. MoveTo does one step of the drag for mouse moves and for the release
// alike. The release then closes the loop, joins it to the end it snapped to, or simply keeps the
// new position. Elements held in commonA and commonB are brought to the node's final position
// before the step is committed.
LRESULT VecMoveProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam) {
  return VecEditOpProc<CVecMove>(op, message, wParam, lParam);
}

VECEDITOP* CVecMove::Begin(WPARAM, LPARAM) {
  if (!element || !graphic || !editor) return nullptr;
  // True when the node lies between two Beziers and is flagged tangent; MoveTo then carries the
  // control points on both sides along with it.
  smoothBezier = (element->flags & VT_BEZIER) && (element->flags & VT_TANGENT) && next &&
                 (next->flags & VT_BEZIER);
  if (graphic->Flags3 & PF3_CVEDITMODE) FindCommonPoints();
  MakeAction("Move Vector");
  cursor = LoadResCursor(kCursorOpDrag);
  editor->ShowHint(-kHintMoveVector);
  return this;
}

// Returns false when the node was already snapped and nothing was redrawn, which lets OnMouseMove
// skip AfterStep.
bool CVecMove::MoveTo(WPARAM keys, LPARAM lParam) {
  FPOINT to;
  CVecEditTool* vet = VecTool();
  VEC* target = nullptr;
  // Joining needs Shift. Without it target stays null, the snap state is cleared below, and a
  // release cannot join to another loop.
  if ((keys & MK_SHIFT) && vet) {
    const FPOINT layout = editor->WindowToReal(OpPointOf(lParam).x, OpPointOf(lParam).y);
    target = vet->FindNodeNear(graphic, element, layout);
    if (target && IsOwnLoopEnd(target)) target = nullptr;
  }
  if (target) {
    to = target->end;
    joinTarget = target;
    TraceMsg("JoinTo: %f %f", to.x, to.y);
    if (pick && (pick->flags & kPickSnappedJoin)) return false;
    if (pick) pick->flags |= kPickSnappedJoin;
    MessageBeep(MB_OK);
  } else {
    joinTarget = nullptr;
    if (pick) pick->flags &= ~kPickSnappedJoin;
    to = SnappedLocal(keys, lParam);
    if (SquaringOn(keys)) {
      if (previous && previous != element && (element->flags & VT_LINE))
        SquareTo(to, previous->end);
      // With lines on both sides, this works on the point as the previous line's squaring left it.
      if (next && (next->flags & VT_LINE)) SquareTo(to, next->end);
    }
  }
  TraceMsg("[@BDE] rop %d", GetROP2(editor->GetDeviceContext()));
  const VEC* before = previous != element ? previous : nullptr;
  DrawXOR(element, before, next);
  // Must be taken before element->end is overwritten. If the end goes from (2,3) to (5,4), the
  // shift is (3,1), and an aux at (1,3) becomes (4,4), still one unit left of the node, so a
  // smooth joint keeps its tangent.
  const FPOINT shift(to.x - element->end.x, to.y - element->end.y);
  if (smoothBezier) {
    element->aux = FPOINT(element->aux.x + shift.x, element->aux.y + shift.y);
    const FPOINT cp = next->GetCP1();
    next->SetCP1(FPOINT(cp.x + shift.x, cp.y + shift.y));
  }
  if (before && !(element->flags & VT_START))
    element->SetEndPointWithArc(to, before->end, &elementArc);
  else
    element->end = to;
  if (next && (next->flags & VT_ARC)) next->SetStartPointWithArc(to, nextArc);
  if (before && next) {
    // Moving the node changes the direction at both ends of next, so the following node's flag is
    // refreshed too, unless the loop stops there.
    VEC_SetTangentFlag(element, before, next);
    if (pick && pick->list) {
      VEC* afterNext = pick->list->GetNext(next);
      if (afterNext && !afterNext->IsStart()) VEC_SetTangentFlag(next, element, afterNext);
    }
  }
  DrawXOR(element, before, next);
  return true;
}

LRESULT CVecMove::OnMouseMove(WPARAM keys, LPARAM lParam) {
  BufferedStep step(editor);
  if (!MoveTo(keys, lParam)) return 0;
  AfterStep();
  return 0;
}

// Puts the common elements on the dragged node's end itself, not by a shift. Does nothing once a
// join has cleared element.
void CVecMove::MoveCommonPoints() {
  for (SELVEC* common : {commonA, commonB}) {
    if (!common || !common->element || !element) continue;
    VEC* v = common->element;
    const FPOINT to = element->end;
    if (common->previous && common->previous != v && !v->IsStart())
      v->SetEndPointWithArc(to, common->previous->end, &common->elementArc);
    else
      v->end = to;
    if (common->next && (common->next->flags & VT_ARC))
      common->next->SetStartPointWithArc(to, common->nextArc);
  }
}

LRESULT CVecMove::OnLButtonUp(WPARAM keys, LPARAM lParam) {
  BufferedStep step(editor);
  // The result is not needed: after false, the snap flag and joinTarget still describe the join to
  // make.
  MoveTo(keys, lParam);
  VEC* committed = element;
  CVecEditTool* vet = VecTool();
  if (VEC* start = CloseLoopFixUp()) {
    committed = start;
  } else if (pick && (pick->flags & kPickSnappedJoin) && joinTarget && pick->list &&
             (element->IsStart() || element->IsEnd()) && !IsOwnLoopEnd(joinTarget)) {
    VECLIST* list = pick->list;
    list->UpdateEndFlag(element);
    list->UpdateEndFlag(joinTarget);
    DrawXOR(element, previous != element ? previous : nullptr, next);
    // The pick's element again by its position in the graphic's list.
    const std::int32_t at = PresentIndexOf(graphic->Vecs, element);
    // An element not found in the graphic's list has a negative position and is passed on as it
    // is.
    VEC* joining = at >= 0 ? static_cast<VEC*>(graphic->Vecs->GetAt(at)) : element;
    JoinLoops(graphic, joining, joinTarget, true, 0);
    if (editor) editor->DBUpdate(kRedrawAll, nullptr);
    if (vet) {
      vet->Deselect();
      vet->m_pLastAdded = nullptr;
      vet->m_pCurVec = nullptr;
    }
    // The tool's pick went with the join.
    pick = nullptr;
    // With element null, the common-point and bounds steps below are skipped, so neither touches
    // elements the join may have replaced.
    element = previous = next = beforePrevious = nullptr;
    commonA = DeleteSELVEC(commonA, false);
    commonB = DeleteSELVEC(commonB, false);
    committed = nullptr;
  }
  // Runs after any loop closing and before CommitAction, so these changes belong to the same undo
  // step.
  MoveCommonPoints();
  if (element) AddBounds(element, previous != element ? previous : nullptr);
  CommitAction(committed);
  return 1;
}
