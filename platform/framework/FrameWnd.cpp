#include "platform/framework/FrameWnd.h"

#include <algorithm>

#include "platform/framework/ControlBar.h"
#include "platform/framework/View.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

CFrameWnd::~CFrameWnd() {
  if (GetSafeHwnd()) DestroyWindow();
  delete view_;
  view_ = nullptr;
}

bool CFrameWnd::LoadFrame(unsigned resourceId, const char* title) {
  resourceId_ = resourceId;
  if (title) title_ = title;
  CREATESTRUCT cs{};
  cs.style = static_cast<LONG>(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
  cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
  cs.lpszName = title_.c_str();
  if (!PreCreateWindow(cs)) return false;
  return CreateEx(cs.dwExStyle, title_.c_str(), static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                  cs.cy, nullptr);
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCT&) { return true; }

void CFrameWnd::ActivateFrame(int showCommand) {
  if (!GetSafeHwnd()) return;
  ::ShowWindow(GetSafeHwnd(), showCommand < 0 ? SW_SHOW : showCommand);
}

void CFrameWnd::RecalcLayout(bool) {
  if (!GetSafeHwnd() || !view_ || !view_->GetSafeHwnd()) return;
  RECT client{};
  ::GetClientRect(GetSafeHwnd(), &client);
  ::MoveWindow(view_->GetSafeHwnd(), 0, 0, client.right - client.left, client.bottom - client.top,
             TRUE);
}

bool CFrameWnd::PreTranslateMessage(MSG* msg) {
  HWND frame = GetSafeHwnd();
  if (!frame || !msg) return false;
  if (msg->hwnd != frame && !IsChild(frame, msg->hwnd)) return false;
  if (view_ && view_->PreTranslateMessage(msg)) return true;
  // A bar sees the keys of its own controls first (Enter, Escape, Tab).
  for (CControlBar* bar : bars_) {
    HWND window = bar ? bar->GetSafeHwnd() : nullptr;
    if (window && (msg->hwnd == window || IsChild(window, msg->hwnd)))
      if (bar->PreTranslateMessage(msg)) return true;
  }
  return accelTable_ && TranslateAccelerator(frame, accelTable_, msg);
}

void CFrameWnd::SetTitle(const char* title) {
  title_ = title ? title : "";
  if (GetSafeHwnd()) ::SetWindowText(GetSafeHwnd(), title_.c_str());
}

LRESULT CFrameWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      RecalcLayout();
      return 0;
    case WM_NCDESTROY:
      delete view_;
      view_ = nullptr;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

bool CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  if (view_ && view_->OnCmdMsg(id, code, extra, handlerInfo)) return true;
  return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CFrameWnd::AddControlBar(CControlBar* bar) {
  if (bar && std::find(bars_.begin(), bars_.end(), bar) == bars_.end()) bars_.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) {
  bars_.erase(std::remove(bars_.begin(), bars_.end(), bar), bars_.end());
}
