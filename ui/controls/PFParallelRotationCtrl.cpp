#include "ui/controls/PFParallelRotationCtrl.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

bool CPFParallelRotationCtrl::CreateCtrl(const RECT& rect, HWND parent, UINT id) {
  return CreateEx(0, nullptr, "Rotation", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CPFParallelRotationCtrl::PaintInto(HDC dc, const RECT& rect) const {
  if (!dc) return;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &rect, face);
  DeleteObject(face);
  const int size = std::min(rect.right - rect.left, rect.bottom - rect.top) - 2;
  if (size <= 2) return;
  const int cx = (rect.left + rect.right) / 2;
  const int cy = (rect.top + rect.bottom) / 2;
  const int r = size / 2;
  HPEN pen = CreatePen(0, 1, 0x000000);
  HGDIOBJ old = SelectObject(dc, pen);
  HBRUSH white = CreateSolidBrush(0xFFFFFF);
  HGDIOBJ oldBrush = SelectObject(dc, white);
  Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
  SelectObject(dc, oldBrush);
  DeleteObject(white);
  // The rows run along the line through the centre at the angle (screen y
  // points down).
  const double a = static_cast<double>(GetDegrees()) * 3.14159265358979323846 / 180.0;
  const int dx = static_cast<int>(std::lround(std::cos(a) * r));
  const int dy = static_cast<int>(std::lround(std::sin(a) * r));
  MoveToEx(dc, cx - dx, cy + dy, nullptr);
  LineTo(dc, cx + dx, cy - dy);
  SelectObject(dc, old);
  DeleteObject(pen);
}

LRESULT CPFParallelRotationCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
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
      return 1;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
