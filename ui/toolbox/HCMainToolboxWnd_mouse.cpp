// CHCMainToolboxWnd: its messages — the mouse, the fly-out delay, the
// group menu and the registered fly-out and drop messages.
#include <algorithm>

#include "core/DrawingHelpers.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Menus.h"
#include "platform/windows/Timers.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettings.h"
#include "core/FormatText.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/toolbox/HCFlyoutWnd.h"
#include "ui/toolbox/HCMainToolboxWnd.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace {

// The cursor of an Alt-drag and the cursor over a fly-out corner (the
// language's fly-out cursor, as the classic toolbox shows it).
constexpr unsigned kDragCursor = 21;
constexpr unsigned kFlyoutCursor = 336;

// A key counts as held if either state says so: GetKeyState gives it as of the message being
// handled, GetAsyncKeyState as of now. A modifier let go just after the click therefore still
// counts.
bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) || (GetAsyncKeyState(key) & 0x8000); }

// An id whose cursor cannot be loaded shows the arrow instead.
void SetResCursor(unsigned id) {
  HCURSOR cursor = LoadResCursor(id);
  SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_ARROW));
}

}  // namespace

// A press takes one of three ways: with Alt it starts dragging the icon, in the corner of a
// collapsed button it opens the fly-out at once, and otherwise it is held until OnLButtonUp runs
// the command or OnTimer opens the fly-out.
void CHCMainToolboxWnd::OnLButtonDown(WPARAM keys, POINT p) {
  HideToolTip();
  if (keys & MK_SHIFT) {
    ReleaseCapture();
    return;
  }
  bool corner = false;
  const int index = HitTestButton(p.x, p.y, &corner, false);
  if (index < 0) return;
  pressPoint_ = p;
  RedrawReleased(pressed_);
  HCIcon& button = buttons_[static_cast<std::size_t>(index)];
  if (KeyDown(VK_MENU)) {
    // dragSource_ at 0 or above is what tells OnMouseMove and OnLButtonUp that a drag is on. The
    // capture brings the release here even when it happens outside the window.
    dragSource_ = index;
    dragCommand_ = button.id;
    SetCapture(GetSafeHwnd());
    SetResCursor(kDragCursor);
    return;
  }
  if (corner && IsCollapsedButton(index)) {
    pressed_ = index;
    DoFlyout(index);
    return;
  }
  pressed_ = index;
  button.pressed = true;
  RedrawButton(index);
  SetCapture(GetSafeHwnd());
  // Starts the delay that OnTimer measures. hover_ must be set too: OnTimer opens the fly-out of
  // hover_, and the next move over the same button then does not restart the delay.
  pending_ = true;
  lastTick_ = GetTickCount();
  hover_ = index;
}

