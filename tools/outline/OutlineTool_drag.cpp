// The outline tool's preview and the drag of a line or arc of the object.
#include <cmath>

#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "geometry/curves/Lines.h"
#include "geometry/list.h"
#include "geometry/outline/Outliner.h"
#include "geometry/plnode.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "tools/outline/OutlineTool.h"

namespace {

constexpr int kCursorDrag = 404;
constexpr int kCursorArrow = 23;
// Pixels around the cursor within which a line or arc can be picked.
constexpr double kPickPixels = 8;
constexpr COLORREF kStrokeGrey = RGB(128, 128, 128);
// The weld adjustment bit of the outline flags.
constexpr std::uint64_t kWeldAdjust = 0x4000;

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

}  // namespace

FPOINT COutlineTool::CursorPoint(LPARAM lParam) const {
  const POINT p = PointOf(lParam);
  return parts_ ? parts_->WindowToReal(p.x, p.y)
                : FPOINT(static_cast<float>(p.x), static_cast<float>(p.y));
}

float COutlineTool::DragAmount(const FPOINT& point) const {
  if (!copy_ || !copy_->Vecs) return 0;
  // The outline through the pointer: the amount is the pointer's distance
  // from the object's outline (an arc itself, not its chord), outward
  // positive and inward negative, by whether the pointer lies in the
  // object's fill, whichever way its loops run.
  const FPOINT local = copy_->LayoutToLocal(point);
  LIST* nodes = copy_->Vecs->ToPolyline(0);
  if (!nodes) return 0;
  double nearest = -1;
  const PLNODE* previous = nullptr;
  for (void* item = nodes->GetFirst(); item; item = nodes->GetNext(item)) {
    const PLNODE& node = *static_cast<const PLNODE*>(item);
    if (node.flags == 0 || node.flags == VT_NEWPART) continue;
    if (previous && !(node.flags & VT_START)) {
      const double d = DistanceToSegment(local, previous->pt, node.pt);
      if (nearest < 0 || d < nearest) nearest = d;
    }
    previous = &node;
  }
  const bool inside = copy_->Vecs->IsPointInside(local.x, local.y, nodes);
  LIST::Destroy(nodes);
  if (nearest < 0) return 0;
  const float layout = copy_->LocalToLayoutDistance(static_cast<float>(nearest));
  return inside ? -layout : layout;
}

VECLIST* COutlineTool::OutlinePreviewSource(VECLIST* source, bool weld) const {
  if (!source) return nullptr;
  std::uint64_t flags = kOutlineDestroyInput;
  // A quick preview skips the weld; the full one (after a drag, or when
  // asked) welds.
  if (!weld) flags |= kOutlineNoWeld;
  if (noCleanup) flags |= kOutlineNoCleanup;
  if (weldAdjust) flags |= kWeldAdjust;
  const double d = preview_->LayoutToLocalDistance(amount);
  VECLIST* result = source->OutlineVectors(d, flags, nullptr, 0, nullptr, 1, 0, nullptr, 0);
  if (result && amount2 != 0) {
    VECLIST* again = result->Clone();
    if (again) {
      VECLIST* second = again->OutlineVectors(preview_->LayoutToLocalDistance(amount2), flags,
                                              nullptr, 0, nullptr, 1, 0, nullptr, 0);
      if (second) {
        result->AppendList(second);
        VECLIST::Destroy(second);
      }
    }
  }
  if (result && outlineOnly) result->DeleteCCWLoops();
  return result;
}

void COutlineTool::DrawOutline(bool full, const char* trace, bool weld) {
  if (!started_ || !preview_ || !copy_) return;
  if (trace) TraceMsg("DrawOutline(%s)", trace);
  if (amount == 0) return;
  (void)full;
  // The preview starts from the working copy each time.
  CGraphic fresh(*copy_, 0);
  VECLIST* source = fresh.Vecs ? fresh.Vecs->Clone() : nullptr;
  if (source && source->HasBeziers()) {
    VECLIST* arcs = source->BeziersToArcs(false, false, 0);
    if (arcs) {
      VECLIST::Destroy(source);
      source = arcs;
    }
  }
  if (source && outlineOnly) source->DeleteCCWLoops();
  if (kind == kOutlineKindOutline && strokePreview && amount2 == 0) {
    // The stroke preview: the object's own path, stroked twice as wide as
    // the amount, instead of an outline.
    if (outlineColor.IsUnset()) outlineColor = CColor6("", "", kStrokeGrey);
    preview_->SetVectors(source, true, false, false);
    preview_->SetStroke(outlineColor, false, -1);
    preview_->SetStrokeWidth(2 * amount, false, false);
  } else {
    VECLIST* result = OutlinePreviewSource(source, weld);
    preview_->SetVectors(result, true, false, false);
    preview_->SetStrokeWidth(0, false, false);
    preview_->SetStroke(CColor6(), false, -1);
  }
  preview_->FlagRegen(0, 0, 0, 0);
  preview_->Update(0, 0);
  ShowPreview();
}

