// The dynamic shadow tool: its start, the shift and spread drags, its end.
#include "tools/dyneffects/DynShadowTool.h"

#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/modes/EditorMode.h"
#include "editor/selection/SelectionMarks.h"
#include "effects/DynEffectHelpers.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/resources/ResourceCursors.h"
#include "ui/propbars/effects/DynShadowPropBar.h"

namespace {

constexpr int kCursorTool = 23242;
constexpr int kHintShadow = 6141;

CDynShadowTool* g_dynShadowTool = nullptr;

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// The first part of the group, in the editor's order.
CGraphic* FirstPart(CPartEditor& editor, CGroup* group) {
  // The null position starts the walk and each call moves it on. Members of nested groups count
  // too, and dependants are passed over, so a group holding nothing else gives null.
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (group->ContainsNested(g) && !g->IsDynamicDependant()) return g;
  return nullptr;
}

}  // namespace

CDynShadowTool* GetDynShadowTool() { return g_dynShadowTool; }

CDynShadowTool::CDynShadowTool() { g_dynShadowTool = this; }

CDynShadowTool::~CDynShadowTool() {
  if (g_dynShadowTool == this) g_dynShadowTool = nullptr;
}

CLayoutEditor* CDynShadowTool::GetLayoutEditor() const {
  return dynamic_cast<CLayoutEditor*>(parts_);
}

void CDynShadowTool::Start(CPartEditor* editor) {
  g_dynShadowTool = this;
  parts_ = editor;
  m_ToolId = kDynShadowToolId;
  m_PropBarId = kDynShadowBarId;
  m_HelpTopic = "c/IDH_DYNAMIC_SHADOW";
  CBaseGraphic* selected = editor->GetCurrentObject();
  group_ = selected ? selected->GetAsGroup() : nullptr;
  CGraphic* part = group_ ? FirstPart(*editor, group_) : selected ? selected->GetAsPart() : nullptr;
  // A dependant stands for its source.
  if (part && part->IsDynamicDependant()) {
    // The direct link to the source is tried first and the stored id second. If both fail, the
    // dependant itself stays the target.
    CGraphic* source = CGraphic::GetEffectSource(part);
    if (!source && part->SourceID.IsSet()) source = editor->FindByLinkId(part->SourceID, part);
    if (source) part = source;
  }
  target_ = part;
  m_pGraphic = target_;
  m_pPart = target_;
  // Offsets and spread are stored as fractions of this size, so it is read once here and serves
  // every drag. Zero means there is no usable scale, and DragTo then refuses to shift.
  referenceSize_ = target_ ? ::GetReferenceSize(*target_) : 0;
  m_hCursor = LoadResCursor(kCursorTool);
  editor->ShowHint(kHintShadow);
  // The handles go round what the user selected, which for a group is the group and not the part
  // being edited.
  if (selected) DrawSelectionHandles(selected, editor, 0, false);
  if (CDynShadowPropBar* bar = GetDynShadowPropBar()) {
    bar->SetTool(this, true);
    if (!bar->AreItemsBuilt()) bar->CreateItems();
    bar->BeginEditing();
  }
}

void CDynShadowTool::OnToolCreated() {
  if (parts_) parts_->ActivatePropBar(kDynShadowBarId, 1, false);
  if (CDynShadowPropBar* bar = GetDynShadowPropBar()) {
    bar->SetTool(this, true);
    bar->UpdateBar();
  }
}

float CDynShadowTool::SpreadAt(const FPOINT& point) const {
  CDrawingEngine* engine = GetDrawingEngine();
  if (!target_ || !target_->Blender) return 0;
  const FRECT box = target_->GetRotatedBounds();
  // Larger side of the box plus 1, so the radius stays above zero even for a graphic without size.
  const double tolerance = std::fmax(box.right - box.left, box.top - box.bottom) + 1;
  double distance = 0;
  // With no engine, or no path within the tolerance, the stored spread is returned, turned back
  // into layout units: a Width of 0.05 at a reference size of 200 gives 10. The bar then keeps
  // showing the present value instead of jumping to 0.
  if (!engine || !engine->FindNearestPathPoint(target_, point.x, point.y, tolerance, &distance,
                                               nullptr, nullptr))
    return target_->Blender->DynShadow.Width * referenceSize_;
  FPOINT local;
  target_->LayoutToLocalInto(point, local);
  // The engine's distance carries no side, so a point inside the outline, tested in local
  // coordinates, turns it negative.
  const bool inside = target_->Vecs && target_->Vecs->IsPointInside(local.x, local.y);
  return static_cast<float>(inside ? -distance : distance);
}

void CDynShadowTool::PressAt(const FPOINT& point, bool spread) {
  if (!target_ || !target_->Blender) return;
  CDynShadowPropBar* bar = GetDynShadowPropBar();
  dragStart_ = point;
  // The offsets at the press are kept because DragTo works each position out from them and not
  // from the previous step. Rounding therefore does not build up, and returning to the press point
  // restores the start.
  startOffsetX_ = target_->Blender->DynShadow.OffsetX;
  startOffsetY_ = target_->Blender->DynShadow.OffsetY;
  // The kind of drag is settled here for its whole length; pressing or letting go of Shift later
  // does not change it.
  spreadDrag_ = spread;
  dragging_ = true;
  if (bar) bar->SetDragging(true);
  if (spread && bar) bar->ShowSpread(SpreadAt(point));
}

