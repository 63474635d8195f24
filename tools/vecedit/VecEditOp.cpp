// The modal operations' frame: start, messages, end, and the steps the
// drags share.
#include "tools/vecedit/VecEditOp.h"

#include <cmath>
#include <cstdlib>

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "neon/NeonTubeEnds.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "render/ViewFlags.h"
#include "services/settings/SettingsStore2.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecChangeAction.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

// Runs one drag of the vector edit tool from start to end. StartVecEditOp has the procedure make
// the object, copies the pick's element, neighbours and arcs into it, captures the mouse and sends
// message 1, which HandleMessage routes to Begin; later mouse and paint messages take the same
// route. EndVecEditOp writes the arcs back into the pick, releases the capture and deletes the
// operation. In between, drags use the shared steps here, and an undo step made by MakeAction
// either leaves through CommitAction or dies with the operation.
constexpr double kDegreesPerRadian = 57.29577950560105;

double SettingDegrees(const char* key, const char* fallback) {
  // Without a settings store the fallback text itself is parsed, so "5" gives 5 degrees.
  if (!CurrentSettingsStore) return std::atof(fallback);
  return CurrentSettingsStore->GetFloat(nullptr, key, fallback);
}

// The names of an element's kind bits, for the twin trace.
const char* KindName(const VEC* v) {
  if (!v) return "";
  if (v->flags & VT_START) return "VT_START";
  if (v->flags & VT_LINE) return "VT_LINE";
  if (v->flags & VT_ARC) return "VT_ARC";
  if (v->flags & VT_BEZIER) return "VT_BEZIER";
  return "?";
}

}  // namespace

