// The automatic arrangement of the toolbar rows at the top and the bottom
// of the frame (CMainFrame::DumpControlBars).
#include <algorithm>
#include <string>
#include <vector>

#include "core/logs/Trace.h"
#include "platform/framework/ControlBarInfo.h"
#include "platform/framework/DockBar.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/PropBar.h"

namespace {

struct RowBar {
  int x = 0;
  int y = 0;
  CControlBar* bar = nullptr;
};

RECT WindowRectOf(CControlBar* bar) {
  RECT r{};
  ::GetWindowRect(bar->GetSafeHwnd(), &r);
  return r;
}

// Docks the bar on the dock bar at the reference's left + 20 and top + 5
// (so it lands after the reference in the reference's row) and answers the
// bar's new window rectangle.
RECT DockAfter(CFrameWnd& frame, CControlBar* bar, UINT dockBarId, const RECT& reference) {
  const RECT now = WindowRectOf(bar);
  RECT at{reference.left + 20, reference.top + 5, 0, 0};
  at.right = at.left + (now.right - now.left);
  at.bottom = at.top + (now.bottom - now.top);
  frame.DockControlBar(bar, dockBarId, &at);
  frame.RecalcLayout();
  return WindowRectOf(bar);
}

}  // namespace

UINT CMainFrame::GetIsHCToolBarMessage() {
  static const UINT message = RegisterWindowMessage("WM_IS_HCTOOLBAR");
  return message;
}

int CMainFrame::DumpControlBars() {
  TraceMsg("[@ControlBars] ");
  std::vector<RowBar> firstRow;
  std::vector<RowBar> lowerRows;
  std::vector<RowBar> bottom;
  // The list is copied: docking changes no membership, but stays safe.
  const std::vector<CControlBar*> bars = GetControlBars();
  for (CControlBar* bar : bars) {
    if (!bar || !bar->GetSafeHwnd()) continue;
    CControlBarInfo info;
    bar->GetBarInfo(&info);
    const DWORD style = bar->GetBarStyle();
    HWND hwnd = bar->GetSafeHwnd();
    const LRESULT propBar = ::SendMessage(hwnd, CPropBar::GetIsPropBarMessage(), 0, 0);
    const LRESULT highColour = ::SendMessage(hwnd, GetIsHCToolBarMessage(), 0, 0);
    const bool floating = bar->IsFloating();
    if (!info.m_bVisible || floating || !highColour) continue;
    CDockBar* dock = bar->GetDockBar();
    const bool docked = dock != nullptr;
    const bool top = (style & CBRS_ALIGN_TOP) != 0;
    const bool bot = (style & CBRS_ALIGN_BOTTOM) != 0;
    char text[64] = "";
    ::GetWindowText(hwnd, text, sizeof text);
    TraceMsg(
        "[@ControlBars] : %-20.20s  Vi %2d  Fl %2d  Db %2d  TL %4d,%4d  DC %2d  Top %d  Bot %d  "
        "PB %d  HCT %d",
        text, info.m_bVisible ? 1 : 0, floating ? 1 : 0, docked ? 1 : 0,
        static_cast<int>(info.m_pointPos.x), static_cast<int>(info.m_pointPos.y),
        info.m_bDocking ? 1 : 0, top ? 1 : 0, bot ? 1 : 0, static_cast<int>(propBar),
        static_cast<int>(highColour));
    if (!docked) continue;
    const RowBar row{static_cast<int>(info.m_pointPos.x), static_cast<int>(info.m_pointPos.y), bar};
    const int dockId = dock->GetDlgCtrlID();
    if (dockId == static_cast<int>(AFX_IDW_DOCKBAR_TOP))
      (row.y <= 0 ? firstRow : lowerRows).push_back(row);
    else if (dockId == static_cast<int>(AFX_IDW_DOCKBAR_BOTTOM))
      bottom.push_back(row);
  }

  int moved = 0;
  auto byX = [](const RowBar& a, const RowBar& b) { return a.x < b.x; };
  // Top: the lower rows join the first row one after another.
  std::stable_sort(firstRow.begin(), firstRow.end(), byX);
  if (!firstRow.empty()) {
    RECT reference = WindowRectOf(firstRow.back().bar);
    for (const RowBar& row : lowerRows) {
      char text[64] = "";
      ::GetWindowText(row.bar->GetSafeHwnd(), text, sizeof text);
      TraceMsg("[@ControlBars] %s is at %d,%d,", text, row.x, row.y);
      if (row.y > 0) {
        reference = DockAfter(*this, row.bar, AFX_IDW_DOCKBAR_TOP, reference);
        ++moved;
      }
    }
  }
  // Bottom: the row with the smallest y is the bottom row; the others join
  // it.
  if (!bottom.empty()) {
    std::stable_sort(bottom.begin(), bottom.end(),
                     [](const RowBar& a, const RowBar& b) { return a.y < b.y; });
    const int rowY = bottom.front().y;
    std::vector<RowBar> row;
    std::vector<RowBar> others;
    for (const RowBar& b : bottom) (b.y == rowY ? row : others).push_back(b);
    std::stable_sort(row.begin(), row.end(), byX);
    RECT reference = WindowRectOf(row.back().bar);
    for (const RowBar& b : others) {
      char text[64] = "";
      ::GetWindowText(b.bar->GetSafeHwnd(), text, sizeof text);
      TraceMsg("[@ControlBars] %s is at %d,%d,", text, b.x, b.y);
      if (b.y > 0) {
        reference = DockAfter(*this, b.bar, AFX_IDW_DOCKBAR_BOTTOM, reference);
        ++moved;
      }
    }
  }
  return moved;
}
