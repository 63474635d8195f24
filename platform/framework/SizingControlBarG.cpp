/*
 * Reserves a band beside the client area of a docked bar, puts a hide button in it and hides the
 * bar when that button is clicked. CalcClientArea cuts the band off and places hide_ in the same
 * pass, so hit testing and painting work from one geometry. A click spans two calls: the press
 * sets hide_.pushed, and the release acts only if that flag is still set.
 */
#include "platform/framework/SizingControlBarG.h"

#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

bool CSizingControlBarG::HasGripper() const {
  // A dock bar id of 0 means floating or undocked, and then no band is reserved, hit or painted.
  return (barStyle_ & CBRS_GRIPPER) != 0 && GetDockBarId() != 0;
}

bool CSizingControlBarG::IsHorizontalDock(UINT dockBarId) {
  return dockBarId == AFX_IDW_DOCKBAR_TOP || dockBarId == AFX_IDW_DOCKBAR_BOTTOM;
}

void CSizingControlBarG::CalcClientArea(RECT* rect, UINT dockBarId) {
  // The borders come off first, so the band is cut from what they leave.
  CSizingControlBar::CalcClientArea(rect, dockBarId);
  if (!rect || !HasGripper()) return;
  if (IsHorizontalDock(dockBarId)) {
    rect->left += gripper_;
    // With the 14 pixel gripper and the 11 pixel button, one pixel stays free before the button
    // and two after it.
    hide_.origin = POINT{rect->left - gripper_ + 1, rect->top};
  } else {
    // Along the bottom edge of a bar on a side, so that its contents keep
    // their place at its top.
    rect->bottom -= gripper_;
    hide_.origin = POINT{rect->right - CSCBButton::kSize - 1, rect->bottom + 2};
  }
}

LRESULT CSizingControlBarG::OnNcHitTest(POINT screen) {
  const LRESULT hit = CSizingControlBar::OnNcHitTest(screen);
  // Only a client hit is refined, so where the sizing edge and the button overlap the edge wins.
  if (hit != HTCLIENT || !HasGripper()) return hit;
  POINT p = screen;
  ::ScreenToClient(m_hWnd, &p);
  return hide_.Contains(p) ? HTCLOSE : HTCLIENT;
}

void CSizingControlBarG::OnNcLButtonDown(LRESULT hit, POINT screen) {
  (void)screen;
  if (hit != HTCLOSE) return;
  hide_.pushed = true;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CSizingControlBarG::OnNcLButtonUp(LRESULT hit, POINT screen) {
  (void)screen;
  // The flag is read before it is cleared, since a release counts as a click only after a press on
  // the button. Releasing elsewhere just redraws the button unpushed.
  const bool wasPushed = hide_.pushed;
  hide_.pushed = false;
  if (hit == HTCLOSE && wasPushed) {
    if (CFrameWnd* frame = GetDockSite())
      frame->ShowControlBar(this, false, false);
    else
      ::ShowWindow(m_hWnd, SW_HIDE);
    return;
  }
  if (wasPushed) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CSizingControlBarG::PaintCaption(HDC dc, const RECT& client) {
  if (!HasGripper()) return;
  HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  HPEN dark = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  const bool horizontal = IsHorizontalDock(GetDockBarId());
  for (int line = 0; line < 2; ++line) {
    // The two grip lines start 4 and 7 pixels into the band, each a light line with a dark one
    // right after it.
    const int at = (horizontal ? client.left - gripper_ + 4 : client.bottom + 4) + 3 * line;
    HGDIOBJ old = ::SelectObject(dc, light);
    if (horizontal) {
      ::MoveToEx(dc, at, hide_.origin.y + CSCBButton::kSize + 3, nullptr);
      ::LineTo(dc, at, client.bottom - 2);
    } else {
      ::MoveToEx(dc, client.left + 2, at, nullptr);
      ::LineTo(dc, hide_.origin.x - 3, at);
    }
    ::SelectObject(dc, dark);
    if (horizontal) {
      ::MoveToEx(dc, at + 1, hide_.origin.y + CSCBButton::kSize + 3, nullptr);
      ::LineTo(dc, at + 1, client.bottom - 2);
    } else {
      ::MoveToEx(dc, client.left + 2, at + 1, nullptr);
      ::LineTo(dc, hide_.origin.x - 3, at + 1);
    }
    ::SelectObject(dc, old);
  }
  ::DeleteObject(light);
  ::DeleteObject(dark);
  hide_.Paint(dc, CSCBButton::kGlyphClose);
}

LRESULT CSizingControlBarG::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (dc) {
      RECT all = GetClientRect();
      HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
      ::FillRect(dc, &all, face);
      ::DeleteObject(face);
      // inner_ is used and not the whole window, because the caption is drawn outside the client
      // rectangle it is given.
      PaintCaption(dc, inner_);
    }
    ::EndPaint(m_hWnd, &ps);
    return 0;
  }
  return CSizingControlBar::WindowProc(msg, wParam, lParam);
}
