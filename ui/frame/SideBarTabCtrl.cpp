/*
 * Turns mouse events on a side bar's tab strip into moves of tabs between bars. A press captures
 * the mouse and marks a drag; a release over another window packs the selected tab and this bar's
 * index into the registered drop message and offers it to that window and then its parents. The
 * strip that receives it runs the same window procedure, finds the tab under the point and asks
 * the frame's side-bar set for the move, so the two strips never change each other directly. The
 * message ids are shared by all strips.
 */
#include "ui/frame/SideBarTabCtrl.h"

#include "services/resources/AppCursors.h"
#include "core/logs/Trace.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SideBar.h"
#include "ui/frame/SideBarSet.h"

namespace {

UINT g_dropTab = 0;
UINT g_csHelp = 0;
// The cursor a dragged tab shows: cursor resource 21.
constexpr int kTabDragCursorResource = 21;

// Null when the cursor table has no such row; the caller then leaves the cursor as it is.
HCURSOR TabDragCursor() {
  for (int i = 0; i < kAppCursorCount; ++i)
    if (GetAppCursorResourceId(i) == kTabDragCursorResource) return GetAppCursor(i);
  return nullptr;
}

}  // namespace

CSideBarTabCtrl::CSideBarTabCtrl() {
  g_dropTab = RegisterWindowMessage("WM_DROP_TAB");
  g_csHelp = RegisterWindowMessage("WM_CSHELP");
}

UINT CSideBarTabCtrl::DropTabMessage() {
  if (!g_dropTab) g_dropTab = RegisterWindowMessage("WM_DROP_TAB");
  return g_dropTab;
}

// Right and bottom edges are excluded, so a point on the border of two adjoining tabs belongs to
// one of them only.
int CSideBarTabCtrl::TabAtPoint(int x, int y) const {
  const int count = GetItemCount();
  for (int i = 0; i < count; ++i) {
    RECT r{};
    if (GetItemRect(i, &r) && x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

LRESULT CSideBarTabCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // An id still 0 would match WM_NULL, hence the test of msg.
  if (msg != 0 && msg == g_dropTab) {
    const int sourceBar = LOWORD(wParam);
    const int sourceTab = HIWORD(wParam);
    TraceMsg("[%p] Dest tab: source sidebar id = %d, sel tab %d", static_cast<void*>(this),
             sourceBar, sourceTab);
    const int target = TabAtPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    if (sourceBar != sideBarId_ && g_MainFrame) {
      CSideBarSet& set = g_MainFrame->GetSideBarSet();
      set.MoveTab(set.GetBar(sourceBar), sourceTab, set.GetBar(sideBarId_), target);
    }
    TraceMsg("Dropped on tab %d", target);
    // A nonzero answer ends the sender's climb through the parents, even when the drop changed
    // nothing.
    return 1;
  }
  if (msg != 0 && msg == g_csHelp) {
    TraceMsg("SBCtrl help");
    if (HWND bar = GetParent()) ::SendMessage(bar, g_csHelp, 0, 0);
    return 1;
  }
  if (msg == WM_SIZE) {
    // The base class goes first, so the handler sees the strip already laid out at its new size.
    const LRESULT result = CTabCtrl::WindowProc(msg, wParam, lParam);
    if (onSize_) onSize_();
    return result;
  }
  switch (msg) {
    case WM_LBUTTONDOWN: {
      TraceMsg("CSideBarTabCtrl::OnLButtonDown");
      // The base class selects the pressed tab first; GetCurSel at the release is therefore the
      // dragged tab. The capture then brings the release here even when the mouse is over another
      // window.
      const LRESULT result = CTabCtrl::WindowProc(msg, wParam, lParam);
      ::SetCapture(m_hWnd);
      dragging_ = true;
      return result;
    }
    case WM_MOUSEMOVE: {
      const LRESULT result = CTabCtrl::WindowProc(msg, wParam, lParam);
      if (dragging_ && (wParam & MK_LBUTTON))
        if (HCURSOR cursor = TabDragCursor()) SetCursor(cursor);
      return result;
    }
    case WM_LBUTTONUP: {
      TraceMsg("CSideBarTabCtrl::OnLButtonUp");
      const LRESULT result = CTabCtrl::WindowProc(msg, wParam, lParam);
      const bool wasDragging = dragging_;
      dragging_ = false;
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      if (!wasDragging) return result;
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::ClientToScreen(m_hWnd, &at);
      HWND under = WindowFromPoint(at);
      if (under == m_hWnd) {
        TraceMsg("Moving a tab sideways");
        return result;
      }
      if (!under) return result;
      // Tab 2 of bar 1 travels as 0x00020001.
      const WPARAM which = (static_cast<WPARAM>(GetCurSel() & 0xFFFF) << 16) |
                           static_cast<WPARAM>(sideBarId_ & 0xFFFF);
      // The drop goes to the window under the mouse, then up its parents
      // until a strip takes it: a drop on a pane reaches its strip.
      for (HWND target = under; target; target = ::GetParent(target)) {
        POINT local = at;
        ::ScreenToClient(target, &local);
        TraceMsg("[%p] Sending WM_DROP_TAB to another tab control: id %d, tab %d",
                 static_cast<void*>(this), sideBarId_, GetCurSel());
        // The masks keep negative coordinates: -5 travels as 0xFFFB and GET_X_LPARAM reads it back
        // as -5.
        const LPARAM point = static_cast<LPARAM>((static_cast<DWORD>(local.y & 0xFFFF) << 16) |
                                                 static_cast<DWORD>(local.x & 0xFFFF));
        if (::SendMessage(target, DropTabMessage(), which, point)) break;
      }
      return result;
    }
    case WM_NOTIFY:
      return CTabCtrl::WindowProc(msg, wParam, lParam);
    default:
      return CTabCtrl::WindowProc(msg, wParam, lParam);
  }
}