// hover_ keeps the button of the previous move until the last statement, so each comparison with
// index asks whether the pointer has changed buttons. Setting it earlier would stop the repaint,
// the tooltip and the delay.
void CHCMainToolboxWnd::OnMouseMove(WPARAM keys, POINT p) {
  bool corner = false;
  const int index = HitTestButton(p.x, p.y, &corner, false);
  if (index != hover_) {
    if (flyout_) {
      // Moving onto another group's button switches the fly-out at once.
      CloseFlyout();
      if (IsCollapsedButton(index)) {
        pressed_ = index;
        DoFlyout(index);
      }
    } else {
      // With no fly-out open, a change of button restarts the delay, so the pointer has to rest on
      // one button for the whole time.
      lastTick_ = GetTickCount();
    }
  }
  if (!(keys & MK_RBUTTON)) {
    const unsigned command = index >= 0 ? buttons_[static_cast<std::size_t>(index)].id : 0;
    if ((keys & MK_LBUTTON) && dragSource_ >= 0) {
      // Over the dragged button itself, or over none, the marker is an empty rectangle.
      dropMarker_ = index >= 0 && index != dragSource_
                        ? buttons_[static_cast<std::size_t>(index)].GetRect()
                        : RECT{0, 0, 0, 0};
      SetResCursor(kDragCursor);
      InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
    } else if (keys & MK_LBUTTON) {
      if (command && g_LayoutEditor) g_LayoutEditor->ShowHint(static_cast<int>(command));
    } else {
      // A move without the left button forgets the press, so a later release finds no button to
      // run.
      pressed_ = -1;
      if (command && g_LayoutEditor) g_LayoutEditor->ShowHint(static_cast<int>(command));
      if (corner && IsCollapsedButton(index))
        SetResCursor(kFlyoutCursor);
      else
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
      // In the delay mode hovering alone starts the delay; otherwise a press has to do it. The
      // test for a new button keeps small moves on the same one from putting the fly-out off.
      if (Globals.TBDelayMode && index != hover_) {
        pending_ = true;
        lastTick_ = GetTickCount();
      }
    }
    if (index != hover_) {
      // The hover background and the tooltip follow the pointer.
      RedrawButton(hover_);
      // Both buttons are repainted: the one left loses its hover background and the one entered
      // gains it.
      RedrawButton(index);
      if (index >= 0 && !flyout_ && !(keys & MK_LBUTTON))
        ShowToolTipText(GetSafeHwnd(), p, GetToolTipText(index).c_str());
      else
        HideToolTip();
    }
  }
  hover_ = index;
}

// Ends either a press or a drag, told apart by dragSource_. The capture is given up first, so a
// command that opens a window does not start with the mouse still bound to the toolbox.
void CHCMainToolboxWnd::OnLButtonUp(POINT p) {
  if (GetCapture() == GetSafeHwnd()) ReleaseCapture();
  RedrawReleased(pressed_);
  if (dragSource_ < 0) {
    if (pressed_ < 0 || pressed_ >= GetButtonCount()) return;
    const HCIcon& button = buttons_[static_cast<std::size_t>(pressed_)];
    // Sliding off the button before letting go cancels the click: pressed on button 3 and released
    // on button 4, nothing runs.
    if (HitTestButton(p.x, p.y, nullptr, false) == pressed_ && !button.IsDisabled())
      ExecuteButton(pressed_);
    pending_ = false;
    return;
  }
  // The drag state is copied and cleared before MoveButton, whose callback rebuilds the toolbox,
  // so no marker or source index of the old layout outlives the move.
  const int source = dragSource_;
  const int target = HitTestButton(p.x, p.y, nullptr, false);
  dragSource_ = -1;
  dragCommand_ = 0;
  dropMarker_ = RECT{0, 0, 0, 0};
  CToolboxEditing(CurrentToolboxConfig(), [this] { Rebuild(); }).MoveButton(source, target);
}

// Alt is tested before Ctrl and Ctrl before Shift, so with several held the first of them decides:
// delete, detach or toggle. Without a modifier the group menu opens.
void CHCMainToolboxWnd::OnRButtonDown(POINT p) {
  const int index = HitTestButton(p.x, p.y, nullptr, false);
  if (index < 0) return;
  const int command = static_cast<int>(buttons_[static_cast<std::size_t>(index)].id);
  if (KeyDown(VK_MENU)) {
    contextCommand_ = command;
    contextButton_ = index;
    Editing().DeleteIconOrGroup();
    return;
  }
  if (KeyDown(VK_CONTROL)) {
    contextCommand_ = command;
    contextButton_ = index;
    Editing().DetachGroup();
    return;
  }
  if (KeyDown(VK_SHIFT)) {
    Editing().ToggleGroup(command);
    return;
  }
  ShowGroupMenu(index, p);
}

void CHCMainToolboxWnd::ShowGroupMenu(int index, POINT p) {
  contextCommand_ = static_cast<int>(buttons_[static_cast<std::size_t>(index)].id);
  contextButton_ = index;
  CToolboxEditing editing = Editing();
  // Stays set until the WM_RBUTTONUP case of WindowProc clears it.
  menuShown_ = true;
  // The frame the toolbox is docked in owns the menu, or the toolbox itself when there is none.
  HWND owner = GetDockSite() ? GetDockSite()->GetSafeHwnd() : GetSafeHwnd();
  editing.RunGroupMenu(GetSafeHwnd(), p, owner, CommandWindow(), &memberIds_);
}

