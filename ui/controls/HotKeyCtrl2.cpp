#include "ui/controls/HotKeyCtrl2.h"

#include "platform/framework/SpinButtonCtrl.h"  // NMHDR
#include "platform/windows/Window.h"

LRESULT CHotKeyCtrl2::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_KEYDOWN && msg != WM_KEYUP && msg != WM_CHAR)
    return CHotKeyCtrl::WindowProc(msg, wParam, lParam);
  HWND self = m_hWnd;
  const LRESULT result = CHotKeyCtrl::WindowProc(msg, wParam, lParam);
  HWND parent = self && IsWindow(self) ? ::GetParent(self) : nullptr;
  if (parent) {
    NMHDR header{self, 0, msg};
    ::SendMessage(parent, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  }
  return result;
}
