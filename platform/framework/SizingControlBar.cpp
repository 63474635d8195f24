/*
 * Keeps separate sizes for a bar docked on a side, docked on the top or bottom, and floating, and
 * lets the user drag the inner edge of a side-docked bar. Each size or position change goes
 * through the virtual CalcClientArea, whose result is kept in inner_ for derived bars. A press on
 * the sizing edge starts a drag that captures the mouse, changes the docked width on each move and
 * asks the dock site for a new layout. Other presses and releases go through the virtual hit test
 * to the button handlers.
 */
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
  // The three sizes start equal; a later SetDockedWidth changes the docked ones and leaves the
  // floating one alone.
  horz_ = vert_ = float_ = defaultSize;
  barStyle_ = style & 0xFFFF;
  return CWnd::Create(nullptr, title ? title : "", (style & 0xFFFF0000u) | WS_CHILD,
                      RECT{0, 0, defaultSize.cx, defaultSize.cy}, parent, id);
}

void CSizingControlBar::SetDockedWidth(int width) {
  // Both docked sizes take the same thickness, so it carries over when the bar moves between a
  // side and the top or bottom. A width of 10 is raised to 40.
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
    // Without a length the bar spans its parent's client width; the stored width serves only when
    // that is zero or there is no parent.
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
      // The edge faces the middle of the frame: x below 5 on a right-hand bar, x from 195 on for a
      // left-hand bar 200 wide. Other dock bars have no sizing edge.
      return p.x < kEdge;
    case AFX_IDW_DOCKBAR_LEFT:
      return p.x >= r.right - kEdge;
    default:
      return false;
  }
}

void CSizingControlBar::CalcClientArea(RECT* rect, UINT dockBarId) {
  (void)dockBarId;
  if (!rect) return;
  rect->left += borders_.left;
  rect->top += borders_.top;
  // Borders wider than the bar give an empty rectangle, not an inverted one.
  rect->right = std::max(rect->left, rect->right - borders_.right);
  rect->bottom = std::max(rect->top, rect->bottom - borders_.bottom);
}

UINT CSizingControlBar::GetDockBarId() const {
  if (IsFloating() || !dockBar_) return 0;
  return static_cast<UINT>(dockBar_->GetDlgCtrlID());
}

void CSizingControlBar::RecalcClientArea() {
  RECT r = GetClientRect();
  CalcClientArea(&r, GetDockBarId());
  inner_ = r;
  if (scbStyle_ & SCBS_SIZECHILD)
    if (HWND child = ::GetWindow(m_hWnd, GW_CHILD))
      ::MoveWindow(child, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

LRESULT CSizingControlBar::OnNcHitTest(POINT screen) {
  POINT p = screen;
  ::ScreenToClient(m_hWnd, &p);
  const RECT r = GetClientRect();
  if (p.x < r.left || p.y < r.top || p.x >= r.right || p.y >= r.bottom) return HTNOWHERE;
  if (OnSizingEdge(p)) return GetDockBarId() == AFX_IDW_DOCKBAR_RIGHT ? HTLEFT : HTRIGHT;
  return HTCLIENT;
}

LRESULT CSizingControlBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
      // Docking or floating changes the caption as a new size does.
      RecalcClientArea();
      break;
    case WM_NCHITTEST:
      return OnNcHitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_LBUTTONDOWN: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      POINT screen = p;
      ::ClientToScreen(m_hWnd, &screen);
      if (!OnSizingEdge(p)) {
        const LRESULT hit = OnNcHitTest(screen);
        if (hit != HTCLIENT && hit != HTNOWHERE) OnNcLButtonDown(hit, screen);
        break;
      }
      tracking_ = true;
      // The start is kept in screen coordinates because a right-hand bar's own origin moves as it
      // is resized, which would distort client coordinates.
      trackStart_ = screen.x;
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
        // A right-hand bar grows as the mouse goes left: from 200, a delta of -30 gives 230, while
        // a left-hand bar would shrink to 170.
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
      } else {
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(m_hWnd, &screen);
        const LRESULT hit = OnNcHitTest(screen);
        if (hit != HTCLIENT && hit != HTNOWHERE) OnNcLButtonUp(hit, screen);
      }
      break;
    default:
      break;
  }
  return CControlBar::WindowProc(msg, wParam, lParam);
}
