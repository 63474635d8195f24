/*
 * Turns a press on one of two arrow halves into a step of a bounded position. Step first asks the
 * parent with a notification that can refuse, then moves and clamps the position, then reports the
 * new value as a scroll message. Range and position are also set and read by messages, and setting
 * them that way tells the parent nothing.
 */
#include "platform/framework/SpinButtonCtrl.h"

#include <algorithm>

#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"

bool CSpinButtonCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  return CWnd::Create(nullptr, "", style, rect, parent, id);
}

void CSpinButtonCtrl::Step(int delta) {
  NMUPDOWN nm{};
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  nm.hdr.code = UDN_DELTAPOS;
  nm.iPos = pos_;
  nm.iDelta = delta;
  HWND parent = GetParent();
  // The handle is copied because the parent may destroy the control while it handles the
  // notification; the window is checked before the position is touched.
  HWND self = m_hWnd;
  // A non-zero answer refuses the step.
  if (parent && ::SendMessage(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)))
    return;
  if (!IsWindow(self)) return;
  const int low = std::min(lower_, upper_);
  const int high = std::max(lower_, upper_);
  // A range with lower above upper turns the direction round: with lower 100 and upper 0, a step
  // of +1 takes 50 to 49. At the end of the range the position stays, yet the scroll message is
  // still sent.
  pos_ = std::clamp(pos_ + (lower_ <= upper_ ? delta : -delta), low, high);
  if (parent) {
    ::SendMessage(parent, WM_VSCROLL,
                  MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(static_cast<short>(pos_))),
                  reinterpret_cast<LPARAM>(self));
  }
}

LRESULT CSpinButtonCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case UDM_SETRANGE:
      // The casts through short keep the sign, so a word of 0xFFFF means -1. The position is then
      // pulled into the new range.
      upper_ = static_cast<short>(LOWORD(lParam));
      lower_ = static_cast<short>(HIWORD(lParam));
      pos_ = std::clamp(pos_, std::min(lower_, upper_), std::max(lower_, upper_));
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(upper_), static_cast<WORD>(lower_));
    case UDM_SETPOS: {
      int old = pos_;
      pos_ = std::clamp(static_cast<int>(static_cast<short>(LOWORD(lParam))),
                        std::min(lower_, upper_), std::max(lower_, upper_));
      return old;
    }
    case UDM_GETPOS:
      return pos_;
    case WM_LBUTTONDOWN: {
      RECT client = GetClientRect();
      int y = static_cast<short>(HIWORD(lParam));
      // In a control 21 high the halves meet at 10: y 0 to 9 steps up, y 10 and below steps down.
      pressed_ = y < (client.bottom - client.top) / 2 ? 1 : -1;
      Invalidate(false);
      Step(pressed_);
      return 0;
    }
    case WM_LBUTTONUP:
      pressed_ = 0;
      Invalidate(false);
      return 0;
    // Paint fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}

void CSpinButtonCtrl::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  RECT client = GetClientRect();
  const int w = client.right;
  const int h = client.bottom;
  HBRUSH face = CreateSolidBrush(RGB(240, 240, 240));
  FillRect(dc, &client, face);
  DeleteObject(face);
  HBRUSH dark = CreateSolidBrush(pressed_ ? RGB(0, 0, 0) : RGB(64, 64, 64));
  HGDIOBJ oldBrush = SelectObject(dc, dark);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  // An arrow in each half, pointing away from the middle.
  for (int half = 0; half < 2; ++half) {
    // For 18 by 24 pixels the size is 4: the upper arrow has its tip at y 4 and its base at y 8,
    // the lower one its tip at y 20 and its base at y 16.
    const int top = half * h / 2;
    const int mid = top + h / 4;
    const int size = std::max(2, std::min(w / 3, h / 6));
    POINT tip{w / 2, half == 0 ? mid - size / 2 : mid + size / 2};
    int baseY = half == 0 ? mid + size / 2 : mid - size / 2;
    POINT arrow[3] = {tip, {w / 2 - size, baseY}, {w / 2 + size, baseY}};
    Polygon(dc, arrow, 3);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(dark);
  EndPaint(m_hWnd, &ps);
}