POINT OpPointOf(LPARAM lParam) {
  // The words are read as signed because a captured mouse also reports positions left of or above
  // the window: 0xFFFB must become -5, not 65531.
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

VECEDITOP::~VECEDITOP() {
  // An operation ended before its finish records nothing.
  if (action) {
    // The tool's pointer is cleared only when it refers to this action, so it neither dangles
    // after the delete nor loses another action.
    if (CVecEditTool* vet = VecTool(); vet && vet->m_pLastAction == action)
      vet->m_pLastAction = nullptr;
    delete action;
    action = nullptr;
  }
  commonA = DeleteSELVEC(commonA, false);
  commonB = DeleteSELVEC(commonB, false);
}

LRESULT VECEDITOP::HandleMessage(UINT message, WPARAM keys, LPARAM point) {
  switch (message) {
    case 1:
      // Begin's pointer travels back as the message result; null tells StartVecEditOp that the
      // operation refused to start.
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

CVecEditTool* VECEDITOP::VecTool() const { return dynamic_cast<CVecEditTool*>(tool); }

FPOINT VECEDITOP::PointerLocal(LPARAM point) const {
  if (!graphic || !editor) return FPOINT(0, 0);
  return graphic->WindowToLocal(OpPointOf(point), *editor);
}

FPOINT VECEDITOP::SnappedLocal(WPARAM keys, LPARAM point) const {
  FPOINT to = PointerLocal(point);
  CVecEditTool* vet = VecTool();
  if ((keys & MK_CONTROL) || (vet && vet->m_NoSnap) || !graphic || !editor) return to;
  // The layout point snapped as the editor snaps points; a snapped
  // position is used unchanged.
  FPOINT layout = graphic->LocalToLayoutPoint(to.x, to.y);
  const FPOINT before = layout;
  // On an answer of zero the pointer's own position is kept, without a round trip through layout
  // units.
  if (editor->SnapPointByOffset(layout, before.x, before.y, 0, 0, nullptr) != 0)
    graphic->LayoutToLocalInto(layout, to);
  return to;
}

bool VECEDITOP::SquaringOn(WPARAM keys) const {
  const bool ctrl = (keys & MK_CONTROL) != 0;
  // A nudge plays its drag with the editor's "Auto Square" off.
  const CVecEditTool* vet = VecTool();
  const bool autoSquare =
      editor && !(vet && vet->m_NoSnap) && (editor->GetViewFlags() & kViewAutoSquare);
  // Ctrl reverses the setting: it turns squaring off while "Auto Square" is on and on while it is
  // off. The same key also switches off the snapping in SnappedLocal.
  return ctrl != autoSquare;
}

void VECEDITOP::SquareTo(FPOINT& point, const FPOINT& reference) {
  // The angles compared below are in radians; the default 5 degrees become about 0.087.
  const double tolerance = SettingDegrees("Globals.aSnapAngle", "5") / kDegreesPerRadian;
  // Two equal points have no direction to measure.
  if (point == reference) return;
  const double a = reference.AngleTo(point);
  // Only one coordinate changes. From reference (0, 0), point (100, 4) lies about 0.04 radians off
  // horizontal and becomes (100, 0), while (100, 10) at about 0.1 is outside the default tolerance
  // and stays.
  if (std::fabs(a - kPi / 2) < tolerance || std::fabs(a - 3 * kPi / 2) < tolerance) {
    point.x = reference.x;
  } else if (std::fabs(a) < tolerance || std::fabs(a - 2 * kPi) < tolerance ||
             std::fabs(a - kPi) < tolerance) {
    point.y = reference.y;
  }
}

void VECEDITOP::MakeAction(const char* name) {
  // A second call keeps the first action, and with it the list copy taken before any change.
  if (!RecordsUndo() || !graphic || action) return;
  action = new CVecChangeAction(graphic, pick, name);
  if (CVecEditTool* vet = VecTool()) vet->m_pLastAction = action;
}

void VECEDITOP::CommitAction(VEC* committed) {
  if (!action) return;
  CVecChangeAction* done = action;
  // Cleared before the commit: the history owns the action from then on, and the destructor must
  // not delete it.
  action = nullptr;
  if (CVecEditTool* vet = VecTool(); vet && vet->m_pLastAction == done) vet->m_pLastAction = nullptr;
  done->Commit(committed);
}

VEC* VECEDITOP::CloseLoopFixUp() {
  if (!pick || !(pick->flags & kPickEndsClosed) || !pick->list || !element) return nullptr;
  VEC* start = pick->list->FindLoopStart(element);
  // A loop start that is the dragged element itself already has the point.
  if (!start || start == element) return nullptr;
  // Drawn in XOR at the old point to erase it, then again below at the new one; the end must
  // change between the two calls.
  if (graphic) graphic->DrawVecXOR(start, nullptr, nullptr);
  start->end = element->end;
  if (graphic) graphic->DrawVecXOR(start, nullptr, nullptr);
  return start;
}

void VECEDITOP::AddBounds(const VEC* v, const VEC* before) {
  if (!graphic || !v) return;
  // Without a previous element, the element's own end stands in as its starting point.
  v->AddToBounds(graphic->Actual, before ? before->end : v->end);
}

void VECEDITOP::UpdateTangent(VEC* before, VEC* v, VEC* after) {
  if (!v || !before || !after) return;
  // The old bit is read first, since the next call recomputes it in the element.
  const DWORD old = v->flags & VT_TANGENT;
  const DWORD now = VEC_SetTangentFlag(v, before, after);
  if (old != now && graphic) {
    TraceMsg("UpdateTangent(%d)", now ? 1 : 0);
    graphic->DrawVecXOR(v, before, nullptr);
    graphic->DrawVecXOR(v, before, nullptr);
  }
}

bool VECEDITOP::IsOwnLoopEnd(const VEC* target) const {
  if (!graphic || !target || !pick || !pick->list || !element) return false;
  // For other kinds of graphic the answer is false, even when the target is an end of the
  // element's own loop.
  if (!IsNeonGraphic(graphic) && !graphic->IsLED()) return false;
  VEC* start = pick->list->FindLoopStart(element);
  VEC* end = start ? pick->list->FindLoopEnd(start) : nullptr;
  return target == start || target == end;
}

void VECEDITOP::DrawXOR(const VEC* v, const VEC* before, const VEC* after) const {
  if (!graphic || !v) return;
  // An element given as its own previous is drawn as having none.
  graphic->DrawVecXOR(v, before != v ? before : nullptr, after);
}

void VECEDITOP::AfterStep() const {
  if (cursor) SetCursor(cursor);
  if (pick) pick->ShowInfo();
}

void VECEDITOP::FindCommonPoints() {
  // Picks from an earlier search are freed first, so the search can be repeated during a drag.
  commonA = DeleteSELVEC(commonA, false);
  commonB = DeleteSELVEC(commonB, false);
  if (!pick || !pick->list || !element || !editor || !graphic) return;
  VEC* a = nullptr;
  VEC* b = nullptr;
  pick->list->FindCommonPoints(element, &a, &b);
  // Made quiet and without highlight, so making these helper picks draws nothing; that matches
  // freeing them without redraw.
  if (a) commonA = CreateSELVEC(editor, graphic, pick->type, a, &pick->pickPoint, true, true);
  if (b) commonB = CreateSELVEC(editor, graphic, pick->type, b, &pick->pickPoint, true, true);
}

VEC* VECEDITOP::FindTwin() {
  if (!pick) return nullptr;
  // Reset before the search, so a failed one leaves no twin from an earlier drag.
  pick->twin = nullptr;
  if (!pick->previous || !pick->element || !pick->list) return nullptr;
  VECLIST* list = pick->list;
  const FPOINT from = pick->previous->end;
  const FPOINT to = pick->element->end;
  for (VEC* t = list->GetFirst(); t; t = list->GetNext(t)) {
    if (t == pick->previous || t == pick->element || t->IsStart()) continue;
    VEC* before = list->GetPrev(t);
    // Both ends must match in reverse. If the picked segment runs from (0, 0) to (10, 0), its twin
    // ends at (0, 0) and the element before the twin ends at (10, 0).
    const bool match1 = t->end == from;
    const bool match2 = before && before->end == to;
    if (match1) TraceMsg("bMatch1");
    if (match2) TraceMsg("bMatch2");
    if (match1 && match2) {
      TraceMsg("Found twin: %s = %s", KindName(pick->element), KindName(t));
      pick->twin = t;
      return t;
    }
  }
  return nullptr;
}

VECEDITOP* StartVecEditOp(VECEDITOPPROC procedure, CPartEditor* editor, CGraphic* graphic,
                          SELVEC* pick, POINT point, WPARAM argument, bool recordUndo, int option) {
  if (!procedure) return nullptr;
  // The object's address comes back as a plain integer and is cast straight to VECEDITOP, so an
  // operation class must have VECEDITOP at its very start, as its first base.
  auto* op = reinterpret_cast<VECEDITOP*>(procedure(nullptr, kOpMsgCreate, 0, 0));
  if (!op) return nullptr;
  op->editor = editor;
  op->graphic = graphic;
  op->pick = pick;
  op->option = option;
  if (pick) {
    // The drag works on its own copies of the pointers and arcs; at the end only the arcs go back
    // into the pick.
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
  // Each coordinate is cut to 16 bits here and gets its sign back in OpPointOf, so -5 survives the
  // trip.
  const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
  if (!procedure(op, 1, argument, at)) {
    // A refused start goes through the normal end, which gives back the capture and frees the
    // object.
    EndVecEditOp(op);
    return nullptr;
  }
  return op;
}

VECEDITOP* EndVecEditOp(VECEDITOP* op) {
  if (!op) return nullptr;
  if (op->pick) {
    // The pick must still be alive here. The arcs are written back even when the operation refused
    // to begin.
    op->pick->elementArc = op->elementArc;
    op->pick->previousArc = op->previousArc;
    op->pick->nextArc = op->nextArc;
  }
  // Only the capture this operation took goes; a mode that released it
  // at its start leaves another window's capture alone.
  HWND work = op->editor ? op->editor->GetWorkWindow() : nullptr;
  // With no work window there is nothing to compare, and the capture is released regardless.
  if (!work || GetCapture() == work) ReleaseCapture();
  delete op;
  return nullptr;
}
