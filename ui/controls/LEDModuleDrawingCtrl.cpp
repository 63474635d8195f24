/*
 * Paints one LED module on a white ground from a copy held by the window. SetModule stores the
 * copy and asks for a repaint, and WM_PAINT then draws it through PaintInto. A module set before
 * the window exists waits for the first paint.
 */
#include "ui/controls/LEDModuleDrawingCtrl.h"

#include "led/modules/LEDModuleDrawing.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

void CLEDModuleDrawingCtrl::SetModule(const CLEDModule& module) {
  module_.Assign(module);
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CLEDModuleDrawingCtrl::PaintInto(HDC dc, const RECT& rect) const {
  if (!dc) return false;
  HBRUSH white = CreateSolidBrush(0xFFFFFF);
  FillRect(dc, &rect, white);
  DeleteObject(white);
  if (!module_.IsValid()) return false;
  const CLEDModuleDrawing* drawing = GetModuleDrawing(module_);
  if (!drawing) return false;
  // The colour goes into a copy, so the drawing that GetModuleDrawing points to stays unchanged.
  CLEDModuleDrawing copy = *drawing;
  copy.Module.Color = module_.Color;
  copy.Draw(dc, rect, 0.0f, false, false);
  return true;
}

LRESULT CLEDModuleDrawingCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(m_hWnd, &ps);
      RECT client{};
      ::GetClientRect(m_hWnd, &client);
      PaintInto(dc, client);
      EndPaint(m_hWnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // PaintInto covers the whole client area, so erasing first would only flicker.
      return 1;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
