/*
 * Wraps one dock bar in a small popup window that follows the size and visibility of its bars.
 * Create registers the dock bar with the main frame and the destructor takes it off again;
 * commands and notifications are passed on to that frame.
 */
#include "platform/framework/MiniDockFrameWnd.h"

#include "platform/framework/FrameWnd.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

CMiniDockFrameWnd::~CMiniDockFrameWnd() {
  // The frame's list points to a member of this object, so the entry must go before the member
  // does.
  if (frame_) frame_->RemoveControlBar(&dockBar_);
  if (GetSafeHwnd()) DestroyWindow();
}

bool CMiniDockFrameWnd::Create(CFrameWnd* frame, POINT at, DWORD style) {
  frame_ = frame;
  HWND owner = frame ? frame->GetSafeHwnd() : nullptr;
  if (!CWnd::CreateEx(WS_EX_TOOLWINDOW, nullptr, kMiniFrameTitle,
                      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                      RECT{at.x, at.y, at.x + 40, at.y + 20}, owner, 0))
    return false;
  if (!dockBar_.Create(m_hWnd, AFX_IDW_DOCKBAR_FLOAT)) return false;
  dockBar_.SetBarStyle((style & CBRS_ALIGN_ANY) | CBRS_FLOATING);
  if (frame) {
    dockBar_.dockSite_ = frame;
    frame->AddControlBar(&dockBar_);
  }
  return true;
}

void CMiniDockFrameWnd::RecalcLayout() {
  if (!m_hWnd || !dockBar_.GetSafeHwnd()) return;
  const SIZE size = dockBar_.LayoutBars(-1);
  // Without a size from the layout the window falls back to the 40 by 20 it was created with.
  const int width = size.cx > 0 ? size.cx : 40;
  const int height = size.cy > 0 ? size.cy : 20;
  ::MoveWindow(dockBar_.GetSafeHwnd(), 0, 0, width, height, TRUE);
  RECT r{};
  ::GetWindowRect(m_hWnd, &r);
  ::SetWindowPos(m_hWnd, nullptr, r.left, r.top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  // The caption names the first bar shown.
  for (CControlBar* bar : dockBar_.GetBarsAndRows())
    if (bar && bar->IsVisible()) {
      SetWindowText(bar->GetWindowText().c_str());
      break;
    }
  const bool show = dockBar_.GetVisibleBarCount() > 0;
  if (show != (::IsWindowVisible(m_hWnd) != FALSE))
    ::ShowWindow(m_hWnd, show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

LRESULT CMiniDockFrameWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
      for (CControlBar* bar : dockBar_.GetBarsAndRows())
        if (bar && frame_) frame_->ShowControlBar(bar, false, true);
      ::ShowWindow(m_hWnd, SW_HIDE);
      return 0;
    case WM_COMMAND:
    case WM_NOTIFY:
      if (frame_ && frame_->GetSafeHwnd())
        return ::SendMessage(frame_->GetSafeHwnd(), msg, wParam, lParam);
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
