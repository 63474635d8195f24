/*
 * Draws a text label by answering its own paint messages. Erasing and painting both fill the
 * button-face colour through FillBackground, and Paint then writes the window text over it in the
 * font WM_SETFONT left in font_.
 */
#include "ui/toolbars/MyStatic.h"

#include <string>

#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"

bool CMyStatic::Create(const char* text, DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CreateEx(0, nullptr, text ? text : "", style | WS_CHILD | WS_VISIBLE, rect, parent, id);
}

COLORREF CMyStatic::FillBackground(HDC dc, const RECT& rect) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  HBRUSH brush = CreateSolidBrush(face);
  HGDIOBJ old = SelectObject(dc, brush);
  PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
  // The brush has to leave the device context before it is deleted, since GDI does not delete a
  // selected one.
  SelectObject(dc, old);
  DeleteObject(brush);
  return face;
}

void CMyStatic::Paint(HDC dc) const {
  const RECT client = GetClientRect();
  const COLORREF face = FillBackground(dc, client);
  const std::string text = GetWindowText();
  if (text.empty()) return;
  // Without a font set, the text is drawn in the font the device context already has.
  HGDIOBJ oldFont = font_ ? SelectObject(dc, font_) : nullptr;
  SetBkColor(dc, face);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  // In a client area 20 high, a text 13 high starts at 10 - 6 = 4.
  const int y = (client.top + client.bottom) / 2 - size.cy / 2;
  TextOut(dc, 0, y, text.c_str(), static_cast<int>(text.size()));
  if (font_) SelectObject(dc, oldFont);
}

LRESULT CMyStatic::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(GetSafeHwnd(), nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_ERASEBKGND:
      if (HDC dc = reinterpret_cast<HDC>(wParam)) FillBackground(dc, GetClientRect());
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint also validates the update region; without it Windows would keep sending
      // WM_PAINT.
      HDC dc = BeginPaint(GetSafeHwnd(), &ps);
      Paint(dc);
      EndPaint(GetSafeHwnd(), &ps);
      return 0;
    }
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
