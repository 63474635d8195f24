// The tube support mode of the vector edit tool.
#include "tools/vecedit/ModalTubeSupports.h"

#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

// Keeps the tool's pick on the vector under the pointer and wraps each click's ToggleTubeSupport
// in one undo group. OnMouseMove does the hit test and then replaces, updates or drops m_pPick.
// OnLButtonDown runs that same step first, so a click acts on the pick at its own point and not on
// that of an earlier move.
constexpr int kCursorTubeSupport = 354;
constexpr unsigned kGroupAddTubeSupport = 40206;

}  // namespace

LRESULT ModalTubeSupportsProc(VECEDITOP* op, UINT message, WPARAM wParam, LPARAM lParam) {
  return VecEditOpProc<CModalTubeSupports>(op, message, wParam, lParam);
}

VECEDITOP* CModalTubeSupports::Begin(WPARAM, LPARAM) {
  if (!editor) return nullptr;
  // The mode does not hold the mouse.
  ReleaseCapture();
  cursor = LoadResCursor(kCursorTubeSupport);
  if (CVecEditTool* vet = VecTool(); vet && vet->m_pPick) vet->m_pPick->ShowInfo();
  return this;
}

LRESULT CModalTubeSupports::OnMouseMove(WPARAM, LPARAM lParam) {
  CVecEditTool* vet = VecTool();
  if (!vet || !editor) return 0;
  const POINT at = OpPointOf(lParam);
  const FPOINT layout = editor->WindowToReal(at.x, at.y);
  // Goes in as the current graphic and may come back as another one, which then becomes the mode's
  // graphic even when no vector is hit.
  CGraphic* hit = graphic;
  int type = 0;
  VEC* v = editor->GetSelectedVector(&hit, layout, nullptr, editor->GetDeviceContext(),
                                     CPartEditor::kVecWideTolerance, &type);
  if (hit != graphic) {
    graphic = hit;
    TraceMsg("Tube Support Tool: new graphic");
  }
  if (v && graphic) {
    FPOINT local;
    graphic->LayoutToLocalInto(layout, local);
    SELVEC* pick = vet->m_pPick;
    // A new record is made only when the element or type changes; otherwise just the point moves
    // and the neighbours worked out by CreateSELVEC are kept.
    if (!pick || pick->element != v || pick->type != type) {
      vet->m_pPick = DeleteSELVEC(vet->m_pPick, true);
      vet->m_pPick = CreateSELVEC(editor, graphic, type, v, &local, true, false);
      TraceMsg("new seltype = %d  selcsr = %f,%f", type, local.x, local.y);
    } else {
      pick->pickPoint = local;
      pick->type = type;
      TraceMsg("updated seltype = %d  selcsr = %f,%f", type, local.x, local.y);
    }
    last = layout;
  } else {
    vet->m_pPick = DeleteSELVEC(vet->m_pPick, true);
  }
  if (cursor) SetCursor(cursor);
  return 0;
}

LRESULT CModalTubeSupports::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  OnMouseMove(keys, lParam);
  CVecEditTool* vet = VecTool();
  if (!vet) return 0;
  if (graphic && graphic != vet->GetCurPart()) vet->SwitchGraphic(vet->GetCurPart(), graphic);
  // Read after the graphic switch, so that a pick replaced meanwhile is not used.
  SELVEC* pick = vet->m_pPick;
  if (!pick || !pick->element) return 0;
  // Puts the point onto the element, since the hit tolerance also accepts a pointer beside it. The
  // element starts at its predecessor's end, so without a predecessor there is nothing to project
  // on.
  if (pick->previous) {
    FPOINT nearest = pick->pickPoint;
    pick->element->NearestPoint(pick->previous->end, pick->pickPoint, nearest);
    pick->pickPoint = nearest;
  }
  StartActionGroup(GetResString(kGroupAddTubeSupport), 2432, "VecEditOps");
  vet->ToggleTubeSupport();
  StopActionGroup(__LINE__, "VecEditOps");
  return 0;
}
