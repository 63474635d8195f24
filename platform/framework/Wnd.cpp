#include "platform/framework/Wnd.h"

#include <map>

#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"

namespace {

std::map<HWND, CWnd*>& Bound() {
  static std::map<HWND, CWnd*> bound;
  return bound;
}

// The object whose window is being made: its first messages arrive before
// CreateWindowEx has answered the handle.
CWnd* g_creating = nullptr;

}  // namespace

CWnd::~CWnd() {
  if (hwnd_) DestroyWindow();
}

bool CWnd::CreateEx(DWORD exStyle, const char* title, DWORD style, int x, int y, int width,
                    int height, HWND parent, int id) {
  if (hwnd_) return false;
  WNDCLASS existing{};
  if (!GetClassInfo(nullptr, kFrameworkWindowClass, &existing)) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &CWnd::StaticWindowProc;
    wc.hbrBackground =
        reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_APPWORKSPACE + 1));
    wc.lpszClassName = kFrameworkWindowClass;
    if (!RegisterClass(&wc)) return false;
  }
  CWnd* outer = g_creating;
  g_creating = this;
  HMENU menu =
      (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)) : nullptr;
  HWND made = CreateWindowEx(exStyle, kFrameworkWindowClass, title ? title : "", style, x, y, width,
                             height, parent, menu, nullptr, nullptr);
  g_creating = outer;
  if (!made) {
    hwnd_ = nullptr;
    return false;
  }
  if (!hwnd_) {
    hwnd_ = made;
    Bound()[made] = this;
  }
  return true;
}

bool CWnd::DestroyWindow() {
  if (!hwnd_) return false;
  return ::DestroyWindow(hwnd_) != FALSE;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  auto it = Bound().find(hwnd);
  return it == Bound().end() ? nullptr : it->second;
}

bool CWnd::PreTranslateMessage(MSG*) { return false; }

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd_, msg, wParam, lParam);
}

LRESULT CWnd::StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = FromHandle(hwnd);
  if (!wnd && g_creating && !g_creating->hwnd_) {
    wnd = g_creating;
    wnd->hwnd_ = hwnd;
    Bound()[hwnd] = wnd;
  }
  if (!wnd) return DefWindowProc(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    LRESULT result = wnd->WindowProc(msg, wParam, lParam);
    Bound().erase(hwnd);
    wnd->hwnd_ = nullptr;
    wnd->PostNcDestroy();
    return result;
  }
  return wnd->WindowProc(msg, wParam, lParam);
}
