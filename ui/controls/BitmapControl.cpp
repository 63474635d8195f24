/*
 * Keeps a bitmap as plain bytes plus its description and builds a GDI bitmap from them for the
 * length of each paint. SetBitmap fills both and Paint reads them, so no bitmap handle is held
 * between messages. Empty pixels_ means there is no picture, and then only the background is
 * painted.
 */
#include "ui/controls/BitmapControl.h"

#include <cstring>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/TransparentBlt.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/StaticStyles.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"

CBitmapControl::~CBitmapControl() { pixels_.clear(); }

DWORD CBitmapControl::PreCreateWindow(DWORD style) {
  return style | WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE | SS_BITMAP;
}

// The caller must not use the handle afterwards, and it must not be selected into a device
// context, or the delete fails.
void CBitmapControl::SetBitmap(HBITMAP bitmap) {
  pixels_.clear();
  description_ = BITMAP{};
  if (!bitmap) return;
  if (GetObject(bitmap, sizeof description_, &description_) == 0) description_ = BITMAP{};
  // Bytes per row times rows: 16 by 16 pixels at 32 bits give 64 * 16 = 1024.
  const long bytes = static_cast<long>(description_.bmWidthBytes) * description_.bmHeight;
  if (bytes > 0) {
    pixels_.resize(static_cast<std::size_t>(bytes));
    const LONG copied = GetBitmapBits(bitmap, bytes, pixels_.data());
    if (copied <= 0) pixels_.clear();
  }
  description_.bmBits = nullptr;
  DeleteObject(bitmap);
  if (m_hWnd) Invalidate(true);
}

void CBitmapControl::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (!dc) {
    EndPaint(m_hWnd, &ps);
    return;
  }
  const RECT area = ps.rcPaint;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  HBRUSH brush = CreateSolidBrush(face);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
  const int width = description_.bmWidth;
  const int height = description_.bmHeight;
  if (!pixels_.empty() && width > 0 && height > 0) {
    HDC screen = GetDC(nullptr);
    HBITMAP shown = CreateBitmap(width, height, 1, description_.bmBitsPixel, pixels_.data());
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = shown && memory ? SelectObject(memory, shown) : nullptr;
    const int left = (area.left + area.right) / 2 - width / 2;
    const int top = (area.top + area.bottom) / 2 - height / 2;
    // The face colour is the transparent key, so the background filled above shows through.
    if (old) TransparentBlt(dc, left, top, width, height, memory, 0, 0, width, height, face);
    // A bitmap cannot be deleted while selected, so the old one goes back first.
    if (old) SelectObject(memory, old);
    if (memory) DeleteDC(memory);
    if (shown) DeleteObject(shown);
    if (screen) ReleaseDC(nullptr, screen);
  }
  EndPaint(m_hWnd, &ps);
}

LRESULT CBitmapControl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      pixels_.clear();
      // clear keeps the capacity; this gives the memory back when the object outlives its window.
      pixels_.shrink_to_fit();
      break;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
