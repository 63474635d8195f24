/*
 * Places a pin button beside the kit's hide button in a docking bar's gripper band and keeps the
 * bar's pinned flag between runs. CalcClientArea sets the origins of both buttons, and the caption
 * band and the hit test work from them, so it has to run before either. A release on the pin moves
 * nothing by itself: it posts a message to the frame with the bar in lParam. The pin's look
 * follows the idle command update, not mouse messages.
 */
#include "ui/frame/PinDockBar.h"

#include "platform/framework/FrameWnd.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/AppProfile.h"
#include "ui/frame/MainFrame.h"

void CPinDockBar::CalcClientArea(RECT* rect, UINT dockBarId) {
  // The kit's edges only: the gripper is taken here, with both buttons.
  CSizingControlBar::CalcClientArea(rect, dockBarId);
  if (!rect || !HasGripper()) return;
  const bool horizontal = IsHorizontalDock(dockBarId);
  if (horizontal) {
    rect->left += gripper_;
    hide_.origin = POINT{rect->left - 13, rect->top};
    if (dockBarId != 0) pin_.origin = POINT{rect->left - 12, rect->bottom - 13};
    return;
  }
  // A bar on a side keeps its band along its bottom edge, so that its tabs
  // stay at its top.
  rect->bottom -= gripper_;
  hide_.origin = POINT{rect->right - 12, rect->bottom + 2};
  if (dockBarId != 0) pin_.origin = POINT{rect->left, rect->bottom + 2};
}

RECT CPinDockBar::GetCaptionBand(const RECT& client) const {
  const bool docked = GetDockBarId() != 0;
  RECT band{};
  // The band ends short of the buttons at its two ends. On a side, with client.bottom 300, it is
  // set to 301..312 and then widened to 300..313, and a docked bar keeps 16 pixels free on the
  // left for the pin.
  if (IsHorizontalDock(GetDockBarId())) {
    band.left = client.left - gripper_ - 1;
    band.right = band.left + 11;
    band.top = hide_.origin.y + CSCBButton::kSize + 3;
    band.bottom = client.bottom - (docked ? 15 : 0);
    --band.left;
    ++band.right;
  } else {
    band.top = client.bottom + 1;
    band.bottom = band.top + 11;
    band.right = hide_.origin.x - 3;
    band.left = client.left + (docked ? 16 : 0);
    --band.top;
    ++band.bottom;
  }
  return band;
}

void CPinDockBar::PaintCaption(HDC dc, const RECT& client) {
  CSizingControlBarCF::PaintCaption(dc, client);
  if (HasGripper()) pin_.Paint(dc, CSCBButton::kGlyphPin);
}

LRESULT CPinDockBar::OnNcHitTest(POINT screen) {
  const LRESULT hit = CSizingControlBarCF::OnNcHitTest(screen);
  // The kit's own answer wins, so sizing edges and the hide button are never taken for the pin.
  if (hit != HTCLIENT) return hit;
  POINT p = screen;
  ::ScreenToClient(m_hWnd, &p);
  return pin_.Contains(p) ? HTOBJECT : HTCLIENT;
}

// Posted, not sent, so this release is finished before the frame acts on the bar.
void CPinDockBar::OnNcLButtonUp(LRESULT hit, POINT screen) {
  if (hit == HTOBJECT && GetDockBarId() != 0)
    if (CFrameWnd* frame = GetDockSite(); frame && frame->GetSafeHwnd())
      ::PostMessage(frame->GetSafeHwnd(), kMsgFrameAutoHideBar, 0, reinterpret_cast<LPARAM>(this));
  CSizingControlBarCF::OnNcLButtonUp(hit, screen);
}

void CPinDockBar::OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) {
  CSizingControlBarCF::OnUpdateCmdUI(target, disableIfNoHandler);
  if (!HasGripper() || !m_hWnd) return;
  POINT cursor{};
  ::GetCursorPos(&cursor);
  const bool over = OnNcHitTest(cursor) == HTOBJECT;
  const bool down = (::GetKeyState(VK_LBUTTON) & 0x8000) != 0;
  const bool pushed = over && down;
  const bool raised = over && !down;
  // The update runs again and again; without this test each run would repaint the whole bar.
  if (pushed == pin_.pushed && raised == pin_.raised) return;
  pin_.pushed = pushed;
  pin_.raised = raised;
  ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CPinDockBar::WasPinned() const {
  return !name_.empty() && AppGetProfileInt("Settings", (name_ + "-pinned").c_str(), 0) != 0;
}

void CPinDockBar::StorePinned(bool pinned) const {
  if (!name_.empty()) AppWriteProfileInt("Settings", (name_ + "-pinned").c_str(), pinned ? 1 : 0);
}
