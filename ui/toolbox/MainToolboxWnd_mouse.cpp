// CMainToolboxWnd: its messages — the mouse, the fly-out delay, the
// registered fly-out and drop messages.
#include <algorithm>

#include "core/DrawingHelpers.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Menus.h"
#include "platform/windows/Timers.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettings.h"
#include "ui/toolbox/FlyoutWnd.h"
#include "ui/toolbox/MainToolboxWnd.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxEditing.h"
#include "ui/toolbox/ToolboxFamilies.h"

namespace {

// The cursor over a fly-out corner (a cursor resource of the language).
constexpr unsigned kFlyoutCursor = 336;

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) || (GetAsyncKeyState(key) & 0x8000); }

// The program-wide hover fly-out switch: on once the settings are loaded.
bool g_HoverFlyouts = true;

}  // namespace

void CMainToolboxWnd::OnLButtonDown(WPARAM keys, POINT p) {
  HideToolTip();
  if (keys & MK_SHIFT) {
    ReleaseCapture();
    return;
  }
  bool corner = false;
  const int index = HitTest(p.x, p.y, &corner);
  if (index < 0) return;
  clickPoint_ = p;
  DrawUp(pressed_);
  if (corner) {
    pressed_ = index;
    OpenFlyout(index);
    return;
  }
  const Button& button = buttons_[static_cast<std::size_t>(index)];
  if (GetCommandFlags(button.GetCurrentTool()) & kToolDisabled) return;
  pressed_ = index;
  RedrawButton(index, 1);
  SetCapture(GetSafeHwnd());
  if (Globals.TBDelayMode) {
    timerStart_ = GetTickCount();
  } else {
    ExecuteCommand(-1);
  }
}

void CMainToolboxWnd::OnLButtonUp(POINT p) {
  if (GetCapture() == GetSafeHwnd()) ReleaseCapture();
  if (pressed_ < 0) return;
  const int index = HitTest(p.x, p.y, nullptr);
  if (index != pressed_) {
    DrawUp(pressed_);
    return;
  }
  const Button& button = buttons_[static_cast<std::size_t>(pressed_)];
  if (GetCommandFlags(button.GetCurrentTool()) & kToolDisabled) {
    TraceMsg("OnLButtonUp(): not exec disabled");
    return;
  }
  if (Globals.TBDelayMode) ExecuteCommand(-1);
  // The button comes up again unless its tool is the checked one.
  if (!(GetCommandFlags(button.GetCurrentTool()) & kToolChecked)) DrawUp(pressed_);
}

void CMainToolboxWnd::OnMouseMove(WPARAM keys, POINT p) {
  bool corner = false;
  const int index = HitTest(p.x, p.y, &corner);
  if (!(keys & MK_RBUTTON)) {
    const int command = index >= 0 ? buttons_[static_cast<std::size_t>(index)].GetCurrentTool() : 0;
    if (!(keys & MK_LBUTTON)) {
      // The pressed look goes with the press, unless the tool is checked.
      if (pressed_ >= 0 && pressed_ < static_cast<int>(buttons_.size()) &&
          !(GetCommandFlags(buttons_[static_cast<std::size_t>(pressed_)].GetCurrentTool()) &
            kToolChecked) &&
          !flyout_)
        DrawUp(pressed_);
      pressed_ = -1;
      // The fly-out cursor over a fly-out corner, the arrow elsewhere.
      HCURSOR cursor = corner ? LoadResCursor(kFlyoutCursor) : nullptr;
      SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_ARROW));
      if (Globals.TBDelayMode && !g_HoverFlyouts && index != hovered_ && !timerArmed_) {
        timerArmed_ = true;
        timerStart_ = GetTickCount();
        TraceMsg("mouse over : auto flyouts timer start");
      }
    }
    if (command && g_LayoutEditor) g_LayoutEditor->ShowHint(command);
    // The tooltip of the button under the pointer (the text TTN_NEEDTEXT
    // gives); none off the buttons or while a fly-out is open.
    if (index != hovered_) {
      if (index >= 0 && !flyout_)
        ShowToolTipText(GetSafeHwnd(), p, GetToolTipText(index).c_str());
      else
        HideToolTip();
    }
  }
  hovered_ = index;
}

