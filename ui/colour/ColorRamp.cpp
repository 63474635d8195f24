/*
 * Turns mouse gestures on the hue ring and its inner area into colours for the slider array and
 * the parent. WindowProc fixes the drag mode on a left press, and PickColor asks the model for the
 * colour, converts it to the colour model the sliders use, repaints, updates the array and last
 * informs the parent. SetColor is the way in from outside: it moves the model's marker and reports
 * to nobody.
 */
#include "ui/colour/ColorRamp.h"

#include <string>

#include "core/logs/Trace.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "ui/colour/ColorSlider.h"
#include "ui/colour/ColorSliderArray.h"

bool CColorRamp::CreateRamp(const RECT& rect, HWND parent, UINT id) {
  if (!CreateEx(0, nullptr, "ColorRamp", WS_CHILD | WS_VISIBLE, rect, parent, id)) return false;
  SetControlToolTip(m_hWnd, "Color Ramp");
  return true;
}

void CColorRamp::SetColor(const CColor6& color) {
  color_ = color;
  model_.SetMarkerFromColor(color_);
  if (m_hWnd) Invalidate(false);
}

void CColorRamp::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (dc) {
    const RECT client = GetClientRect();
    model_.Render(dc, 0, 0, client.right, client.bottom, color_);
  }
  EndPaint(m_hWnd, &ps);
}

void CColorRamp::PickColor(int x, int y, DWORD flags, bool notify) {
  const CColor6 picked = model_.GetColorPicked(x, y, color_, areaDrag_, ringDrag_);
  // A point that yields no colour ends the pick here, so the ramp, the array and the parent all
  // keep their state.
  if (picked.IsUnset()) return;
  color_ = picked;
  // The first slider's colour takes the pick in its own model.
  CColor6 converted;
  if (array_ && array_->sliders[0])
    converted = array_->sliders[0]->GetColor();
  else if (array_)
    converted = array_->color;
  CColor6 value = picked;
  // The target model comes from the sliders: RGB or no model gives RGB, Process and Spot give
  // Process by way of RGB, and another model such as HSV keeps the value as picked.
  if (converted.IsRGB() || converted.IsUnset()) {
    value.ConvertToRGB();
  } else if (converted.IsProcessOrSpot()) {
    value.ConvertToRGB();
    value.ConvertToProcess();
  }
  // Only the value is replaced. The old name belonged to the old colour, so it is cleared before a
  // new one is made from the value.
  converted.value = value.value;
  converted.SetName(nullptr);
  converted.MakeAutoName();
  TraceMsg("\nCColorRamp::PickColor(%d, %d, %s (%s), 0x%X)", x, y, picked.Format(false).c_str(),
           converted.Format(false).c_str(), static_cast<unsigned>(flags));
  if (m_hWnd) {
    Invalidate(false);
    // UpdateWindow paints at once, so the ramp follows the pointer even while further mouse
    // messages wait.
    UpdateWindow(m_hWnd);
  }
  // The array is updated before the parent is told, so a parent that reads the array in its
  // handler finds the new colour. The parent's word lacks the drag start bit: 0x20A0821 arrives as
  // 0xA0821.
  if (array_) array_->SetColor(converted, flags);
  if (notify && m_hWnd)
    if (HWND parent = GetParent())
      ::SendMessage(parent, CColorSliderArray::Message(), flags & ~CColorSliderArray::kDragStart,
                    1);
}

LRESULT CColorRamp::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Under capture the pointer can leave the window on the left or top, so the words are read as
  // signed: 0xFFFB is -5, not 65531.
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  const bool ctrl = (wParam & MK_CONTROL) != 0;
  switch (msg) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN: {
      SetCapture(m_hWnd);
      last_ = POINT{x, y};
      const RECT& area = model_.GetFieldRect();
      const bool inArea = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
      // The mode is decided once per left press, and exactly one flag is set. A right press sets
      // neither, which leaves the choice to the model at each point.
      areaDrag_ = inArea;
      ringDrag_ = !inArea;
      PickColor(x, y, ctrl ? kCtrlPress : kLeftPress, true);
      return 0;
    }
    case WM_RBUTTONDOWN:
      SetCapture(m_hWnd);
      last_ = POINT{x, y};
      PickColor(x, y, kRightPress, true);
      return 0;
    case WM_MOUSEMOVE:
      // Windows can send WM_MOUSEMOVE without any movement, so a repeated position is skipped. If
      // both buttons are down, the left one decides the flag word.
      if (!(wParam & (MK_LBUTTON | MK_RBUTTON)) || (x == last_.x && y == last_.y)) return 0;
      PickColor(x, y, (wParam & MK_LBUTTON) ? (ctrl ? kCtrlDrag : kLeftDrag) : kRightDrag, false);
      last_ = POINT{x, y};
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (GetCapture() == m_hWnd) ReleaseCapture();
      PickColor(x, y, msg == WM_RBUTTONUP ? kRightRelease : (ctrl ? kCtrlRelease : kLeftRelease),
                true);
      // The flags are cleared only after the final pick, which still has to follow the mode of the
      // drag.
      areaDrag_ = false;
      ringDrag_ = false;
      return 0;
    case WM_LBUTTONDBLCLK:
      if (HWND parent = GetParent())
        ::SendMessage(parent, WM_COMMAND, kCloseCommand, reinterpret_cast<LPARAM>(m_hWnd));
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
