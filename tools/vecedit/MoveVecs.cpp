// The selection drag of the vector edit tool.
#include "tools/vecedit/MoveVecs.h"

#include <vector>

#include "editor/PartEditor.h"
#include "geometry/list.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "services/resources/ResourceCursors.h"
#include "platform/windows/WinMessages.h"
#include "tools/vecedit/BufferedStep.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

// Drags a selection in steps: Begin sets pickPoint to the press, and MoveTo shifts the selected
// elements by the pointer's distance from it, then advances it, so each step is relative to the
// last. MakeAction comes before the first shift and CommitAction after the last one at the
// release. MoveTo and the release walk a copied vector of the selection, in the selection's own
// order.
std::vector<VEC*> Selected(const SELVEC* pick) {
  std::vector<VEC*> out;
  if (!pick || !pick->selection) return out;
  LIST* list = pick->selection;
  for (void* item = list->GetFirst(); item; item = list->GetNext(item))
    if (VEC* v = ElementAt(list, item)) out.push_back(v);
  return out;
}

}  // namespace

LRESULT MoveVecsProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam) {
  return VecEditOpProc<CMoveVecs>(op, message, wParam, lParam);
}

VECEDITOP* CMoveVecs::Begin(WPARAM, LPARAM point) {
  // MoveTo uses pick, list and graphic without testing them and relies on this check.
  if (!pick || !pick->selection || !pick->list || !graphic || !editor) return nullptr;
  pick->pickPoint = PointerLocal(point);
  DrawSelectionMarks(graphic, pick->selection, 2);
  MakeAction("Move Vecs");
  cursor = LoadResCursor(kCursorOpDrag);
  return this;
}

void CMoveVecs::MoveTo(LPARAM lParam) {
  const FPOINT at = PointerLocal(lParam);
  const FPOINT d(at.x - pick->pickPoint.x, at.y - pick->pickPoint.y);
  if (d.x == 0 && d.y == 0) return;
  VECLIST* list = pick->list;
  CVecEditTool* vet = VecTool();
  if (vet) vet->RedrawRubberBands(pick->selection);
  const std::vector<VEC*> selected = Selected(pick);
  for (std::size_t k = 0; k < selected.size(); ++k) {
    VEC* e = selected[k];
    VEC* before = e->IsStart() ? nullptr : list->GetPrev(e);
    VEC* after = list->GetNext(e);
    // Neighbours in the selection are compared with neighbours in the list, so the selection has
    // to be in list order, as the selection box builds it.
    VEC* previousSelected = k > 0 ? selected[k - 1] : nullptr;
    VEC* nextSelected = k + 1 < selected.size() ? selected[k + 1] : nullptr;
    const bool refitAfter = after && after != nextSelected && !after->IsStart();
    if (refitAfter) DrawXOR(after, e, nullptr);
    if (k == 0)
      e->Offset(d, false, before);
    else
      e->Offset(d, false);
    if (before && after && !after->IsStart()) VEC_SetTangentFlag(e, before, after);
    if (k > 0 && before && before != previousSelected && !e->IsStart()) {
      // Moved whole, the element starts back at its fixed predecessor.
      VEC moved = *before;
      // Example: the predecessor ends at (10,0) and d is (3,2). The whole shift put this element's
      // start at (13,2), so moved ends there, and SetStartPoint brings the start back to (10,0).
      moved.end = FPOINT(before->end.x + d.x, before->end.y + d.y);
      e->SetStartPoint(before->end, &moved, nullptr, true);
    }
    if (refitAfter) {
      // The follower was fitted to the former end of e. This copy has the shift taken off again,
      // because SetStartPoint gets the old predecessor beside the new start.
      VEC old = *e;
      old.end = FPOINT(e->end.x - d.x, e->end.y - d.y);
      after->SetStartPoint(e->end, &old, nullptr, true);
      DrawXOR(after, e, nullptr);
    }
  }
  if (vet) vet->RedrawRubberBands(pick->selection);
  pick->pickPoint = at;
}

LRESULT CMoveVecs::OnMouseMove(WPARAM, LPARAM lParam) {
  BufferedStep step(editor);
  MoveTo(lParam);
  AfterStep();
  return 0;
}

LRESULT CMoveVecs::OnLButtonUp(WPARAM, LPARAM lParam) {
  BufferedStep step(editor);
  // The release point counts as a last step, so the drag ends there even if no move message came
  // first.
  MoveTo(lParam);
  VECLIST* list = pick->list;
  for (VEC* e : Selected(pick)) AddBounds(e, e->IsStart() ? nullptr : list->GetPrev(e));
  graphic->RecalcBoundsAndOrigin(0, 0, nullptr);
  DrawSelectionMarks(graphic, pick->selection, 1);
  CommitAction(pick->element);
  return 1;
}
