#include "platform/framework/Wnd.h"

#include <map>
#include <vector>

#include "platform/dialogs/DialogControls.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"

namespace {

constexpr const char* kPlainClass = "LumaformWnd";

std::map<HWND, CWnd*>& Objects() {
  static std::map<HWND, CWnd*> objects;
  return objects;
}

// The object whose window is being created: it takes the first message of
// the new window, before CreateWindowEx has returned the handle.
CWnd* g_creating = nullptr;

}  // namespace

CWnd::~CWnd() {
  if (m_hWnd) {
    HWND hwnd = m_hWnd;
    Detach();
    if (IsWindow(hwnd)) ::DestroyWindow(hwnd);
  }
}

LRESULT CWnd::StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CWnd* object = FromHandlePermanent(hwnd);
  if (!object && g_creating) {
    object = g_creating;
    g_creating = nullptr;
    object->Attach(hwnd);
  }
  if (!object) return DefWindowProc(hwnd, msg, wParam, lParam);
  Current saved = object->current_;
  object->current_ = {msg, wParam, lParam};
  LRESULT result = object->WindowProc(msg, wParam, lParam);
  // A window destroyed while it handled the message (a Close that destroys
  // it) has let go of its object, which PostNcDestroy may have deleted: the
  // object is not touched again.
  if (FromHandlePermanent(hwnd) != object) return result;
  object->current_ = saved;
  if (msg == WM_NCDESTROY && object->m_hWnd == hwnd) {
    object->Detach();
    object->PostNcDestroy();
  }
  return result;
}

void CWnd::Attach(HWND hwnd) {
  m_hWnd = hwnd;
  Objects()[hwnd] = this;
}

void CWnd::Detach() {
  if (!m_hWnd) return;
  Objects().erase(m_hWnd);
  m_hWnd = nullptr;
  previous_ = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  auto it = Objects().find(hwnd);
  return it == Objects().end() ? nullptr : it->second;
}

bool CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    const RECT& rect, HWND parent, UINT id) {
  return CreateAt(exStyle, className, windowName, style, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, parent, id);
}

bool CWnd::CreateAt(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, UINT id) {
  if (m_hWnd) return false;
  if (!className) {
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, kPlainClass, &wc)) {
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = &CWnd::StaticProc;
      wc.lpszClassName = kPlainClass;
      wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
      RegisterClass(&wc);
    }
    className = kPlainClass;
  }
  WNDCLASS wc{};
  const bool ownClass =
      GetClassInfo(nullptr, className, &wc) && wc.lpfnWndProc == &CWnd::StaticProc;
  if (ownClass) g_creating = this;
  HWND hwnd =
      CreateWindowEx(exStyle, className, windowName, style, x, y, width, height, parent,
                     reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr, nullptr);
  g_creating = nullptr;
  if (!hwnd) {
    if (m_hWnd) Detach();
    return false;
  }
  if (!ownClass) return SubclassWindow(hwnd);
  return true;
}

bool CWnd::CreateEx(DWORD exStyle, const char* title, DWORD style, int x, int y, int width,
                    int height, HWND parent, int id) {
  WNDCLASS wc{};
  if (!GetClassInfo(nullptr, kFrameworkWindowClass, &wc)) {
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &CWnd::StaticProc;
    wc.lpszClassName = kFrameworkWindowClass;
    wc.hbrBackground =
        reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_APPWORKSPACE + 1));
    if (!RegisterClass(&wc)) return false;
  }
  // Positions and sizes go through as given (CW_USEDEFAULT among them); a
  // top-level window takes no control id.
  return CreateAt(exStyle, kFrameworkWindowClass, title ? title : "", style, x, y, width, height,
                  parent, (style & WS_CHILD) ? static_cast<UINT>(id) : 0);
}

bool CWnd::PreTranslateMessage(MSG*) { return false; }

bool CWnd::SubclassWindow(HWND hwnd) {
  if (m_hWnd || !IsWindow(hwnd) || FromHandlePermanent(hwnd)) return false;
  Attach(hwnd);
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StaticProc)));
  return true;
}

bool CWnd::DestroyWindow() {
  if (!m_hWnd) return false;
  return ::DestroyWindow(m_hWnd) != FALSE;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  current_ = {msg, wParam, lParam};
  // Controls hear their own notifications first.
  if (msg == WM_COMMAND && lParam) {
    LRESULT result = 0;
    if (ReflectToChild(m_hWnd, msg, wParam, lParam, &result)) return result;
  }
  if (msg == WM_COMMAND && OnCommand(wParam, lParam)) return 0;
  if (msg != WM_COMMAND) {
    LRESULT result = 0;
    if (ReflectToChild(m_hWnd, msg, wParam, lParam, &result)) return result;
  }
  return Default();
}

