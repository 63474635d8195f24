// The high-colour fly-out of an icon group: its size as a column or a
// row, kept above the bottom of the work area, its icons in the group's
// stored order, and a press that sends the icon's command once.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/framework/Wnd.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/CommandRecorder.h"
#include "ui/toolbox/HCFlyoutWnd.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/HCToolBarSorter.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace {

TEST(HCFlyoutWndTest, AColumnFitsTheWidestLabelAndStaysAboveTheWorkAreasBottom) {
  // Three 30-pixel icons, labels 40, 60 and 50 pixels wide (plus 8 each).
  SIZE column = CHCFlyoutWnd::WindowSize(3, 30, 30, 60 + 8, true);
  EXPECT_EQ(column.cx, 116);
  EXPECT_EQ(column.cy, 108);
  SIZE row = CHCFlyoutWnd::WindowSize(3, 30, 30, 68, false);
  EXPECT_EQ(row.cx, 108);
  EXPECT_EQ(row.cy, 40);
  const RECT low = CHCFlyoutWnd::KeepAboveBottom(RECT{10, 700, 126, 808}, 768);
  EXPECT_EQ(low.bottom, 766);
  EXPECT_EQ(low.top, 658);
  const RECT high = CHCFlyoutWnd::KeepAboveBottom(RECT{10, 100, 126, 208}, 768);
  EXPECT_EQ(high.top, 100);
}

TEST(HCFlyoutWndTest, TheGroupsIconsInTheirStoredOrderAndAPressSendsOne) {
  CSimpleSettingsStore store;
  CSettingsStore2* saved = CurrentSettingsStore;
  CurrentSettingsStore = &store;
  ToolboxConfig& config = CurrentToolboxConfig();
  config = ToolboxConfig{};
  config.name = "Flyouts";
  for (int id : {31, 32, 33}) config.AppendIcon(ToolboxIcon(id, "Trio;Other"));
  config.AppendIcon(ToolboxIcon(40, "Alone"));
  TheHCIcons().Clear();
  for (int id : {31, 32, 33, 40})
    TheHCIcons().AddIcon(static_cast<unsigned>(id), 24, 24,
                         std::vector<std::uint8_t>(24 * 24 * 4, 90));
  // The stored order puts 33 first.
  {
    CHCToolBarSorter sorter;
    std::vector<HCIcon*> order{TheHCIcons().FindById(33), TheHCIcons().FindById(31),
                               TheHCIcons().FindById(32)};
    ASSERT_TRUE(sorter.SaveOrder("Trio", order));
  }
  CommandRecorder recorder;
  {
    CHCFlyoutWnd flyout(0);
    flyout.SetCommandWindow(recorder.GetSafeHwnd());
    ASSERT_TRUE(flyout.Create(nullptr, "Trio", 100, 100, WS_VISIBLE, ""));
    ASSERT_EQ(flyout.GetIconCount(), 3);
    EXPECT_EQ(flyout.GetIcon(0).id, 33u);
    EXPECT_EQ(flyout.GetIcon(1).id, 31u);
    // A column: each icon 3 pixels below the last, from (4, 4).
    EXPECT_EQ(flyout.GetIcon(1).GetY(), 4 + 27);
    EXPECT_EQ(flyout.GetIcon(1).GetX(), 4);
    EXPECT_EQ(flyout.GetItemAt(6, 4 + 27 + 3), 1);
    EXPECT_EQ(flyout.GetItemAt(6, 200), -1);
    flyout.SetCommandState(31, HCIcon::kDisabled);
    EXPECT_EQ(flyout.GetCommandState(31), HCIcon::kDisabled);
    ::SendMessage(flyout.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(6, 4 + 54 + 3));
    EXPECT_EQ(recorder.commands, (std::vector<int>{32}));
    // The release of that press (which a command's dialog may deliver to
    // the fly-out while it runs) sends nothing more.
    ::SendMessage(flyout.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(6, 4 + 54 + 3));
    EXPECT_EQ(recorder.commands, (std::vector<int>{32}));
  }
  std::filesystem::remove(config.GetSortPath("Trio"));
  TheHCIcons().Clear();
  config = ToolboxConfig{};
  CurrentSettingsStore = saved;
}

}  // namespace
