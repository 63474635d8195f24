// The loop join of the vector edit tool.
#include "tools/vecedit/VecJoin.h"

#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/loops/LoopJoining.h"
#include "neon/NeonTubeEnds.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "tools/vecedit/BufferedStep.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

// Drags a picked loop end after the pointer and joins it to another loop's end on the next left
// click. Each mouse move reshapes the element in place and leaves its finding in joinTarget and in
// the pick's kPickSnappedJoin flag. The click reads both, so it joins what the last move snapped
// to. Begin starts the undo step that the click commits.
LRESULT VecJoinProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam) {
  return VecEditOpProc<CVecJoin>(op, message, wParam, lParam);
}

CVecJoin::~CVecJoin() {
  if (closesGroup && IsActionGroupOpen()) CloseActionGroup(__LINE__, "VecEditOps", true);
}

VECEDITOP* CVecJoin::Begin(WPARAM, LPARAM) {
  if (!element || !graphic || !editor) return nullptr;
  MakeAction("Join Vectors");
  if (pick) pick->ShowInfo();
  return this;
}

LRESULT CVecJoin::OnMouseMove(WPARAM, LPARAM lParam) {
  BufferedStep step(editor);
  const POINT at = OpPointOf(lParam);
  const FPOINT layout = editor->WindowToReal(at.x, at.y);
  FPOINT to = PointerLocal(lParam);
  CVecEditTool* vet = VecTool();
  VEC* target = vet ? vet->FindNodeNear(graphic, element, layout) : nullptr;
  if (!target || IsOwnLoopEnd(target)) {
    joinTarget = nullptr;
    if (pick) pick->flags &= ~kPickSnappedJoin;
  } else {
    joinTarget = target;
    to = target->end;
    // While the snap holds, later moves stop here, so the beep and the redraw happen once per
    // snap. Moving off the node clears the flag and arms it again.
    if (pick && (pick->flags & kPickSnappedJoin)) return 0;
    if (pick) pick->flags |= kPickSnappedJoin;
    MessageBeep(MB_OK);
  }
  // A previous equal to the element itself counts as no predecessor.
  const VEC* before = previous != element ? previous : nullptr;
  // XOR drawing erases by drawing the same shape twice, so this call must come before the geometry
  // changes and its twin after.
  DrawXOR(element, before, next);
  if (before && !element->IsStart())
    element->SetEndPointWithArc(to, before->end, &elementArc);
  else
    element->end = to;
  if (next && (next->flags & VT_ARC)) next->SetStartPointWithArc(to, nextArc);
  DrawXOR(element, before, next);
  return 0;
}

LRESULT CVecJoin::OnLButtonDown(WPARAM, LPARAM) {
  BufferedStep step(editor);
  CVecEditTool* vet = VecTool();
  if (CloseLoopFixUp()) {
    // The closed loop's start followed the end.
  } else if (pick && (pick->flags & kPickSnappedJoin) && joinTarget && pick->list &&
             (element->IsStart() || element->IsEnd()) && !IsOwnLoopEnd(joinTarget)) {
    VECLIST* list = pick->list;
    list->UpdateEndFlag(element);
    list->UpdateEndFlag(joinTarget);
    if (option & kJoinBlackout) element->flags |= VT_BLACKOUT;
    const VEC* before = previous != element ? previous : nullptr;
    DrawXOR(element, before, next);
    JoinLoops(graphic, element, joinTarget, true, 0);
    if (editor) editor->DBUpdate(kRedrawAll, nullptr);
    if (vet) {
      vet->Deselect();
      vet->m_pLastAdded = nullptr;
      vet->m_pCurVec = nullptr;
    }
    // The join may have rebuilt these elements, so no pointer to them is kept. The null pick also
    // skips AddBounds and commits with no element.
    pick = nullptr;
    element = previous = next = beforePrevious = nullptr;
  }
  if (pick && element) AddBounds(element, previous != element ? previous : nullptr);
  if (IsNeonGraphic(graphic)) RegenEditedTube(graphic, 0);
  CommitAction(pick ? element : nullptr);
  // Ends the group a connect command opened.
  if (IsActionGroupOpen()) CloseActionGroup(__LINE__, "VecEditOps", true);
  // Keeps the destructor from closing a group that is no longer this operation's.
  closesGroup = false;
  if (vet) vet->m_Mode &= ~VEM_JOINING;
  return 1;
}
