#include "ui/frame/HelpBar.h"

#include "platform/framework/FrameWnd.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "ui/controls/InfoBarCtrl.h"

CHelpBar::~CHelpBar() {
  bar_.Destroy();
  if (GetSafeHwnd()) DestroyWindow();
}

bool CHelpBar::Create(CFrameWnd* frame, DWORD style, const char* text) {
  if (!frame || !frame->GetSafeHwnd()) return false;
  if (!CreateEx(0, nullptr, text ? text : "", (style & 0xFFFF0000u) | WS_CHILD, RECT{0, 0, 300, 22},
                frame->GetSafeHwnd(), kControlId))
    return false;
  SetBarStyle(style & 0xFFFF);
  if (!bar_.Create(GetSafeHwnd(), WS_CHILD | WS_VISIBLE, text)) return false;
  ::ShowWindow(bar_.GetWindow(), SW_SHOW);
  return true;
}

SIZE CHelpBar::CalcFixedLayout(bool, bool) {
  int width = 300;
  if (HWND dock = GetParent()) {
    RECT r{};
    ::GetClientRect(dock, &r);
    if (r.right - r.left > 0) width = r.right - r.left;
  }
  return SIZE{width, bar_.CalcFixedLayout().cy};
}

LRESULT CHelpBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_SIZE) {
    if (HWND inner = bar_.GetWindow())
      ::MoveWindow(inner, 0, 0, LOWORD(static_cast<std::uintptr_t>(lParam)),
                   HIWORD(static_cast<std::uintptr_t>(lParam)), TRUE);
  }
  return CControlBar::WindowProc(msg, wParam, lParam);
}
