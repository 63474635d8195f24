#include "ui/colour/ColorRamp.h"

#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "ui/colour/ColorDlgCallback.h"

bool CColorRamp::CreateRamp(const RECT& rect, HWND parent, UINT id) {
  return CreateEx(0, nullptr, "ColorRamp", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CColorRamp::SetColor(const CColor6& color) {
  color_ = color;
  wheel_.SetMarkerFromColor(color_);
  if (m_hWnd) Invalidate(false);
}

void CColorRamp::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc) {
    const RECT client = GetClientRect();
    wheel_.Render(dc, 0, 0, client.right, client.bottom, color_);
  }
  EndPaint(m_hWnd, &ps);
}

void CColorRamp::Pick(int x, int y) {
  const CColor6 picked = wheel_.GetColorPicked(x, y, color_, stayInField_, stayOnRing_);
  if (picked.IsUnset()) return;
  color_ = picked;
  color_.SetName(nullptr);
  color_.MakeAutoName();
  Invalidate(false);
  if (callback_) callback_->ColorChangedBy(this, color_);
}

LRESULT CColorRamp::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN: {
      const RECT& field = wheel_.GetFieldRect();
      const bool inField = x >= field.left && x < field.right && y >= field.top && y < field.bottom;
      stayInField_ = inField;
      stayOnRing_ = !inField;
      dragging_ = true;
      SetCapture(m_hWnd);
      Pick(x, y);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (dragging_ && (wParam & MK_LBUTTON)) Pick(x, y);
      return 0;
    case WM_LBUTTONUP:
      stayInField_ = false;
      stayOnRing_ = false;
      dragging_ = false;
      if (GetCapture() == m_hWnd) ReleaseCapture();
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
