// The dynamic contour tool: its start, the offset drag and its end.
#include "tools/dyneffects/DynContourTool.h"

#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/modes/EditorMode.h"
#include "editor/selection/SelectionMarks.h"
#include "effects/DynOutline.h"
#include "effects/DynShadow.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/resources/ResourceCursors.h"
#include "ui/propbars/effects/DynContourPropBar.h"

namespace {

constexpr int kCursorTool = 23242;
constexpr int kCursorDrag = 22;

CDynContourTool* g_dynContourTool = nullptr;

// The halves are read as signed because a captured mouse can report positions left of or above the
// window: a low word of 0xFFFB means -5, not 65531.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// A dynamic dependant stands for its source.
CGraphic* SourceOrSelf(CPartEditor& editor, CGraphic* g) {
  // Null comes back as null, and a dependant whose source cannot be found is edited itself.
  if (!g || !g->IsDynamicDependant() || !g->SourceID.IsSet()) return g;
  CGraphic* source = editor.FindByLinkId(g->SourceID, g);
  return source ? source : g;
}

}  // namespace

CDynContourTool* GetDynContourTool() { return g_dynContourTool; }

CDynContourTool::CDynContourTool() { g_dynContourTool = this; }

CDynContourTool::~CDynContourTool() {
  if (g_dynContourTool == this) g_dynContourTool = nullptr;
}

CLayoutEditor* CDynContourTool::GetLayoutEditor() const {
  return dynamic_cast<CLayoutEditor*>(parts_);
}

void CDynContourTool::Start(CPartEditor* editor) {
  g_dynContourTool = this;
  parts_ = editor;
  m_ToolId = kDynContourToolId;
  m_PropBarId = kDynContourBarId;
  CBaseGraphic* selected = editor->GetCurrentObject();
  group_ = selected ? selected->GetAsGroup() : nullptr;
  // With a group selected target_ stays null, which makes the mouse handlers and the drag methods
  // do nothing; the group is then reached through the bar alone.
  target_ = group_ ? nullptr : SourceOrSelf(*editor, selected ? selected->GetAsPart() : nullptr);
  m_pGraphic = target_ ? static_cast<CBaseGraphic*>(target_) : group_;
  m_pPart = target_;
  dragging_ = false;
  hasHit_ = false;
  m_HelpTopic = "IDH_DYNCONTOUR.htm";
  m_hCursor = LoadResCursor(kCursorTool);
  if (m_pGraphic) DrawSelectionHandles(m_pGraphic, editor, 0, false);
  if (CDynContourPropBar* bar = GetDynContourPropBar()) {
    // The bar gets the tool first, then its controls if they are not built yet, and only then
    // starts editing.
    bar->SetTool(this, true);
    if (!bar->AreItemsBuilt()) bar->CreateItems();
    bar->BeginEditing();
  }
}

void CDynContourTool::OnToolCreated() {
  if (parts_) parts_->ActivatePropBar(kDynContourBarId, 1, false);
  if (CDynContourPropBar* bar = GetDynContourPropBar()) {
    bar->SetTool(this, true);
    bar->UpdateBar();
  }
}

float CDynContourTool::OffsetAt(const FPOINT& point) const {
  if (!target_) return 0;
  // Without a hit the line runs through the press point along the tangent last stored.
  const FPOINT from = hasHit_ ? hitPoint_ : dragStart_;
  // The distance from the tangent line through the hit.
  const double dx = point.x - from.x, dy = point.y - from.y;
  // This projection is a plain dot product, which is right only because PressAt stores the tangent
  // with length 1. With the hit at (0, 0), tangent (1, 0) and cursor (3, 5), along is 3, the foot
  // is (3, 0) and the distance 5.
  const double along = dx * tangent_.x + dy * tangent_.y;
  const double fx = from.x + along * tangent_.x, fy = from.y + along * tangent_.y;
  double d = std::hypot(point.x - fx, point.y - fy);
  // Inside the outline the contour moves in.
  FPOINT local;
  // The inside test works in the graphic's own coordinates, while the distance above is in layout
  // units, so only a converted copy of the point is used here.
  target_->LayoutToLocalInto(point, local);
  if (target_->Vecs && target_->Vecs->IsPointInside(local.x, local.y)) d = -d;
  // The reach is taken off after the sign is set: with a reach of 2, a distance of 5 gives 3
  // outside the outline and -7 inside.
  const float reach = std::fmax(DynOutlineExtent(*target_, true), DynShadowAmountLength(*target_));
  return static_cast<float>(d) - reach;
}

void CDynContourTool::ToggleRubberLine() {
  // Leaving before the flag flips keeps rubberShown_ true to what is on the view when there is no
  // window to draw in.
  if (!parts_ || !parts_->GetWorkWindow()) return;
  parts_->DrawLineXor(rubberFrom_, rubberTo_, 1);
  rubberShown_ = !rubberShown_;
}