void CMainToolboxWnd::OnRButtonDown(POINT p) {
  const int index = HitTest(p.x, p.y, nullptr);
  if (index < 0) return;
  if (!KeyDown(VK_MENU)) {
    ShowGroupMenu(index, p);
    return;
  }
  CToolboxFamilies& families = TheToolboxFamilies();
  // The button's family is the family number of its first tool.
  const Button& button = buttons_[static_cast<std::size_t>(index)];
  const int image = button.GetCount() == 0 ? -1 : button.GetImage(0);
  if (image < 0 || image >= static_cast<int>(commands_.size())) return;
  if (!families.RemoveFamily(commands_[static_cast<std::size_t>(image)].family - 1)) return;
  families.Save();
  CloseFlyout();
  pressed_ = hovered_ = -1;
  Rebuild();
  MessageBeep(MB_OK);
}

void CMainToolboxWnd::ShowGroupMenu(int index, POINT p) {
  // The group of the button's tool in the toolbox configuration: its
  // members, folding and detaching it into a toolbar of its own.
  ToolboxConfig& config = CurrentToolboxConfig();
  const int command = buttons_[static_cast<std::size_t>(index)].GetCurrentTool();
  if (CommandGroupText(config, command).empty()) return;
  CToolboxEditing editing(config);
  editing.SetContext(command, index);
  groupMenuShown_ = true;
  HWND owner = GetDockSite() ? GetDockSite()->GetSafeHwnd() : GetSafeHwnd();
  editing.RunGroupMenu(GetSafeHwnd(), p, owner, CommandWindow(), nullptr);
}

void CMainToolboxWnd::OnTimer() {
  // A fly-out closed from its own handler goes now.
  if (retired_ && !flyout_) retired_.reset();
  if (!timerArmed_) return;
  const DWORD delay = static_cast<DWORD>(Globals.TBDelayTime * 1000.0f);
  if (GetTickCount() - timerStart_ <= delay) return;
  if (g_HoverFlyouts) {
    if (hovered_ >= 0 && buttons_[static_cast<std::size_t>(hovered_)].IsMultiTool()) {
      TraceMsg("on timer : do flyout");
      OpenFlyout(hovered_);
    }
  } else if (KeyDown(VK_LBUTTON) && pressed_ >= 0 &&
             buttons_[static_cast<std::size_t>(pressed_)].IsMultiTool() && !flyout_) {
    TraceMsg("on timer : do flyout (no auto)");
    OpenFlyout(pressed_);
  }
  timerStart_ = GetTickCount();
}

void CMainToolboxWnd::OnIconDropped(int command, POINT p) {
  // The point comes in the toolbox's client coordinates, as the command
  // icon list sends it.
  TraceMsg("Icon dropped at %d,%d", static_cast<int>(p.x), static_cast<int>(p.y));
  const int index = HitTest(p.x, p.y, nullptr);
  if (index < 0) return;
  const Button& button = buttons_[static_cast<std::size_t>(index)];
  const int image = button.GetCount() == 0 ? -1 : button.GetImage(0);
  if (image < 0 || image >= static_cast<int>(commands_.size())) return;
  CToolboxFamilies& families = TheToolboxFamilies();
  families.InsertSingle(commands_[static_cast<std::size_t>(image)].family - 1,
                        static_cast<unsigned>(command));
  families.Save();
  Rebuild();
}

LRESULT CMainToolboxWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == DoFlyoutMessage()) {
    OpenFlyout(static_cast<int>(wParam));
    return 1;
  }
  if (msg == IconDroppedMessage()) {
    OnIconDropped(static_cast<int>(wParam), PointFromLParam(lParam));
    return 1;
  }
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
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
      break;
    case WM_RBUTTONDOWN:
      OnRButtonDown(PointFromLParam(lParam));
      break;
    case WM_RBUTTONUP:
      // The release of a click that showed the group menu shows no other.
      if (groupMenuShown_) {
        groupMenuShown_ = false;
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == kTimerId) {
        OnTimer();
        return 0;
      }
      break;
    default:
      break;
  }
  return CMainToolboxWndBase::WindowProc(msg, wParam, lParam);
}