void CDynShadowTool::DragTo(const FPOINT& point) {
  if (!dragging_ || !target_ || !target_->Blender) return;
  CDynShadowPropBar* bar = GetDynShadowPropBar();
  if (spreadDrag_) {
    // A spread drag writes nothing to the settings here: it shows the value in the bar and asks
    // the bar for a preview, so without a bar it has no effect.
    if (bar) {
      bar->ShowSpread(SpreadAt(point));
      bar->OnPreview();
    }
    return;
  }
  // Guards the two divisions below.
  if (referenceSize_ == 0) return;
  DynEffectSettings& shadow = target_->Blender->DynShadow;
  // The way moved is turned into a fraction of the reference size: from 0.1, a drag of 30 units at
  // a size of 200 adds 0.15 and gives 0.25.
  shadow.OffsetX = startOffsetX_ + (point.x - dragStart_.x) / referenceSize_;
  shadow.OffsetY = startOffsetY_ + (point.y - dragStart_.y) / referenceSize_;
  // The target is flagged first, then its effects are rebuilt, and only then is the view redrawn,
  // so that the redraw finds the shadow at its new place.
  target_->FlagRegen(0, 0, 0, 0);
  RegenEffects(target_);
  if (parts_) parts_->DBUpdate(kRedrawAll, nullptr);
  if (bar) bar->UpdateBar();
}

void CDynShadowTool::ReleaseAt(const FPOINT& point) {
  if (!dragging_) return;
  // The final position is applied while dragging_ and spreadDrag_ still hold, as DragTo depends on
  // both.
  DragTo(point);
  dragging_ = false;
  spreadDrag_ = false;
  if (CDynShadowPropBar* bar = GetDynShadowPropBar()) {
    // The bar leaves its dragging state before the last preview is asked for.
    bar->SetDragging(false);
    bar->OnPreview();
  }
}

LRESULT CDynShadowTool::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  if (!parts_ || !target_) return 0;
  const POINT at = PointOf(lParam);
  PressAt(parts_->WindowToReal(at.x, at.y), (keys & MK_SHIFT) != 0);
  if (HWND work = parts_->GetWorkWindow()) SetCapture(work);
  return 0;
}

LRESULT CDynShadowTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (!parts_) return 0;
  // The button state is tested as well as the flag, so moves that arrive with the button up do not
  // shift the shadow; dragging_ itself is cleared only in ReleaseAt.
  if (!dragging_ || !(keys & MK_LBUTTON)) {
    if (m_hCursor) SetCursor(m_hCursor);
    return 0;
  }
  const POINT at = PointOf(lParam);
  DragTo(parts_->WindowToReal(at.x, at.y));
  return 0;
}

LRESULT CDynShadowTool::OnLButtonUp(WPARAM, LPARAM lParam) {
  if (!parts_) return 0;
  // ReleaseAt below does nothing when no drag is running, so a stray button release is harmless to
  // the settings.
  if (parts_->GetWorkWindow() && GetCapture() == parts_->GetWorkWindow()) ReleaseCapture();
  const POINT at = PointOf(lParam);
  ReleaseAt(parts_->WindowToReal(at.x, at.y));
  return 0;
}

LRESULT CDynShadowTool::OnCommand(WPARAM id, LPARAM lParam) {
  // A mode that takes the command ends its handling here, and the base tool does not see it.
  if (OfferMessageToMode(parts_, WM_COMMAND, id, lParam)) return 0;
  return CEditTool::OnCommand(id, lParam);
}

LRESULT CDynShadowTool::OnChar(WPARAM key, LPARAM lParam) {
  if (CPropBar* bar = GetDynShadowPropBar(); bar && bar->FocusMnemonicControl(key)) return 0;
  return CEditTool::OnChar(key, lParam);
}

void CDynShadowTool::OnDestroy() {
  if (CDynShadowPropBar* bar = GetDynShadowPropBar(); bar && bar->GetTool() == this) {
    // The bar's timer is stopped before the tool is taken away, so it cannot fire for a bar that
    // has lost its tool.
    bar->StopTimer();
    bar->SetTool(nullptr, false);
  }
  if (g_dynShadowTool == this) g_dynShadowTool = nullptr;
  CEditTool::OnDestroy();
}

LRESULT DynShadowToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    // The selection is checked before the tool is made, so Start can count on a part editor,
    // though target_ may still come out null.
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CDynShadowTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CDynShadowTool>(tool, message, wParam, lParam);
}

// The command leads to this tool only once this has run.
void InstallDynShadowTool() { SetLayoutToolFactory(kCmdDynShadowTool, &DynShadowToolProc); }