bool CWnd::ReflectToChild(HWND parent, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!lParam) return false;
  CWnd* self = FromHandlePermanent(parent);
  if (msg == WM_COMMAND) {
    CWnd* control = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
    if (!control || control == self || !control->OnReflectedCommand(HIWORD(wParam))) return false;
    *result = 0;
    return true;
  }
  // Owner-drawn controls draw, measure and free their own items.
  if (msg != WM_DRAWITEM && msg != WM_MEASUREITEM && msg != WM_DELETEITEM) return false;
  HWND child = nullptr;
  if (msg == WM_DRAWITEM)
    child = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
  else if (msg == WM_DELETEITEM)
    child = reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
  else
    child = ::GetDlgItem(parent, static_cast<int>(wParam));
  CWnd* control = child ? FromHandlePermanent(child) : nullptr;
  if (!control || control == self) return false;
  LRESULT answer = 0;
  if (!control->OnChildNotify(msg, wParam, lParam, &answer)) return false;
  *result = answer;
  return true;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menus (0) and accelerators (1) give commands; a control's notification
  // code is passed as it is.
  const int code = lParam ? static_cast<int>(HIWORD(wParam)) : CN_COMMAND;
  return OnCmdMsg(LOWORD(wParam), code, nullptr, nullptr) ? TRUE : FALSE;
}

bool CWnd::OnCmdMsg(UINT, int, void*, void*) { return false; }

void CWnd::CalcWindowRect(RECT*, UINT) {}

LRESULT CWnd::Default() {
  if (previous_)
    return CallWindowProc(previous_, m_hWnd, current_.msg, current_.wParam, current_.lParam);
  return DefWindowProc(m_hWnd, current_.msg, current_.wParam, current_.lParam);
}

int CWnd::GetDlgCtrlID() const { return m_hWnd ? ::GetDlgCtrlID(m_hWnd) : 0; }
HWND CWnd::GetParent() const { return m_hWnd ? ::GetParent(m_hWnd) : nullptr; }

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return m_hWnd ? ::SendMessage(m_hWnd, msg, wParam, lParam) : 0;
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return m_hWnd ? ::PostMessage(m_hWnd, msg, wParam, lParam) : FALSE;
}

bool CWnd::IsWindowVisible() const { return m_hWnd && ::IsWindowVisible(m_hWnd); }
bool CWnd::IsWindowEnabled() const { return m_hWnd && ::IsWindowEnabled(m_hWnd); }
void CWnd::EnableWindow(bool enable) const {
  if (m_hWnd) ::EnableWindow(m_hWnd, enable ? TRUE : FALSE);
}
void CWnd::ShowWindow(int command) const {
  if (m_hWnd) ::ShowWindow(m_hWnd, command);
}
void CWnd::MoveWindow(const RECT& r, bool repaint) const {
  if (m_hWnd) ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
}

RECT CWnd::GetClientRect() const {
  RECT r{0, 0, 0, 0};
  if (m_hWnd) ::GetClientRect(m_hWnd, &r);
  return r;
}

RECT CWnd::GetRectInParent() const {
  RECT r{0, 0, 0, 0};
  if (!m_hWnd) return r;
  GetWindowRect(m_hWnd, &r);
  if (HWND parent = ::GetParent(m_hWnd)) {
    POINT topLeft{r.left, r.top};
    POINT bottomRight{r.right, r.bottom};
    ScreenToClient(parent, &topLeft);
    ScreenToClient(parent, &bottomRight);
    r = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  }
  return r;
}

void CWnd::Invalidate(bool erase) const {
  if (m_hWnd) InvalidateRect(m_hWnd, nullptr, erase ? TRUE : FALSE);
}

void CWnd::SetWindowText(const char* text) const {
  if (m_hWnd) ::SetWindowText(m_hWnd, text ? text : "");
}

std::string CWnd::GetWindowText() const {
  if (!m_hWnd) return std::string();
  int n = GetWindowTextLength(m_hWnd);
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1, 0);
  ::GetWindowText(m_hWnd, buffer.data(), n + 1);
  return std::string(buffer.data());
}

DWORD CWnd::GetStyle() const {
  return m_hWnd ? static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE)) : 0;
}

void CWnd::SetFont(HFONT font, bool redraw) const {
  if (m_hWnd) ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? 1 : 0);
}
