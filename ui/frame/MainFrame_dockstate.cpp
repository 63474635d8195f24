// CMainFrame: the bar arrangement collected from the bars, applied to them,
// and kept under a state name between runs.
#include <algorithm>

#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "platform/framework/DockBar.h"
#include "platform/framework/MiniDockFrameWnd.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/frame/DockState2.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SideBar.h"
#include "ui/toolbars/HCToolbarSet.h"
#include "ui/toolbars/ToolBar2.h"

namespace {

// A side bar pinned when the program ended comes back hidden, docked on
// its side: it goes into that side's auto-hide strip again.
void RestorePinnedBars(CMainFrame& frame) {
  for (CControlBar* bar : std::vector<CControlBar*>(frame.GetControlBars())) {
    auto* side = dynamic_cast<CSideBar*>(bar);
    if (!side || side->IsPinned() || !side->WasPinned()) continue;
    frame.OnAutoHideBar(side);
    // A bar that could not go (floating, or docked nowhere) is no longer
    // pinned.
    if (!side->IsPinned()) side->StorePinned(false);
  }
}

}  // namespace

void CMainFrame::GetDockState2(CDockState2& state) const {
  state.Clear();
  for (CControlBar* bar : GetControlBars()) {
    if (!bar || !bar->GetSafeHwnd()) continue;
    CControlBarInfo info;
    bar->GetBarInfo(&info);
    if (info.m_nBarID == 0) continue;
    state.m_arrBarInfo.push_back(std::move(info));
  }
}

void CMainFrame::SetDockState2(CDockState2& state) {
  DestroyEmptyFloatingFrames();
  std::vector<CMiniDockFrameWnd*> made;
  for (CControlBarInfo& info : state.m_arrBarInfo) {
    info.m_pBar = nullptr;
    if (info.m_bFloating) {
      CMiniDockFrameWnd* frame =
          CreateFloatingFrame(info.m_pointPos, info.m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
      if (!frame) continue;
      ::SetWindowPos(frame->GetSafeHwnd(), nullptr, info.m_pointPos.x, info.m_pointPos.y, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
      info.m_pBar = frame->GetDockBar();
      made.push_back(frame);
    } else {
      info.m_pBar = GetControlBar(info.m_nBarID);
    }
    if (info.m_pBar) info.m_pBar->SetMRUWidth(info.m_nMRUWidth);
  }
  for (CControlBarInfo& info : state.m_arrBarInfo)
    if (info.m_pBar) info.m_pBar->SetBarInfo(&info, this);
  // A floating frame whose bars are gone goes; the others show with a
  // visible bar.
  DestroyEmptyFloatingFrames();
  RecalcLayout();
  for (const auto& frame : GetFloatingFrames()) frame->RecalcLayout();
  DelayRecalcLayout();
}

int CMainFrame::LoadBarState(const char* name) {
  CDockState2 state;
  int count = 0;
  try {
    count = state.LoadState(name, this);
  } catch (const CDockStateError& error) {
    AppendToLog("restoretoolbars.log",
                FormatTemp("The saved bar arrangement \"%s\" cannot be read (%s): the default "
                           "arrangement is restored",
                           name ? name : "", error.what()));
    DockDefaultBars();
    return 0;
  }
  if (count > 0) {
    SetDockState2(state);
    RestorePinnedBars(*this);
  }
  return count;
}

void CMainFrame::SaveBarState(bool hide) {
  // The custom toolbar groups are saved with the custom toolbars.
  SaveGroupToolbarState();
  CDockState2 state;
  GetDockState2(state);
  if (hide) {
    for (const auto& bar : GetBars())
      if (bar && bar->GetSafeHwnd()) ::ShowWindow(bar->GetSafeHwnd(), SW_HIDE);
    for (const auto& frame : GetFloatingFrames())
      if (frame->GetSafeHwnd()) ::ShowWindow(frame->GetSafeHwnd(), SW_HIDE);
    if (GetSafeHwnd()) ::UpdateWindow(GetSafeHwnd());
  }
  state.SaveState("Toolbars");
}
