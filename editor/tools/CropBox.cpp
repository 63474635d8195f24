/*
 * Keeps a crop rectangle over a bitmap and changes it from mouse input. A press picks the drag
 * mode and records its starting values, moves compute the rectangle from them and clamp it to
 * bounds, and the release ends the drag. Each change stands between two Draw calls, the first to
 * erase the old box and the second to show the new one. When a press pulls out a copy, the
 * editor's m_pDirEditOp takes over and receives the moves and the release instead.
 */
#include "editor/tools/CropBox.h"

#include <algorithm>
#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/modes/DirectEditOp.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "tools/Mover.h"

namespace {

constexpr unsigned kCursorCorner = 404;
constexpr unsigned kCursorMove = 21;
constexpr unsigned kCursorNew = 1202;
constexpr int kHandleSize = 10;
// The clone flag of an extracted copy.
constexpr DWORD kCloneFlags = 0x400000;

void SetResCursor(unsigned id) {
  if (HCURSOR cursor = LoadResCursor(id)) SetCursor(cursor);
}

}  // namespace

void CCropBox::Attach(CGraphic* g) {
  graphic = g;
  bounds = g ? CBaseGraphic::GetRotatedBounds(g) : FRECT();
  crop = bounds;
  // Without a graphic that has a CPartEditor, the earlier editor pointer stays as it was.
  if (g && g->Editor)
    if (auto* parts = dynamic_cast<CPartEditor*>(g->Editor)) editor = parts;
}

void CCropBox::Reset() {
  crop = FRECT();
  dragMode = kNone;
  dragX = dragY = nullptr;
}

bool CCropBox::HitHandle(const FPOINT& p) {
  if (!editor) return false;
  // The reach is converted to layout units, so it stays 10 pixels on the screen at any zoom.
  const float tolerance = editor->WindowToRealLength(static_cast<float>(kHandleSize));
  struct Corner {
    float* x;
    float* y;
  };
  const Corner corners[] = {{&crop.left, &crop.bottom},
                            {&crop.left, &crop.top},
                            {&crop.right, &crop.top},
                            {&crop.right, &crop.bottom}};
  for (const Corner& c : corners) {
    if (std::hypot(*c.x - p.x, *c.y - p.y) < tolerance) {
      // The pointers lead into crop itself, so a write through them during the drag moves the two
      // edges that meet at this corner.
      dragX = c.x;
      dragY = c.y;
      return true;
    }
  }
  return false;
}

void CCropBox::SetFromDrag(const FPOINT& p, bool keepAspect) {
  crop.left = std::min(p.x, anchor.x);
  crop.right = std::max(p.x, anchor.x);
  crop.bottom = std::min(p.y, anchor.y);
  crop.top = std::max(p.y, anchor.y);
  if (!keepAspect) return;
  const float width = bounds.right - bounds.left;
  // Height per width of the bitmap, or 0 for empty bounds. With bounds 4 by 3 this is 0.75; a drag
  // from (1, 1) to (3, 1.5) gives a box 2 wide, whose top edge then goes to 1 + 2 * 0.75 = 2.5.
  const float a = width != 0 ? (bounds.top - bounds.bottom) / width : 0;
  const float w = crop.right - crop.left;
  if (anchor.y == crop.top)
    crop.bottom = crop.top - w * a;
  else
    crop.top = crop.bottom + w * a;
}

void CCropBox::ClampToBitmap() {
  // Each edge is limited by itself, so a box that overlaps the border is cut there and not shifted
  // back inside.
  crop.left = std::max(crop.left, bounds.left);
  crop.bottom = std::max(crop.bottom, bounds.bottom);
  crop.right = std::min(crop.right, bounds.right);
  crop.top = std::min(crop.top, bounds.top);
}

void CCropBox::Draw() {
  if (!editor) return;
  // Between an erasing and a showing call crop may change, but never between showing and erasing,
  // or the old outline would stay on the screen.
  shown = !shown;
  if (crop.right - crop.left != 0 && crop.top - crop.bottom != 0)
    editor->DrawRectPolyline(crop, nullptr, R2_NOTXORPEN);
  DrawHandles();
}

void CCropBox::DrawHandles() {
  if (!editor) return;
  HDC dc = editor->GetDeviceContext();
  if (!dc) return;
  // The device context belongs to the editor, so its drawing mode is put back at the end.
  const int previous = SetROP2(dc, R2_NOTXORPEN);
  for (const FPOINT& corner : {FPOINT(crop.left, crop.bottom), FPOINT(crop.left, crop.top),
                               FPOINT(crop.right, crop.top), FPOINT(crop.right, crop.bottom)}) {
    const POINT at = editor->RealToWindow(corner);
    PatBlt(dc, at.x - kHandleSize / 2, at.y - kHandleSize / 2, kHandleSize, kHandleSize, DSTINVERT);
  }
  SetROP2(dc, previous);
}

