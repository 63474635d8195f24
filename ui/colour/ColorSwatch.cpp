#include "ui/colour/ColorSwatch.h"

#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "render/TempGdiObjects.h"

bool CColorSwatch::CreateSwatch(const RECT& rect, HWND parent, UINT id) {
  return CreateEx(0, nullptr, "Swatch", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CColorSwatch::SetColor(const CColor6& color) {
  color_ = color;
  if (m_hWnd) Invalidate(false);
}

void CColorSwatch::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc) {
    const RECT client = GetClientRect();
    CTempPen frame(dc, RGB(0, 0, 0), PS_SOLID, 1);
    CTempBrush fill(dc, color_.IsSet() ? color_.ToCOLORREF() : RGB(255, 255, 255));
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    if (color_.IsUnset()) {
      MoveToEx(dc, client.left, client.top, nullptr);
      LineTo(dc, client.right - 1, client.bottom - 1);
      MoveToEx(dc, client.right - 1, client.top, nullptr);
      LineTo(dc, client.left, client.bottom - 1);
    }
  }
  EndPaint(m_hWnd, &ps);
}

LRESULT CColorSwatch::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
