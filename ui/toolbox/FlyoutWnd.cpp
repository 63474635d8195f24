/*
 * Create gives each tool of the family its own CToolButton, opens the popup, starts a 100 ms timer
 * and takes the mouse capture; from then on WindowProc drives everything. Mouse messages move
 * highlighted_, which Paint draws as pushed and which the release hands to the owner through
 * Report. items_, tools_ and GetButtonRect share one index, so they must stay in step. The timer
 * measures the idle time from lastActivity_, which mouse movements renew.
 */
#include "ui/toolbox/FlyoutWnd.h"

#include <algorithm>

#include "core/DrawingHelpers.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/toolbars/ToolBarImages.h"

namespace {

void FillColour(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A frame of two colours: light at the top and left, dark at the bottom
// and right.
void Frame3D(HDC dc, const RECT& r, COLORREF light, COLORREF dark) {
  FillColour(dc, RECT{r.left, r.top, r.right, r.top + 1}, light);
  FillColour(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, light);
  // The dark edges are drawn last and so take the top right and bottom left corner pixels, which
  // both colours cover.
  FillColour(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
  FillColour(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
}

}  // namespace

// The capture is released only if this window holds it, so that another window's capture is left
// alone.
CFlyoutWnd::~CFlyoutWnd() {
  if (GetSafeHwnd()) {
    if (GetCapture() == GetSafeHwnd()) ReleaseCapture();
    DestroyWindow();
  }
}

bool CFlyoutWnd::Create(CMainToolboxWnd* owner, const CToolButton& family, HBITMAP strip, int x,
                        int y, DWORD style, const char* name) {
  strip_ = strip;
  family_ = family;
  // A current index out of range opens with the first tool.
  currentCommand_ = family_.GetCurrentTool();
  const int count = family_.GetCount();
  for (int i = 0; i < count; ++i) {
    const int command = family_.GetCommand(i);
    TBITEM item;
    item.id = command;
    items_.push_back(item);
    if (command == currentCommand_ && highlighted_ < 0) highlighted_ = i;
  }
  for (int i = 0; i < count; ++i) {
    CToolButton button;
    button.SetFlyout(true);
    const int command = items_[static_cast<std::size_t>(i)].id;
    button.AddTool(command, family_.GetToolImage(command));
    // Each button holds a single tool, so its state index is 0 where the family's is i.
    button.SetToolState(0, family_.GetToolState(i));
    button.SetSize(kButtonSize, kButtonSize);
    const RECT at = GetButtonRect(i);
    button.SetPosition(at.left, at.top);
    tools_.push_back(button);
  }
  // With three tools the window is 3 * 23 + 6 = 75 wide; the last button ends at client x 72,
  // which leaves room for the frame and the border.
  const RECT r{x, y, x + kButtonPitch * count + 6, y + kHeight};
  if (!CreateEx(0, nullptr, name ? name : "", style | WS_POPUP | WS_BORDER, r,
                owner ? owner->GetSafeHwnd() : nullptr, 0))
    return false;
  // owner_ stays null until the window exists, so a failed Create leaves no owner to report to.
  owner_ = owner;
  // Set before the timer starts; from 0 the first tick would already count as idle.
  lastActivity_ = GetTickCount();
  SetTimer(GetSafeHwnd(), kTimerId, 100, nullptr);
  SetCapture(GetSafeHwnd());
  // As a first mouse movement would: the highlight follows the pointer,
  // which is still on the toolbox button that opened the fly-out, so that
  // the release of the opening click keeps it open.
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(GetSafeHwnd(), &cursor);
  highlighted_ = HitTest(cursor.x, cursor.y);
  return true;
}

TBITEM CFlyoutWnd::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) return TBITEM{};
  return items_[static_cast<std::size_t>(index)];
}

// The pitch is one pixel more than the size: button 0 covers x 4 to 25 and button 1 starts at 27,
// so x 26 hits neither.
RECT CFlyoutWnd::GetButtonRect(int index) const {
  const int left = index * kButtonPitch + 4;
  return RECT{left, 4, left + kButtonSize, 4 + kButtonSize};
}

int CFlyoutWnd::HitTest(int x, int y) const {
  for (int i = 0; i < static_cast<int>(tools_.size()); ++i) {
    const RECT r = GetButtonRect(i);
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

// The callers return straight after this call and touch no member, since the owner may have
// deleted the fly-out.
void CFlyoutWnd::Report(int choice, bool execute, int origin) {
  if (owner_) owner_->HandleButtonClick(choice, execute, origin);
}

// Works on the copy of the family that Create took. The index has to be set first, because
// SaveDefault is not told which tool was chosen.
void CFlyoutWnd::SaveFamilyDefault(int chosen) {
  family_.SetCurrentIndex(chosen);
  family_.SaveDefault();
}

void CFlyoutWnd::DrawButton(HDC dc, int index, bool pushed) const {
  const CToolButton& button = tools_[static_cast<std::size_t>(index)];
  // A disabled tool is never drawn pushed.
  pushed = pushed && !button.IsCurrentDisabled();
  // The strips belong to the CToolButton class and not to one button, so they are set again before
  // each draw.
  CToolButton::SetImageStrips(strip_, nullptr, 0);
  button.Draw(dc, pushed ? 1 : 0);
}

void CFlyoutWnd::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(GetSafeHwnd(), &ps);
  const RECT client = GetClientRect();
  FillColour(dc, client, GetSysColor(COLOR_BTNFACE));
  Frame3D(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  for (int i = 0; i < static_cast<int>(tools_.size()); ++i) DrawButton(dc, i, i == highlighted_);
  EndPaint(GetSafeHwnd(), &ps);
}

LRESULT CFlyoutWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Paint fills the whole client area, so erasing it first would only make it flicker.
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_TIMER:
      // The unsigned subtraction stays right when the tick count wraps round to 0.
      if (wParam == kTimerId && GetTickCount() - lastActivity_ > kIdleTimeout) {
        // Renewed before the report, after which the object may be gone. If the owner keeps the
        // fly-out, the next report comes two seconds later and not at the next tick.
        lastActivity_ = GetTickCount();
        // The owner keeps the fly-out while the cursor rests on the button
        // that opened it.
        Report(-1, false, openingIndex_);
      }
      return 0;
    case WM_MOUSEMOVE: {
      lastActivity_ = GetTickCount();
      // A movement with the right button down counts as activity but leaves the highlight where it
      // is.
      if (wParam & MK_RBUTTON) return 0;
      const POINT p = PointFromLParam(lParam);
      const int button = HitTest(p.x, p.y);
      if (button != highlighted_) {
        highlighted_ = button;
        InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
        if (button >= 0 && g_LayoutEditor)
          g_LayoutEditor->ShowHint(tools_[static_cast<std::size_t>(button)].GetCurrentTool());
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      if (wParam & MK_SHIFT) {
        ReleaseCapture();
        return 0;
      }
      const POINT p = PointFromLParam(lParam);
      const int button = HitTest(p.x, p.y);
      if (button < 0) {
        ReleaseCapture();
        Report(highlighted_, true, -1);
        return 0;
      }
      // A press on a button only highlights it; the release makes the choice.
      highlighted_ = button;
      InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONUP: {
      const POINT p = PointFromLParam(lParam);
      if (highlighted_ < 0) {
        // Released over the owner's buttons (the click that opened the
        // fly-out): it stays open.
        POINT there = p;
        // The point goes from this window's client coordinates through the screen to the owner's,
        // which its HitTest expects.
        if (owner_) {
          ClientToScreen(GetSafeHwnd(), &there);
          ScreenToClient(owner_->GetSafeHwnd(), &there);
          if (owner_->HitTest(there.x, there.y, nullptr) >= 0) return 0;
        }
        ReleaseCapture();
      } else if (HitTest(p.x, p.y) != highlighted_) {
        InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
      }
      // The highlight decides the choice, not the release point. A release over neither a tool nor
      // an owner's button gets here with -1 and reports that.
      ReleaseCapture();
      TraceMsg("Subtool selected: %d", highlighted_);
      Report(highlighted_, true, -1);
      return 0;
    }
    case WM_RBUTTONDBLCLK:
      return 0;
    default:
      return CWnd::WindowProc(msg, wParam, lParam);
  }
}
