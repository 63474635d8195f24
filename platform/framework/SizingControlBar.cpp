#include "platform/framework/SizingControlBar.h"

#include <algorithm>

#include "platform/framework/DockBar.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {
constexpr int kEdge = 5;
constexpr int kMinimum = 40;
}  // namespace

bool CSizingControlBar::Create(const char* title, HWND parent, SIZE defaultSize, UINT id,
                               DWORD style) {
  horz_ = vert_ = float_ = defaultSize;
  barStyle_ = style & 0xFFFF;
  return CWnd::Create(nullptr, title ? title : "", (style & 0xFFFF0000u) | WS_CHILD,
                      RECT{0, 0, defaultSize.cx, defaultSize.cy}, parent, id);
}

void CSizingControlBar::SetDockedWidth(int width) {
  vert_.cx = std::max(width, kMinimum);
  horz_.cy = std::max(width, kMinimum);
}

SIZE CSizingControlBar::CalcFixedLayout(bool stretch, bool horizontal) {
  (void)stretch;
  return horizontal ? horz_ : vert_;
}

SIZE CSizingControlBar::CalcDynamicLayout(int length, DWORD mode) {
  if (mode & LM_VERTDOCK) return SIZE{vert_.cx, length > 0 ? length : vert_.cy};
  if (mode & LM_HORZDOCK) {
    int along = length;
    if (along <= 0)
      if (HWND parent = GetParent()) {
        RECT r{};
        ::GetClientRect(parent, &r);
        along = r.right - r.left;
      }
    return SIZE{along > 0 ? along : horz_.cx, horz_.cy};
  }
  return float_;
}

bool CSizingControlBar::OnSizingEdge(POINT p) const {
  if (IsFloating() || !dockBar_) return false;
  const RECT r = GetClientRect();
  switch (dockBar_->GetDlgCtrlID()) {
    case AFX_IDW_DOCKBAR_RIGHT:
      return p.x < kEdge;
    case AFX_IDW_DOCKBAR_LEFT:
      return p.x >= r.right - kEdge;
    default:
      return false;
  }
}

LRESULT CSizingControlBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      if (scbStyle_ & SCBS_SIZECHILD)
        if (HWND child = ::GetWindow(m_hWnd, GW_CHILD))
          ::MoveWindow(child, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      break;
    case WM_LBUTTONDOWN: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (!OnSizingEdge(p)) break;
      tracking_ = true;
      ::ClientToScreen(m_hWnd, &p);
      trackStart_ = p.x;
      trackWidth_ = vert_.cx;
      ::SetCapture(m_hWnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (tracking_) {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(m_hWnd, &p);
        const int delta = p.x - trackStart_;
        const bool right =
            dockBar_ && dockBar_->GetDlgCtrlID() == static_cast<int>(AFX_IDW_DOCKBAR_RIGHT);
        SetDockedWidth(right ? trackWidth_ - delta : trackWidth_ + delta);
        if (dockSite_) dockSite_->RecalcLayout();
        return 0;
      }
      break;
    case WM_LBUTTONUP:
      if (tracking_) {
        tracking_ = false;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        if (dockSite_) dockSite_->RecalcLayout();
        return 0;
      }
      break;
    default:
      break;
  }
  return CControlBar::WindowProc(msg, wParam, lParam);
}
