/*
 * Converts a bar's place to and from a CControlBarInfo record and tracks its visibility while a
 * show or hide is delayed. DelayShow notes the wanted state, IsVisible reports it at once, and
 * CommitDelayedShow carries it over to the window. The pointers dockBar_ and dockSite_ lead back
 * to the bar's holders, which the destructor tells to let go of it.
 */
#include "platform/framework/ControlBar.h"

#include "platform/framework/ControlBarInfo.h"
#include "platform/framework/DockBar.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

CControlBar::~CControlBar() {
  // Both holders must drop the bar here, or they would keep a pointer to a destroyed object.
  if (dockBar_) dockBar_->RemoveControlBar(this);
  dockBar_ = nullptr;
  if (dockSite_) dockSite_->RemoveControlBar(this);
  dockSite_ = nullptr;
}

SIZE CControlBar::CalcFixedLayout(bool stretch, bool horizontal) {
  (void)stretch;
  (void)horizontal;
  RECT r = GetClientRect();
  return SIZE{r.right - r.left, r.bottom - r.top};
}

bool CControlBar::IsFloating() const {
  // Inside a dock bar, that dock bar decides; the CBRS_FLOATING bit counts only without one.
  if (dockBar_) return dockBar_->IsFloatingDockBar();
  return (barStyle_ & CBRS_FLOATING) != 0;
}

bool CControlBar::IsVisible() const {
  if (delayedShow_ == 1) return true;
  if (delayedShow_ == 2) return false;
  if (!m_hWnd) return false;
  return (GetStyle() & WS_VISIBLE) != 0;
}

void CControlBar::DelayShow(bool show) {
  delayedShow_ = show ? 1 : 2;
  const bool now = m_hWnd && (GetStyle() & WS_VISIBLE) != 0;
  // Asking for the state the window already has cancels a waiting change: on a shown bar, a hide
  // followed by a show leaves nothing to commit. A bar without a window counts as hidden.
  if (now == show) delayedShow_ = 0;
}

bool CControlBar::CommitDelayedShow() {
  if (!delayedShow_) return false;
  const bool show = delayedShow_ == 1;
  // Cleared before the window check, so a request on a bar without a window is dropped, not kept.
  delayedShow_ = 0;
  if (!m_hWnd) return false;
  const bool now = (GetStyle() & WS_VISIBLE) != 0;
  if (now == show) return false;
  ::ShowWindow(m_hWnd, show ? SW_SHOWNOACTIVATE : SW_HIDE);
  return true;
}

void CControlBar::GetBarInfo(CControlBarInfo* info) const {
  if (!info) return;
  info->m_pBar = const_cast<CControlBar*>(this);
  info->m_nBarID = static_cast<UINT>(GetDlgCtrlID());
  info->m_bVisible = IsVisible();
  // Only the dock bar of a floating frame is a floating record.
  info->m_bFloating = false;
  info->m_bHorz = IsHorizontal();
  info->m_bDockBar = false;
  info->m_pointPos = dockPos_;
  // A shown, docked bar reports where it really sits; otherwise the wanted position set above
  // stands.
  if (m_hWnd && dockBar_ && (GetStyle() & WS_VISIBLE)) {
    const RECT r = GetRectInParent();
    info->m_pointPos = POINT{r.left, r.top};
  }
  info->m_nMRUWidth = mruWidth_;
  info->m_bDocking = dockStyle_ != 0;
  info->m_uMRUDockID = mruDockId_;
  info->m_rectMRUDockPos = mruDockPos_;
  info->m_dwMRUFloatStyle = mruFloatStyle_;
  info->m_ptMRUFloatPos = mruFloatPos_;
  info->m_arrBarID.clear();
}

void CControlBar::SetBarInfo(const CControlBarInfo* info, CFrameWnd* frame) {
  if (!info) return;
  // Replaces only the alignment bits. The side comes from the dock bar holding the bar now, so the
  // bar should be in place before this call. A horizontal bar with style 0x8010 and no dock bar
  // ends as 0x2010, aligned to the top.
  DWORD style = barStyle_ & ~CBRS_ALIGN_ANY;
  if (info->m_bHorz)
    style |= dockBar_ && dockBar_->GetDlgCtrlID() == static_cast<int>(AFX_IDW_DOCKBAR_BOTTOM)
                 ? CBRS_ALIGN_BOTTOM
                 : CBRS_ALIGN_TOP;
  else
    style |= dockBar_ && dockBar_->GetDlgCtrlID() == static_cast<int>(AFX_IDW_DOCKBAR_RIGHT)
                 ? CBRS_ALIGN_RIGHT
                 : CBRS_ALIGN_LEFT;
  barStyle_ = style;
  // A negative coordinate leaves the earlier position in force.
  if (info->m_pointPos.x >= 0 && info->m_pointPos.y >= 0) dockPos_ = info->m_pointPos;
  mruWidth_ = info->m_nMRUWidth;
  // A record of a bar that may not dock leaves the remembered places alone.
  if (info->m_bDocking) {
    mruDockId_ = info->m_uMRUDockID;
    mruDockPos_ = info->m_rectMRUDockPos;
    mruFloatStyle_ = info->m_dwMRUFloatStyle;
    mruFloatPos_ = info->m_ptMRUFloatPos;
  }
  if (frame)
    frame->ShowControlBar(this, info->m_bVisible, true);
  else
    DelayShow(info->m_bVisible);
}
