// The modal operations' frame (start, messages, end) and the node drag.
#include "tools/vecedit/VecEditOp.h"

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/drawing/BufferedDraw.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecChangeAction.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

constexpr int kDragCursor = 1211;
constexpr int kHintMoveVector = 7069;

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// Draws the buffered drawing's bracket for one step.
class BufferedStep {
 public:
  explicit BufferedStep(CPartEditor* editor) : editor_(editor) {
    if (editor_) BeginBufferedDraw(editor_);
  }
  ~BufferedStep() {
    if (editor_) EndBufferedDraw(editor_);
  }
  BufferedStep(const BufferedStep&) = delete;
  BufferedStep& operator=(const BufferedStep&) = delete;

 private:
  CPartEditor* editor_;
};

}  // namespace

LRESULT VECEDITOP::HandleMessage(UINT message, WPARAM keys, LPARAM point) {
  switch (message) {
    case 1:
      return reinterpret_cast<LRESULT>(Begin(keys, point));
    case WM_PAINT:
      return OnPaint();
    case WM_MOUSEMOVE:
      return OnMouseMove(keys, point);
    case WM_LBUTTONDOWN:
      return OnLButtonDown(keys, point);
    case WM_LBUTTONUP:
      return OnLButtonUp(keys, point);
    case WM_RBUTTONDOWN:
      return OnRButtonDown(keys, point);
    case WM_RBUTTONUP:
      return OnRButtonUp(keys, point);
    case kOpMsgQuery:
    case kOpMsgCreate:
      return 0;
    default:
      return 1;
  }
}

VECEDITOP* StartVecEditOp(VECEDITOPPROC procedure, CPartEditor* editor, CGraphic* graphic,
                          SELVEC* pick, POINT point, WPARAM argument, bool recordUndo, int option) {
  if (!procedure) return nullptr;
  auto* op = reinterpret_cast<VECEDITOP*>(procedure(nullptr, kOpMsgCreate, 0, 0));
  if (!op) return nullptr;
  op->editor = editor;
  op->graphic = graphic;
  op->pick = pick;
  op->option = option;
  if (pick) {
    op->element = pick->element;
    op->elementArc = pick->elementArc;
    op->previous = pick->previous;
    op->previousArc = pick->previousArc;
    op->beforePrevious = pick->beforePrevious;
    op->next = pick->next;
    op->nextArc = pick->nextArc;
    if (pick->list && pick->element) op->loopStart = pick->list->FindLoopStart(pick->element);
  }
  op->tool = editor ? editor->GetTool() : nullptr;
  op->noUndo = !recordUndo;
  op->procedure = procedure;
  if (editor && editor->GetWorkWindow()) SetCapture(editor->GetWorkWindow());
  const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
  if (!procedure(op, 1, argument, at)) {
    EndVecEditOp(op);
    return nullptr;
  }
  return op;
}

VECEDITOP* EndVecEditOp(VECEDITOP* op) {
  if (!op) return nullptr;
  if (op->pick) {
    op->pick->elementArc = op->elementArc;
    op->pick->previousArc = op->previousArc;
    op->pick->nextArc = op->nextArc;
  }
  ReleaseCapture();
  delete op;
  return nullptr;
}

namespace {

struct CVecMove : VECEDITOP {
  int smoothBezier = 0;

  VECEDITOP* Begin(WPARAM, LPARAM) override {
    if (!element || !graphic) return nullptr;
    smoothBezier = (element->flags & VT_BEZIER) && (element->flags & VT_TANGENT) && next &&
                   (next->flags & VT_BEZIER);
    if (RecordsUndo()) {
      action = new CVecChangeAction(graphic, pick, "Move Vector");
      if (auto* vet = dynamic_cast<CVecEditTool*>(tool)) vet->m_pLastAction = action;
    }
    cursor = LoadResCursor(kDragCursor);
    if (editor) editor->ShowHint(-kHintMoveVector);
    return this;
  }

  void Erase() const {
    graphic->DrawVecXOR(element, previous != element ? previous : nullptr, next);
  }

  // The node moved to the pointer.
  void MoveTo(WPARAM keys, LPARAM lParam) {
    FPOINT to = graphic->WindowToLocal(PointOf(lParam), *editor);
    auto* vet = dynamic_cast<CVecEditTool*>(tool);
    if (!(keys & MK_CONTROL) && !(vet && vet->m_NoSnap)) {
      // The layout point snapped as the editor snaps points.
      FPOINT layout = graphic->LocalToLayoutPoint(to.x, to.y);
      const FPOINT before = layout;
      if (editor->SnapPointByOffset(layout, before.x, before.y, 0, 0, nullptr) != 0)
        graphic->LayoutToLocalInto(layout, to);
    }
    TraceMsg("[@BDE] rop %d", GetROP2(editor->GetDeviceContext()));
    Erase();
    const FPOINT shift(to.x - element->end.x, to.y - element->end.y);
    if (smoothBezier) {
      element->aux = FPOINT(element->aux.x + shift.x, element->aux.y + shift.y);
      const FPOINT cp = next->GetCP1();
      next->SetCP1(FPOINT(cp.x + shift.x, cp.y + shift.y));
    }
    if (previous && previous != element && !(element->flags & VT_START))
      element->SetEndPointWithArc(to, previous->end, &elementArc);
    else
      element->end = to;
    if (next && (next->flags & VT_ARC)) next->SetStartPointWithArc(to, nextArc);
    if (previous && next && previous != element) VEC_SetTangentFlag(element, previous, next);
    Erase();
  }

  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override {
    BufferedStep step(editor);
    MoveTo(keys, lParam);
    if (cursor) SetCursor(cursor);
    if (pick) pick->ShowInfo();
    return 0;
  }

  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override {
    BufferedStep step(editor);
    MoveTo(keys, lParam);
    VEC* picked = element;
    if (pick && (pick->flags & kPickEndsClosed) && pick->list) {
      // The loop stays closed: its start takes the moved end.
      if (VEC* start = pick->list->FindLoopStart(element)) {
        start->end = element->end;
        picked = start;
      }
    }
    if (action) {
      CVecChangeAction* done = action;
      action = nullptr;
      if (auto* vet = dynamic_cast<CVecEditTool*>(tool)) vet->m_pLastAction = nullptr;
      done->Commit(picked);
    }
    return 1;
  }

  ~CVecMove() override {
    // An operation ended before its release records nothing.
    if (action) {
      if (auto* vet = dynamic_cast<CVecEditTool*>(tool)) vet->m_pLastAction = nullptr;
      delete action;
    }
  }
};

}  // namespace

LRESULT VecMoveProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kOpMsgCreate && !op) return reinterpret_cast<LRESULT>(new CVecMove);
  if (!op) return 0;
  return op->HandleMessage(message, wParam, lParam);
}
