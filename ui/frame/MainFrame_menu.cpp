// CMainFrame: the check marks of the frame's bars in the main menu, the
// last of the layout editor's menu rules: each bar's show command is
// checked while its bar is visible, "Show Side Bar" while a side bar is,
// "Show Main Toolbox" while the toolbox is.
#include "editor/CommandStates.h"
#include "editor/MenuUpdate.h"
#include "platform/windows/WindowPosition.h"
#include "ui/controls/ColorPaletteCtrl.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SideBar.h"
#include "ui/frame/SideBarSet.h"
#include "ui/propbars/colour/ColorPropBar.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbox/MainToolboxWndBase.h"

void CMainFrame::UpdateBarMenuStates(CCommandStates& states) const {
  for (UINT id = kFirstToolbarCommand; id <= kLastToolbarCommand; ++id) {
    CToolBar2* bar = FindPropBarByCommand(static_cast<int>(id));
    if (!bar) continue;
    states.Check(id, bar->GetSafeHwnd() && ::IsWindowVisible(bar->GetSafeHwnd()));
  }
  bool sideBarShown = false;
  for (int i = 0; i < sideBars_->GetCount(); ++i)
    if (sideBars_->GetBar(i) && sideBars_->GetBar(i)->IsVisible()) sideBarShown = true;
  states.Check(kCmdShowSideBar, sideBarShown);
  for (int kind = 0; kind < 2; ++kind) {
    CColorPaletteCtrl* palette = GetColorPaletteBar(kind);
    if (palette)
      states.Check(CColorPaletteCtrl::kFirstId + static_cast<UINT>(kind),
                   palette->GetSafeHwnd() && ::IsWindowVisible(palette->GetSafeHwnd()));
  }
  if (const CColorPropBar* bar = GetColorPropBar())
    states.Check(static_cast<UINT>(CColorPropBar::kShowCommand), bar->IsJobPaletteShown());
  states.Check(kCmdShowMainToolbox,
               toolbox_ && toolbox_->GetSafeHwnd() && ::IsWindowVisible(toolbox_->GetSafeHwnd()));
}

void CMainFrame::InstallMenuBarRule(bool install) {
  if (install)
    SetMenuBarStateRule([this](CCommandStates& states) { UpdateBarMenuStates(states); });
  else
    SetMenuBarStateRule(nullptr);
}
