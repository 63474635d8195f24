/*
 * Paints the library picture named by folder_ and name_, looking it up afresh on each paint, so no
 * pointer to an entry is kept. OnPaint hands the window's size to Render, which composes in
 * offscreen_ and copies the result over. Without a picture or an off-screen device context, Render
 * draws the crossed frame straight to the target and answers false.
 */
#include "ui/controls/TileThumbnailWnd.h"

#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"
#include "core/logs/Trace.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WinStyles.h"

bool CTileThumbnailWnd::Render(HDC dc, int width, int height) {
  if (!dc || width <= 0 || height <= 0) return false;
  const RECT client{0, 0, width, height};
  CTiledImage* entry = nullptr;
  if (!folder_.empty() && !name_.empty()) entry = theImageFillLibrary.FindEntry(name_, folder_);
  if (entry) {
    // The bitmap is kept between paints and made anew only when the size changes.
    if (!offscreen_.IsCreated() || offscreen_.GetWidth() != width ||
        offscreen_.GetHeight() != height)
      offscreen_.Recreate(width, height, dc);
    if (HDC memory = offscreen_.GetDC()) {
      offscreen_.Fill(GetSysColor(COLOR_BTNFACE));
      entry->PaintWorkingFit(memory, client);
      offscreen_.BlitTo(dc, 0, 0);
      return true;
    }
  }
  // The empty-picture mark: a frame over the field and both diagonals.
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  FillRect(dc, &client, white);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  // The null brush keeps Rectangle from filling, so only its outline is drawn.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 0, 0, width, height);
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, width - 1, height - 1);
  MoveToEx(dc, width - 1, 0, nullptr);
  LineTo(dc, 0, height - 1);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  TraceMsg("no image to draw");
  return false;
}

void CTileThumbnailWnd::OnPaint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  const RECT client = GetClientRect();
  Render(dc, client.right - client.left, client.bottom - client.top);
  EndPaint(m_hWnd, &ps);
}

LRESULT CTileThumbnailWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    OnPaint();
    return 0;
  }
  // Claims the background as erased; Render covers the whole client area, so erasing first would
  // only add flicker.
  if (msg == WM_ERASEBKGND) return 1;
  return CWnd::WindowProc(msg, wParam, lParam);
}