LRESULT CCropBox::OnButtonDown(WPARAM keys, POINT window) {
  if (!editor || !graphic) return 0;
  const FPOINT p = editor->WindowToReal(window.x, window.y);
  HWND work = editor->GetWorkWindow();
  const bool shift = (keys & MK_SHIFT) != 0;
  const bool ctrl = (keys & MK_CONTROL) != 0;
  const bool inside = p.x > crop.left && p.x < crop.right && p.y > crop.bottom && p.y < crop.top;
  Draw();
  // Corners are tried first, so a press on one drags it even with Shift held or from just outside
  // the box.
  if (HitHandle(p)) {
    if (work) SetCapture(work);
    dragMode = kCorner;
    SetResCursor(kCursorCorner);
  } else if (!inside || shift) {
    if (work) SetCapture(work);
    dragMode = kNewBox;
    crop.InitLBRT(p.x, p.y, p.x, p.y);
    anchor = p;
    SetResCursor(kCursorCorner);
  } else if (ctrl) {
    // A cropped copy that follows the pointer; the graphic is untouched.
    CGraphic clone(*graphic, kCloneFlags);
    DrawHandles();
    CGraphic* copy = editor->AddPartOnLayer(clone, true, true, 0);
    if (copy && copy->Blender) {
      // From here on the box works on the copy, which OnButtonUp selects in the editor.
      graphic = copy;
      copy->Blender->SetOwner(copy);
      // The box is measured on the rotated bounds, so rotation and slant are committed to the
      // image before it is cropped.
      if (copy->Rotation != 0 || copy->Italic != 0) copy->CommitImageRotateSlant(true, true);
      copy->Blender->CropBitmap(crop, false);
      copy->Blender->Invalidate();
      extracted = true;
      // The mover gets the keys without the Ctrl bit, since Ctrl only served to choose this
      // branch.
      editor->m_pDirEditOp =
          CreateMover(editor, copy, keys & ~static_cast<WPARAM>(MK_CONTROL), p.x, p.y);
    }
  } else {
    start = crop;
    anchor = p;
    if (work) SetCapture(work);
    SetResCursor(kCursorMove);
    dragMode = kMove;
  }
  Draw();
  return 0;
}

LRESULT CCropBox::OnMouseMove(WPARAM keys, POINT window) {
  if (!editor) return 1;
  const FPOINT p = editor->WindowToReal(window.x, window.y);
  if (DIREDITOP* op = editor->m_pDirEditOp) {
    if (op->procedure && !op->busy)
      op->procedure(op, editor, 1, keys, MAKELPARAM(window.x, window.y));
    return 0;
  }
  switch (dragMode) {
    case kCorner:
      Draw();
      if (dragX) *dragX = p.x;
      if (dragY) *dragY = p.y;
      // A corner dragged across the opposite one keeps the box upright.
      if (crop.left > crop.right) std::swap(crop.left, crop.right);
      if (crop.bottom > crop.top) std::swap(crop.bottom, crop.top);
      ClampToBitmap();
      editor->ShowHint(7551);
      Draw();
      SetResCursor(kCursorCorner);
      return 0;
    case kNewBox:
      Draw();
      SetFromDrag(p, (keys & MK_CONTROL) != 0);
      SetResCursor(kCursorCorner);
      ClampToBitmap();
      editor->ShowHint(7551);
      Draw();
      return 0;
    case kMove:
      Draw();
      // Computed from the box at the press and not from the last one. With bounds 0 to 10 and a
      // box from 6 to 9, a move by 3 gives 9 to 12, cut to 9 to 10; moving back by 3 gives 6 to 9
      // again.
      start.OffsetInto(crop, FPOINT(p.x - anchor.x, p.y - anchor.y));
      ClampToBitmap();
      Draw();
      editor->ShowHint(7550);
      SetResCursor(kCursorMove);
      return 0;
    default:
      break;
  }
  const bool inside = p.x > crop.left && p.x < crop.right && p.y > crop.bottom && p.y < crop.top;
  if (HitHandle(p)) {
    SetResCursor(kCursorCorner);
    editor->ShowHint(7552);
    return 0;
  }
  if (!inside || (keys & MK_SHIFT)) {
    SetResCursor(kCursorNew);
    editor->ShowHint(7548);
    return 1;
  }
  if (keys & MK_CONTROL) {
    editor->ShowHint(7553);
    return 1;
  }
  SetResCursor(kCursorMove);
  editor->ShowHint(7549);
  return 1;
}

LRESULT CCropBox::OnButtonUp(WPARAM keys, POINT window) {
  if (!editor) return 0;
  if (DIREDITOP* op = editor->m_pDirEditOp) {
    if (op->procedure) op->procedure(op, editor, 2, keys, MAKELPARAM(window.x, window.y));
    editor->m_pDirEditOp = EndDirectEditOp(op);
    if (graphic) editor->SelectGraphic(graphic);
    Reset();
    if (auto* layout = dynamic_cast<CLayoutEditor*>(editor)) layout->PostLayoutToolCommand();
    return 0;
  }
  ReleaseCapture();
  // The two calls cancel each other, so the box stays on the screen as it was.
  Draw();
  dragMode = kNone;
  Draw();
  return 0;
}
