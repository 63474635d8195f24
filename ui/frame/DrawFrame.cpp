/*
 * Runs the popup that slides a pane out from the strip, grows it in steps, lets its outer edge be
 * dragged and offers a button to dock the pane back. The slide-out message shows it at a first
 * depth, and a timer then calls Grow until target_ is reached. OnSize fits the pane on each size
 * change and, when animating_ is false, takes the new depth as target_, so a size the user drags
 * is used next time. The dock-back click travels as posted messages, first to the popup itself and
 * then to the strip.
 */
#include "ui/frame/DrawFrame.h"

#include <algorithm>

#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiStockObjects.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/frame/AutoHideBar.h"

namespace {

// With a target of 400 the popup opens at 160, grows to 320 and then to 400, one step per timer
// tick.
constexpr int kFirstDepth = 160;
constexpr int kGrowStep = 160;
constexpr UINT kGrowMs = 100;
// The caption's gradient, active and inactive, and its text.
constexpr COLORREF kActiveCaption = RGB(0, 84, 227);
constexpr COLORREF kActiveGradient = RGB(61, 149, 255);
constexpr COLORREF kInactiveCaption = RGB(122, 150, 223);
constexpr COLORREF kInactiveGradient = RGB(157, 185, 235);
constexpr COLORREF kCaptionText = RGB(255, 255, 255);

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

bool CDrawFrame::Create(CAutoHideBar* owner, const char* caption, const RECT& rect) {
  // Set before the window is made, because messages sent during creation can already reach
  // handlers that use it.
  ownerBar_ = owner;
  caption_ = caption ? caption : "";
  const bool made =
      CWnd::CreateEx(0, caption_.c_str(), WS_POPUP | WS_BORDER | WS_THICKFRAME | WS_CLIPCHILDREN,
                     rect.left, rect.top, Width(rect), Height(rect),
                     owner ? owner->GetSafeHwnd() : nullptr);
  if (made) button_.origin = POINT{kFrame, kFrame};
  return made;
}

// Without a strip the popup behaves as one on the left, growing to the right.
int CDrawFrame::Side() const { return ownerBar_ ? ownerBar_->GetSide() : 1; }

// Depth is the extent away from the strip, the one dimension that grows, is dragged and is kept in
// target_.
int CDrawFrame::DepthOf(const RECT& r) const {
  const int side = Side();
  return side == 0 || side == 3 ? Height(r) : Width(r);
}

// The area inside the frame and one pixel below the caption. In a popup too small for it, the max
// calls make the rectangle empty instead of inverted.
RECT CDrawFrame::GetPaneRect() const {
  RECT r = GetClientRect();
  return RECT{r.left + kFrame, r.top + kFrame + kCaptionHeight + 1, std::max(r.left + kFrame, r.right - kFrame),
              std::max(r.top + kFrame + kCaptionHeight + 1, r.bottom - kFrame)};
}

// Takes client coordinates. The button is tested before the edge, so it wins where the two meet.
// WindowProc uses the same answer to tell a button press from the start of a drag.
LRESULT CDrawFrame::HitTest(POINT p) const {
  const RECT r = GetClientRect();
  if (p.x < r.left || p.y < r.top || p.x >= r.right || p.y >= r.bottom) return HTNOWHERE;
  if (button_.Contains(p)) return HTOBJECT;
  // Only the edge away from the bar sizes the popup.
  switch (Side()) {
    case 0:
      if (p.y >= r.bottom - kFrame) return HTBOTTOM;
      break;
    case 1:
      if (p.x >= r.right - kFrame) return HTRIGHT;
      break;
    case 2:
      if (p.x < r.left + kFrame) return HTLEFT;
      break;
    default:
      if (p.y < r.top + kFrame) return HTTOP;
      break;
  }
  return HTCLIENT;
}

void CDrawFrame::SlideOut() {
  if (::IsWindowVisible(m_hWnd) || !ownerBar_ || !ownerBar_->GetSafeHwnd()) return;
  RECT b{};
  ::GetWindowRect(ownerBar_->GetSafeHwnd(), &b);
  // The popup takes the strip's screen rectangle and keeps its length, changing only the depth.
  // For a top strip ending at 24 and a target of 400 it covers 24 to 184.
  const int t = target_;
  RECT r = b;
  switch (Side()) {
    case 0:
      r.top = b.bottom;
      r.bottom = r.top + std::min(t, kFirstDepth);
      break;
    case 1:
      r.left = b.right;
      r.right = r.left + kFirstDepth;
      break;
    case 2:
      r.right = b.left;
      r.left = r.right - kFirstDepth;
      break;
    default:
      r.bottom = b.top;
      r.top = r.bottom - std::min(t, kFirstDepth);
      break;
  }
  // Must be set before the move: MoveWindow sends WM_SIZE at once, and OnSize would otherwise
  // record the opening depth as the target.
  animating_ = true;
  ::SetTimer(m_hWnd, kPopupGrowTimer, kGrowMs, nullptr);
  ::MoveWindow(m_hWnd, r.left, r.top, Width(r), Height(r), TRUE);
  ::ShowWindow(m_hWnd, SW_SHOW);
  ::SetActiveWindow(m_hWnd);
  ::SetFocus(m_hWnd);
}

// Each tick stops the timer and starts it again only if a step was taken. The tick that finds the
// target reached leaves animating_ false, so later size changes count as the user's.
void CDrawFrame::Grow() {
  animating_ = false;
  ::KillTimer(m_hWnd, kPopupGrowTimer);
  RECT r{};
  ::GetWindowRect(m_hWnd, &r);
  const int depth = DepthOf(r);
  if (depth >= target_) return;
  // The last step is cut to what remains: at depth 320 of 400 it is 80, so the target is not
  // overshot.
  const int step = std::min(kGrowStep, target_ - depth);
  // Only the edge away from the strip moves; the near edge stays against it.
  switch (Side()) {
    case 0:
      r.bottom += step;
      break;
    case 1:
      r.right += step;
      break;
    case 2:
      r.left -= step;
      break;
    default:
      r.top -= step;
      break;
  }
  animating_ = true;
  ::MoveWindow(m_hWnd, r.left, r.top, Width(r), Height(r), TRUE);
  ::SetTimer(m_hWnd, kPopupGrowTimer, kGrowMs, nullptr);
}

void CDrawFrame::OnSize() {
  // The first child window is taken to be the pane, and it fills the pane area.
  if (HWND pane = ::GetWindow(m_hWnd, GW_CHILD)) {
    const RECT p = GetPaneRect();
    ::MoveWindow(pane, p.left, p.top, Width(p), Height(p), TRUE);
  }
  if (ownerBar_ && !animating_) {
    RECT r{};
    ::GetWindowRect(m_hWnd, &r);
    // Measured on the window rectangle, as Grow does, so the two depths can be compared.
    target_ = DepthOf(r);
  }
}

void CDrawFrame::Paint() {
  PAINTSTRUCT ps{};
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  if (dc) {
    const RECT all = GetClientRect();
    HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ::FillRect(dc, &all, face);
    // The white shows only where no pane covers it, as the window style clips children out of the
    // painting.
    HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
    const RECT pane = GetPaneRect();
    ::FillRect(dc, &pane, white);
    ::DeleteObject(white);
    RECT band{all.left + kFrame, all.top + kFrame, all.right - kFrame,
              all.top + kFrame + kCaptionHeight};
    ::FillRect(dc, &band, face);
    ::DeleteObject(face);
    const bool active = ::GetActiveWindow() == m_hWnd;
    const COLORREF c1 = active ? kActiveCaption : kInactiveCaption;
    const COLORREF c2 = active ? kActiveGradient : kInactiveGradient;
    // The first 15 pixels of the band keep the plain face colour for the button, which is drawn
    // last.
    const int left = band.left + 15;
    const int w = std::max(0, band.right - left);
    for (int i = 0; i < 64; ++i) {
      // Weights the two colours by position: red going from 0 to 61 is 0 in the first strip and 30
      // at strip 32.
      auto mix = [i](int a, int b) { return (a * (64 - i) + b * i) / 64; };
      const COLORREF c = RGB(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)),
                             mix(GetBValue(c1), GetBValue(c2)));
      // Each strip ends where the next begins, so rounding leaves no gaps. With a width of 100 the
      // first covers 0 to 1, the second 1 to 3, and the last ends at 100.
      RECT strip{left + w * i / 64, band.top, left + w * (i + 1) / 64, band.bottom};
      HBRUSH brush = ::CreateSolidBrush(c);
      ::FillRect(dc, &strip, brush);
      ::DeleteObject(brush);
    }
    RECT text{left + 2, band.top, band.right, band.bottom};
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF color = ::SetTextColor(dc, kCaptionText);
    HGDIOBJ font = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawText(dc, caption_.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    ::SelectObject(dc, font);
    ::SetTextColor(dc, color);
    ::SetBkMode(dc, mode);
    button_.Paint(dc, CSCBButton::kGlyphPin);
  }
  ::EndPaint(m_hWnd, &ps);
}

