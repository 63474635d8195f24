// CMainFrame: the check marks of the frame's bars in the main menu, the
// last of the layout editor's menu rules: each bar's show command is
// checked while its bar is visible, "Show Side Bar" while a side bar is,
// "Show Main Toolbox" while the toolbox is; the icon sets (enabled for
// each set found, the current one checked in the high-colour icon mode)
// and the custom toolbar groups (enabled for each group with icons,
// checked while its bar shows; Attach and Float while there is a current
// bar). Pop-ups of diagnostic commands named "Test" are dropped outside
// the developer mode.
#include <algorithm>
#include <string>

#include "core/DeveloperMode.h"
#include "core/logs/Trace.h"
#include "editor/CommandStates.h"
#include "editor/MenuUpdate.h"
#include "platform/windows/Menus.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "ui/controls/ColorPaletteCtrl.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SideBar.h"
#include "ui/frame/SideBarSet.h"
#include "ui/propbars/colour/ColorPropBar.h"
#include "ui/toolbars/HCToolbar.h"
#include "ui/toolbars/HCToolbarSet.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbox/MainToolboxWndBase.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace {

constexpr UINT kFirstIconSetItem = 9300;
constexpr UINT kLastIconSetItem = 9349;
constexpr UINT kLastGroupItem = 9549;

void UpdateIconSetStates(const std::vector<std::string>& sets, CCommandStates& states) {
  TraceMsg("\nupdate toolbox config");
  const ToolboxConfig& config = CurrentToolboxConfig();
  for (UINT id = kFirstIconSetItem; id <= kLastIconSetItem; ++id) {
    const std::size_t i = id - kFirstIconSetItem;
    if (i >= sets.size()) {
      states.Grey(id);
      continue;
    }
    TraceMsg("%d, %s == %s?", static_cast<int>(id), config.name.c_str(), sets[i].c_str());
    states.Enable(id, true);
    states.Check(id, Globals.HCIconMode != 0 && config.name == sets[i]);
  }
  TraceMsg("\n");
}

void UpdateGroupStates(CCommandStates& states) {
  const std::vector<std::string> groups = OfferedGroupNames();
  for (UINT id = kCmdFirstGroupToolbar; id <= kLastGroupItem; ++id) {
    const std::size_t i = id - kCmdFirstGroupToolbar;
    if (i >= groups.size()) {
      states.Grey(id);
      continue;
    }
    const CHCToolbar* bar = FindGroupToolbar(groups[i]);
    states.Enable(id, true);
    states.Check(id, bar && bar->GetSafeHwnd() && ::IsWindowVisible(bar->GetSafeHwnd()));
  }
  const bool current = CurrentGroupToolbar() != nullptr;
  states.Enable(kCmdAttachToToolbox, current);
  states.Enable(kCmdFloatToolbar, current);
}

}  // namespace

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
  UpdateIconSetStates(iconSets_, states);
  UpdateGroupStates(states);
}

void CMainFrame::DropTestMenus(HMENU menu) {
  if (!menu || IsDeveloperMode()) return;
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
    HMENU sub = GetSubMenu(menu, i);
    if (!sub) continue;
    std::string title = GetMenuText(menu, static_cast<UINT>(i), MF_BYPOSITION);
    title.erase(std::remove(title.begin(), title.end(), '&'), title.end());
    if (title == "Test" || title == "Debug")
      DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
    else
      DropTestMenus(sub);
  }
}

void CMainFrame::InstallMenuBarRule(bool install) {
  if (install)
    SetMenuBarStateRule([this](CCommandStates& states) { UpdateBarMenuStates(states); });
  else
    SetMenuBarStateRule(nullptr);
}
