/*
 * Hosts the LED summary pane in a tool window that is hidden, not destroyed, when the user closes
 * it. The window is made before the pane, which is its child and is fitted to the client area once
 * here and then on every WM_SIZE.
 */
#include "ui/frame/SummaryPaneWindow.h"

#include "led/stats/LEDSummaryDlg.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {
constexpr int kWidth = 420;
constexpr int kHeight = 480;
}  // namespace

CSummaryPaneWindow::CSummaryPaneWindow(HWND owner) {
  RECT frame{0, 0, 800, 600};
  if (owner) GetWindowRect(owner, &frame);
  // An owner with right edge 1000 and top 100 gives x = 1000 - 420 - 16 = 564 and y = 180.
  const int x = static_cast<int>(frame.right) - kWidth - 16;
  const int y = static_cast<int>(frame.top) + 80;
  if (!CreateEx(WS_EX_TOOLWINDOW, "Summary",
                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, x, y,
                kWidth, kHeight, owner))
    return;
  // Size messages sent while the window was being created found no pane, so it is fitted by hand
  // below.
  pane_ = std::make_unique<CLEDSummaryDlg>(GetSafeHwnd());
  RECT client{};
  ::GetClientRect(GetSafeHwnd(), &client);
  if (pane_->GetSafeHwnd()) {
    ::MoveWindow(pane_->GetSafeHwnd(), 0, 0, client.right, client.bottom, TRUE);
    ::ShowWindow(pane_->GetSafeHwnd(), SW_SHOW);
  }
}

CSummaryPaneWindow::~CSummaryPaneWindow() {
  // The pane goes first: its window is a child of this one.
  pane_.reset();
  // Windows destroys an owned window with its owner, so the handle may already be dead here.
  if (GetSafeHwnd() && ::IsWindow(GetSafeHwnd())) ::DestroyWindow(GetSafeHwnd());
}

void CSummaryPaneWindow::Show() {
  if (!GetSafeHwnd()) return;
  ::ShowWindow(GetSafeHwnd(), SW_SHOW);
  if (pane_) pane_->FillSummaryList();
}

LRESULT CSummaryPaneWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      if (pane_ && pane_->GetSafeHwnd())
        ::MoveWindow(pane_->GetSafeHwnd(), 0, 0, LOWORD(static_cast<DWORD>(lParam)),
                     HIWORD(static_cast<DWORD>(lParam)), TRUE);
      break;
    case WM_CLOSE:
      ::ShowWindow(GetSafeHwnd(), SW_HIDE);
      // Answered here, so the default handling, which would destroy the window, does not run.
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