LRESULT CDrawFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kMsgPopupSlideOut:
      SlideOut();
      return 0;
    case kMsgPopupHide:
      // A hide request is ignored during a drag, so the popup does not vanish while being sized.
      if (!sizing_) ::ShowWindow(m_hWnd, SW_HIDE);
      return 0;
    case kMsgPopupDockBack:
      // Posted, so that this handler has finished before the strip acts on the pane.
      if (ownerBar_ && ownerBar_->GetSafeHwnd())
        if (HWND pane = ::GetWindow(m_hWnd, GW_CHILD))
          ::PostMessage(ownerBar_->GetSafeHwnd(), kMsgAutoHideDockBack, 0,
                        reinterpret_cast<LPARAM>(CWnd::FromHandlePermanent(pane)));
      return 0;
    case WM_TIMER:
      if (wParam == kPopupGrowTimer) {
        Grow();
        return 0;
      }
      break;
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_ACTIVATE:
      // Losing activation closes the popup, but by a posted message, so the window is not hidden
      // in the middle of the activation change. The repaint is for the caption, whose colours
      // depend on activation.
      if (LOWORD(wParam) == WA_INACTIVE) ::PostMessage(m_hWnd, kMsgPopupHide, 0, 0);
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      break;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::ScreenToClient(m_hWnd, &p);
      return HitTest(p);
    }
    case WM_MOUSEMOVE: {
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (sizing_) {
        // Screen coordinates are needed because the client origin itself moves when the left or
        // top edge is dragged.
        POINT screen = p;
        ::ClientToScreen(m_hWnd, &screen);
        // Worked out from the rectangle at the start plus the whole distance moved, so errors do
        // not add up. The depth stays at 40 or more: on side 2, from 500 to 776 and dragged 300
        // right, the left edge stops at 736.
        RECT r = sizeRect_;
        const int dx = screen.x - sizeStart_.x;
        const int dy = screen.y - sizeStart_.y;
        switch (Side()) {
          case 0: r.bottom = std::max(r.top + 40, r.bottom + dy); break;
          case 1: r.right = std::max(r.left + 40, r.right + dx); break;
          case 2: r.left = std::min(r.right - 40, r.left + dx); break;
          default: r.top = std::min(r.bottom - 40, r.top + dy); break;
        }
        ::MoveWindow(m_hWnd, r.left, r.top, Width(r), Height(r), TRUE);
        return 0;
      }
      const bool over = button_.Contains(p);
      const bool down = (wParam & MK_LBUTTON) != 0;
      const bool pushed = over && down;
      const bool raised = over && !down;
      // Repaints only on a change of state, not on each mouse move.
      if (pushed != button_.pushed || raised != button_.raised) {
        button_.pushed = pushed;
        button_.raised = raised;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const LRESULT hit = HitTest(p);
      if (hit == HTOBJECT) {
        button_.pushed = true;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
      } else if (hit != HTCLIENT && hit != HTNOWHERE) {
        sizing_ = true;
        sizeStart_ = p;
        ::ClientToScreen(m_hWnd, &sizeStart_);
        ::GetWindowRect(m_hWnd, &sizeRect_);
        ::SetCapture(m_hWnd);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (sizing_) {
        sizing_ = false;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        return 0;
      }
      const bool wasPushed = button_.pushed;
      button_.pushed = false;
      // The button acts on release, and only if it is still pushed with the pointer on it; moving
      // off it beforehand clears the pushed state and cancels the click.
      if (wasPushed && HitTest(p) == HTOBJECT) ::PostMessage(m_hWnd, kMsgPopupDockBack, 0, 0);
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return 0;
    }
    default:
      break;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}
