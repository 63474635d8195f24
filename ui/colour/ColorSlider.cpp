#include "ui/colour/ColorSlider.h"

#include <algorithm>

#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "render/TempGdiObjects.h"
#include "ui/colour/ColorDlgCallback.h"

namespace {

// The marker's half width; the bar leaves room for it at both ends.
constexpr int kMarkerHalf = 3;

}  // namespace

bool CColorSlider::CreateSlider(const RECT& rect, HWND parent, UINT id) {
  return CreateEx(0, nullptr, "Slider", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CColorSlider::SetColor(const CColor6& color, DWORD flags) {
  color_ = color;
  Refresh(flags);
}

int CColorSlider::GetMaxValue() const {
  if (color_.IsRGB()) return 255;
  if (color_.IsProcessOrSpot()) return 100;
  if (color_.IsHSV()) return index_ == 0 ? 360 : 100;
  return 1;
}

void CColorSlider::SetComponent(int row, float value) {
  SetColorComponent(color_.value, row, value, true);
}

void CColorSlider::Refresh(DWORD flags) {
  if (!m_hWnd || !(flags & kRedraw)) return;
  Invalidate(false);
  if ((flags & kRedrawNow) == kRedrawNow) UpdateWindow(m_hWnd);
}

float CColorSlider::ValueAt(int x) const {
  const RECT client = GetClientRect();
  const int span = std::max(1, static_cast<int>(client.right) - 2 * kMarkerHalf - 1);
  const float t = std::clamp(static_cast<float>(x - kMarkerHalf) / span, 0.0f, 1.0f);
  return t * GetMaxValue();
}

void CColorSlider::Track(int x) {
  if (color_.IsUnset()) return;
  SetComponent(index_, ValueAt(x));
  color_.SetName(nullptr);
  color_.MakeAutoName();
  Refresh(kRedraw);
  if (callback_) callback_->ColorChangedBy(this, color_);
}

void CColorSlider::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc) {
    const RECT client = GetClientRect();
    {
      CTempBrush face(dc, GetSysColor(COLOR_BTNFACE));
      FillRect(dc, &client, face.Get());
    }
    const int barTop = 1;
    const int barBottom = std::max<int>(barTop + 1, client.bottom - kMarkerHalf - 2);
    const int span = std::max(1, static_cast<int>(client.right) - 2 * kMarkerHalf - 1);
    const int maximum = GetMaxValue();
    CColor6 sample = color_;
    for (int i = 0; i <= span && color_.IsSet(); ++i) {
      SetColorComponent(sample.value, index_, static_cast<float>(i) / span * maximum, false);
      CTempBrush ink(dc, sample.ToCOLORREF());
      const RECT column{kMarkerHalf + i, barTop, kMarkerHalf + i + 1, barBottom};
      FillRect(dc, &column, ink.Get());
    }
    // The marker: a small dark triangle under the bar at the value.
    const float value = color_.GetComponent(index_);
    const int x = kMarkerHalf + static_cast<int>(value / std::max(1, maximum) * span + 0.5f);
    CTempBrush dark(dc, RGB(0, 0, 0));
    for (int row = 0; row <= kMarkerHalf; ++row) {
      const RECT line{x - row, barBottom + row, x + row + 1, barBottom + row + 1};
      FillRect(dc, &line, dark.Get());
    }
  }
  EndPaint(m_hWnd, &ps);
}

LRESULT CColorSlider::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(lParam));
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      tracking_ = true;
      SetCapture(m_hWnd);
      Track(x);
      return 0;
    case WM_MOUSEMOVE:
      if (tracking_ && (wParam & MK_LBUTTON)) Track(x);
      return 0;
    case WM_LBUTTONUP:
      if (tracking_) {
        tracking_ = false;
        if (GetCapture() == m_hWnd) ReleaseCapture();
      }
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
