/*
 * Turns a rectangle dragged over the work window into a new bitmap part. Press, move and release
 * share rect_, which keeps the corners in drag order, and captured_, which tells whether the mouse
 * must be given back. The release handler does the real work in a fixed order: erase the outline,
 * sort the corners, copy the pixels, hand the bitmap to the part, then size, place and select it.
 * Resetting the edit tool comes near the end, and from there on only the local editor pointer is
 * used.
 */
#include "editor/tools/SaveScreenRectToBitmapTool.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WindowPaint.h"
#include "render/DrawFlags.h"
#include "render/device/DeviceHelpers.h"
#include "services/resources/ResourceCursors.h"

namespace {

constexpr unsigned kCursorCapture = 404;

POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

}  // namespace

// Null when the editor is of another kind, so callers test the result before using it.
CPartEditor* CSaveScreenRectToBitmapTool::Parts() const {
  return dynamic_cast<CPartEditor*>(m_pEditor);
}

int CSaveScreenRectToBitmapTool::Init(CGraphicsEditor* editor) {
  // The base call comes before Parts(), which reads m_pEditor.
  CEditTool::Init(editor);
  CPartEditor* parts = Parts();
  m_pGraphic = parts ? parts->GetCurrentObject() : nullptr;
  m_pPart = m_pGraphic && (m_pGraphic->Type & EO_PART) ? m_pGraphic->GetAsPart() : nullptr;
  rect_ = RECT{0, 0, 0, 0};
  m_hCursor = LoadResCursor(kCursorCapture);
  if (m_hCursor) SetCursor(m_hCursor);
  // The marks are NOT-XOR drawings: drawing them again takes them off.
  if (m_pGraphic && parts) DrawSelectionHandles(m_pGraphic, parts, 0, true);
  return 0;
}

LRESULT CSaveScreenRectToBitmapTool::OnLButtonDown(WPARAM, LPARAM lParam) {
  const POINT p = PointOf(lParam);
  rect_ = RECT{p.x, p.y, p.x, p.y};
  if (CPartEditor* parts = Parts()) {
    SetCapture(parts->GetWorkWindow());
    captured_ = true;
  }
  return 0;
}

void CSaveScreenRectToBitmapTool::ToggleOutline() {
  CPartEditor* parts = Parts();
  HDC dc = parts ? parts->GetDeviceContext() : nullptr;
  if (!dc) return;
  DrawRectOutline(dc, rect_, 0xFFFFFF, 1, 0, true);
}

LRESULT CSaveScreenRectToBitmapTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (m_hCursor) SetCursor(m_hCursor);
  if (keys & MK_LBUTTON) {
    // The first toggle has to see the same rect_ that was drawn last, because it erases by drawing
    // again. Changing a corner before it would leave the old outline on the screen. The flush
    // sends the batched GDI drawing out at once, so the outline keeps up with the mouse.
    ToggleOutline();
    const POINT p = PointOf(lParam);
    rect_.right = p.x;
    rect_.bottom = p.y;
    ToggleOutline();
    GdiFlush();
  }
  return 0;
}

LRESULT CSaveScreenRectToBitmapTool::OnLButtonUp(WPARAM, LPARAM) {
  if (captured_) ReleaseCapture();
  captured_ = false;
  CPartEditor* parts = Parts();
  // A rectangle without width or height ends here, before a part is created.
  if (!parts || rect_.right == rect_.left || rect_.bottom == rect_.top) return 0;
  CGraphic* part = parts->CreateNewPart(true, nullptr);
  if (!part) return 0;

  // The outline goes first, while the rectangle is still the one drawn.
  ToggleOutline();
  // The drag may run in any direction, so the corners are sorted in a copy. A drag from (300, 200)
  // to (100, 50) gives 100, 50, 300, 200, a width of 200 and a height of 150. The bitmap is then
  // 199 by 149, and the copied inside runs from (101, 51) to (300, 200).
  RECT r = rect_;
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;

  // The outline's own left and top pixels are not part of the picture.
  CLeadBitmap* bitmap = width > 1 && height > 1
                            ? CBitmapPool::Get().NewSurfaceBitmap(width - 1, height - 1)
                            : nullptr;
  COVBitmap* surface = bitmap ? bitmap->GetSurface() : nullptr;
  if (!surface || !surface->IsAllocated()) {
    if (bitmap) CBitmapPool::Get().Release(bitmap);
    AppMessageBox("Error creating bitmap", nullptr, MB_OK);
    return 0;
  }
  const FRECT area = parts->WindowToRealRect(r);

  const RECT inside{r.left + 1, r.top + 1, r.right, r.bottom};
  // The cast comes before the multiplication, so the count is worked out in size_t and not in int.
  // Pixels that the copy leaves unwritten keep all bits set.
  std::vector<DWORD> pixels(static_cast<std::size_t>(width - 1) * (height - 1), 0xFFFFFFFFu);
  CopyWindowPixels(parts->GetWorkWindow(), inside, pixels.data(), width - 1);
  // The buffer is packed, with row y starting at y * (width - 1), while the surface gives out a
  // pointer per row. A row without a pointer is skipped.
  for (int y = 0; y < height - 1; ++y)
    if (DWORD* row = surface->GetScanLine(y))
      std::copy_n(pixels.data() + static_cast<std::size_t>(y) * (width - 1), width - 1, row);
  surface->SetOpaque(nullptr);

  // A part without a blender gets one here, since the next lines use it unchecked.
  if (!part->Blender) part->SetBlendType(false, BLEND_KIND_BITMAP);
  part->Blender->FreeBitmap();
  part->Blender->SetBitmap(bitmap);
  HDC dc = parts->GetDeviceContext();
  const int resolution = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
  // The sizes are passed as absolute values because the direction of the layout axes can make a
  // width or height negative. Without a device context 96 dots per inch is assumed.
  part->SetBitmapDimensionsFromSurface(resolution, std::fabs(area.Width()),
                                       std::fabs(area.Height()), false, true, true);

  // Top-left on the area's top-left, then one own width to the right.
  const FPOINT topLeft = area.TopLeft();
  part->MoveTopLeftTo(topLeft.x, topLeft.y);
  // The width is read after the dimensions are set. With an area starting at 2 and a part 3 wide,
  // the left edge goes to 2 and then to 5, beside the captured area and not over it.
  part->Org.x += part->GetBoundsWidth();
  part->RegenAndUpdate(0);
  parts->SelectGraphic(part, false, false, 1, 1, 1, false, true);
  parts->DBUpdate(DE_DRAWSCROLLBARS, nullptr);
  // The layout tool replaces this one: nothing of the tool is used after.
  if (auto* layout = dynamic_cast<CLayoutEditor*>(parts)) layout->ResetEditTool(false);
  parts->PostCommand(kCmdSaveImageAs);
  return 0;
}

void CSaveScreenRectToBitmapTool::OnDestroy() {
  // Covers a drag cut short by the end of the tool; after a normal release captured_ is already
  // false.
  if (captured_) ReleaseCapture();
  captured_ = false;
  CEditTool::OnDestroy();
}

LRESULT SaveScreenRectToolFactory(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                  WPARAM wParam, LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* made = new CSaveScreenRectToBitmapTool();
    made->Init(editor);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CSaveScreenRectToBitmapTool>(tool, message, wParam, lParam);
}