void COutlineTool::ShowPreview() {
  if (!parts_) return;
  // Over the saved picture of the layout in the area the preview leaves
  // and enters; the layout is drawn again only for a new view.
  if (!buffers_.DrawStep(parts_, PreviewRect(), [this] { PaintPreview(); }))
    parts_->DBUpdate(kRedrawAll, nullptr);
}

RECT COutlineTool::PreviewRect() const {
  RECT all{0, 0, 0, 0};
  if (copy_) copy_->GetEffectDeviceRect(all, 6);
  if (preview_ && preview_->Vecs && preview_->Vecs->GetCount() > 0) {
    RECT r{0, 0, 0, 0};
    preview_->GetEffectDeviceRect(r, 6);
    if (all.right <= all.left || all.bottom <= all.top)
      all = r;
    else if (r.right > r.left && r.bottom > r.top)
      UnionRect(&all, &all, &r);
  }
  return all;
}

void COutlineTool::PaintPreview() {
  if (!preview_ || !preview_->Vecs || amount == 0) return;
  // An inline lies over the object, an outline under it; the object is
  // drawn only when it stays.
  const bool object = leaveOriginal && copy_;
  if (object && amount < 0) {
    copy_->FlagRegen(0, 0, 0, 0);
    copy_->Refresh(0);
  }
  preview_->FlagRegen(0, 0, 0, 0);
  preview_->Refresh(0);
  if (object && amount > 0) {
    copy_->FlagRegen(0, 0, 0, 0);
    copy_->Refresh(0);
  }
}

void COutlineTool::OnPaint() {
  if (!started_ || !preview_ || !preview_->Vecs || amount == 0) return;
  if (buffers_.QuickRefresh(parts_)) return;
  buffers_.TakeBackground(parts_);
  PaintPreview();
  buffers_.TakeResult(parts_, PreviewRect());
}

LRESULT COutlineTool::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  if (!parts_ || !copy_) return 1;
  const FPOINT at = CursorPoint(lParam);
  if (keys & MK_CONTROL) {
    // Ctrl+click: another member of the group the tool started on.
    const POINT p = PointOf(lParam);
    CBaseGraphic* hit = parts_->HitTestGraphics(p.x, p.y, 0, 0);
    if (hit && group_ && std::find(sources_.begin(), sources_.end(), hit) != sources_.end()) {
      parts_->SimpleSelectGraphic(hit);
      RebuildWorking();
      DrawOutline(false, "change graphic", false);
    }
  }
  // The hit test maps the layout point into the copy's own units itself.
  const double pixel = parts_->WindowToReal(1, 0).DistanceTo(parts_->WindowToReal(0, 0));
  const double tolerance = copy_->LayoutToLocalDistance(static_cast<float>(kPickPixels * pixel));
  int code = 0;
  VEC* element = copy_->HitTestVector(at, tolerance, &code, 0, nullptr, 0, nullptr);
  VEC* before = element ? copy_->PrevVector(element) : nullptr;
  if (!element || !before) return 1;
  const float start = DragAmount(at);
  if (start != 0 && AcceptsDrag(start)) SetValue(kOTAmount, start);
  ShowValue(kOTAmount, amount);
  dragging_ = true;
  if (HWND window = parts_->GetWorkWindow()) SetCapture(window);
  SetCursor(LoadResCursor(kCursorDrag));
  parts_->ShowHint(kHintOutlineDragging);
  return 0;
}

LRESULT COutlineTool::OnMouseMove(WPARAM, LPARAM lParam) {
  if (!dragging_) {
    if (parts_) parts_->ShowHint(kHintOutlineStart);
    SetCursor(LoadResCursor(kCursorArrow));
    return 1;
  }
  SetCursor(LoadResCursor(kCursorDrag));
  const float dragged = DragAmount(CursorPoint(lParam));
  // A drag too far the wrong way keeps the previous amount.
  if (dragged == 0 || !AcceptsDrag(dragged)) return 0;
  ShowValue(kOTAmount, dragged);
  SetValue(kOTAmount, dragged);
  return 0;
}

LRESULT COutlineTool::OnLButtonUp(WPARAM, LPARAM) {
  if (!dragging_) return 1;
  dragging_ = false;
  ReleaseCapture();
  {
    CBusyScope busy;
    DrawOutline(true, "button up", fullPreview != 0);
  }
  if (parts_) {
    parts_->ShowHint(kHintOutlineDone);
    if (HWND window = parts_->GetWorkWindow()) SetFocus(window);
  }
  return 0;
}