void CHCMainToolboxWnd::OnTimer() {
  if (retired_ && !flyout_) retired_.reset();
  // TBDelayTime is in seconds: 0.5 gives 500 ms. The unsigned subtraction below stays right when
  // the tick count wraps to zero.
  const DWORD delay = static_cast<DWORD>(Globals.TBDelayTime * 1000.0f);
  if (pending_ && GetTickCount() - lastTick_ > delay) {
    // With the delay mode off only a held press opens the fly-out.
    const bool held = Globals.TBDelayMode || KeyDown(VK_LBUTTON);
    if (held && IsCollapsedButton(hover_) && !flyout_) DoFlyout(hover_);
    // pending_ stays set and only the clock restarts, so the test is made again after each further
    // delay.
    lastTick_ = GetTickCount();
  }
}

// This test and the one in OnIconDropped pass true as the last argument, the other handlers false.
// Keep the two alike, so that the marked button is the one that gets the drop.
LRESULT CHCMainToolboxWnd::OnIconHitTest(POINT p) {
  const int index = HitTestButton(p.x, p.y, nullptr, true);
  if (index >= 0) {
    dropMarker_ = buttons_[static_cast<std::size_t>(index)].GetRect();
  } else {
    dropMarker_ = RECT{0, 0, 0, 0};
    if (CInfoBar* bar = CInfoBar::GetViewBar()) bar->SetField(nullptr, TranslateText("No icon"));
  }
  InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
  return 1;
}

LRESULT CHCMainToolboxWnd::OnIconDropped(int command, POINT p) {
  const int index = HitTestButton(p.x, p.y, nullptr, true);
  dropMarker_ = RECT{0, 0, 0, 0};
  // This editor gets no rebuild callback, unlike the one in OnLButtonUp, hence the Rebuild call
  // after the drop.
  CToolboxEditing editing(CurrentToolboxConfig());
  editing.DropCommand(command, index, KeyDown(VK_MENU));
  Rebuild();
  return 1;
}

// The registered messages get their numbers at run time and cannot be case labels, so they are
// compared before the switch. What is not answered here goes to the base class.
LRESULT CHCMainToolboxWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == DoFlyoutMessage()) {
    DoFlyout(static_cast<int>(wParam));
    return 1;
  }
  if (msg == IconHitTestMessage()) return OnIconHitTest(PointFromLParam(lParam));
  if (msg == IconDroppedMessage())
    return OnIconDropped(static_cast<int>(wParam), PointFromLParam(lParam));
  if (msg == IconCancelDroppedMessage()) {
    dropMarker_ = RECT{0, 0, 0, 0};
    InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
    return 1;
  }
  switch (msg) {
    case WM_ERASEBKGND:
      // Claiming the background as erased keeps Windows from clearing it before Paint, which would
      // flicker.
      return 1;
    case WM_SIZE:
      // Another height lays the columns out anew, which moves buttons in the
      // part already shown too: all of it is painted again, not only the
      // part the size added.
      if (GetSafeHwnd()) InvalidateRect(GetSafeHwnd(), nullptr, FALSE);
      // The base class still gets the size message.
      break;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(wParam, PointFromLParam(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(PointFromLParam(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(wParam, PointFromLParam(lParam));
      return 0;
    case WM_RBUTTONDOWN:
      OnRButtonDown(PointFromLParam(lParam));
      return 0;
    case WM_RBUTTONUP:
      menuShown_ = false;
      return 0;
    case WM_TIMER:
      if (wParam == kTimerId) {
        OnTimer();
        return 0;
      }
      // Timers with another id are left to the base class.
      break;
    default:
      break;
  }
  return CMainToolboxWndBase::WindowProc(msg, wParam, lParam);
}
