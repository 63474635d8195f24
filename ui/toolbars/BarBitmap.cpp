/*
 * Paints one owned bitmap, unscaled, over a button-face background. SetBitmap swaps the picture
 * and invalidates the window, and the next WM_PAINT copies it to the top-left corner.
 */
#include "ui/toolbars/BarBitmap.h"

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"

CBarBitmap::~CBarBitmap() {
  if (bitmap_) DeleteObject(bitmap_);
}

bool CBarBitmap::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CWnd::Create(nullptr, "", style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CBarBitmap::SetBitmap(HBITMAP bitmap) {
  // Setting the same handle again must not delete it, since it stays in use; null just drops the
  // current picture.
  if (bitmap_ && bitmap_ != bitmap) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  Invalidate(true);
}

LRESULT CBarBitmap::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT client = GetClientRect();
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &client, face);
    DeleteObject(face);
    BITMAP info{};
    if (bitmap_ && GetObject(bitmap_, sizeof info, &info)) {
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, bitmap_);
      // A negative height gives the row order, not the size, so -16 counts as 16 rows.
      int h = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
      BitBlt(dc, 0, 0, info.bmWidth, h, source, 0, 0, SRCCOPY);
      // The bitmap must leave the memory DC before that DC goes, or a later DeleteObject on it
      // could fail.
      SelectObject(source, old);
      DeleteDC(source);
    }
    EndPaint(m_hWnd, &ps);
    return 0;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