void CDynContourTool::PressAt(const FPOINT& point) {
  if (!target_) return;
  dragStart_ = point;
  hasHit_ = false;
  CDrawingEngine* engine = GetDrawingEngine();
  PATHHIT hit;
  FPOINT foot;
  const FRECT box = target_->GetRotatedBounds();
  // The search radius follows the graphic's larger side, so a 40 by 30 box gives 41; the added 1
  // keeps it above zero for a box without size.
  const double tolerance = std::fmax(box.right - box.left, box.top - box.bottom) + 1;
  if (engine &&
      engine->FindNearestPathPoint(target_, point.x, point.y, tolerance, nullptr, &hit, &foot)) {
    FPOINT a = hit.start, b = hit.end;
    // Both ends of the hit segment are mapped to layout units before the direction is taken, as
    // the graphic's transform can turn or stretch it.
    target_->MapLocalToLayout(a);
    target_->MapLocalToLayout(b);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // A segment of no length has no direction and would divide by zero, so it counts as no hit.
    if (length > 0) {
      tangent_ = FPOINT(static_cast<float>((b.x - a.x) / length),
                        static_cast<float>((b.y - a.y) / length));
      hitPoint_ = foot;
      hasHit_ = true;
    }
  }
  // The drag starts even without a hit. DragTo then ignores the moves, but the release still
  // reaches the bar's AfterDrag.
  dragging_ = true;
  if (hasHit_) {
    rubberFrom_ = hitPoint_;
    rubberTo_ = point;
    ToggleRubberLine();
  }
  // A press that hits no path keeps the record's offset as the start.
  if (CDynContourPropBar* bar = GetDynContourPropBar(); bar && target_->Blender)
    bar->ShowOffset(target_->Blender->DynContour.Width);
}

void CDynContourTool::DragTo(const FPOINT& point) {
  if (!dragging_ || !target_ || !hasHit_) return;
  // The old line has to be erased before its end points change, since only drawing the very same
  // line again removes it.
  if (rubberShown_) ToggleRubberLine();
  // The new line runs from the cursor's foot on the tangent to the cursor.
  const double along = (point.x - hitPoint_.x) * tangent_.x + (point.y - hitPoint_.y) * tangent_.y;
  rubberFrom_ = FPOINT(static_cast<float>(hitPoint_.x + along * tangent_.x),
                       static_cast<float>(hitPoint_.y + along * tangent_.y));
  rubberTo_ = point;
  ToggleRubberLine();
  if (CDynContourPropBar* bar = GetDynContourPropBar()) bar->ShowOffset(OffsetAt(point));
}

void CDynContourTool::ReleaseAt(const FPOINT& point) {
  if (!dragging_) return;
  // The last step must run while dragging_ is still true, or DragTo would return at once. It
  // leaves a new line on the view, which is erased next, before the bar is told.
  DragTo(point);
  if (rubberShown_) ToggleRubberLine();
  dragging_ = false;
  if (CDynContourPropBar* bar = GetDynContourPropBar()) bar->AfterDrag();
}

LRESULT CDynContourTool::OnLButtonDown(WPARAM, LPARAM lParam) {
  if (!parts_ || !target_) return 0;
  const POINT at = PointOf(lParam);
  PressAt(parts_->WindowToReal(at.x, at.y));
  // Capture keeps the moves and the release coming when the cursor leaves the work window during
  // the drag.
  if (HWND work = parts_->GetWorkWindow()) SetCapture(work);
  if (HCURSOR drag = LoadResCursor(kCursorDrag)) SetCursor(drag);
  return 0;
}

LRESULT CDynContourTool::OnMouseMove(WPARAM, LPARAM lParam) {
  if (!parts_) return 0;
  if (!dragging_) {
    if (m_hCursor) SetCursor(m_hCursor);
    return 0;
  }
  const POINT at = PointOf(lParam);
  DragTo(parts_->WindowToReal(at.x, at.y));
  return 0;
}

LRESULT CDynContourTool::OnLButtonUp(WPARAM, LPARAM lParam) {
  if (!parts_) return 0;
  // Capture is given up only if the work window holds it, so one taken by another window is not
  // disturbed.
  if (parts_->GetWorkWindow() && GetCapture() == parts_->GetWorkWindow()) ReleaseCapture();
  const POINT at = PointOf(lParam);
  ReleaseAt(parts_->WindowToReal(at.x, at.y));
  return 0;
}

LRESULT CDynContourTool::OnCommand(WPARAM id, LPARAM lParam) {
  if (OfferMessageToMode(parts_, WM_COMMAND, id, lParam)) return 0;
  return CEditTool::OnCommand(id, lParam);
}

LRESULT CDynContourTool::OnChar(WPARAM key, LPARAM lParam) {
  // A key that matches no control of the bar, or any key while there is no bar, goes on to the
  // base tool.
  if (CPropBar* bar = GetDynContourPropBar(); bar && bar->FocusMnemonicControl(key)) return 0;
  return CEditTool::OnChar(key, lParam);
}

void CDynContourTool::OnDestroy() {
  // The bar is detached only while it still belongs to this tool; one that a later tool has taken
  // over is left as it is. OnToolEnded is called before the bar loses its tool.
  if (CDynContourPropBar* bar = GetDynContourPropBar(); bar && bar->GetTool() == this) {
    bar->OnToolEnded();
    bar->SetTool(nullptr, false);
  }
  if (g_dynContourTool == this) g_dynContourTool = nullptr;
  CEditTool::OnDestroy();
}

LRESULT DynContourToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    // Without a part editor or a selected object no tool is made and the answer is 0. Otherwise
    // the new tool's address is returned as the result, with Init run before Start.
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CDynContourTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CDynContourTool>(tool, message, wParam, lParam);
}

void InstallDynContourTool() { SetLayoutToolFactory(kCmdDynContourTool, &DynContourToolProc); }
