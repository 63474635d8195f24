// The high-colour toolbar of an icon group: its buttons in the stored
// order, Alt-drops and the sort file, an icon added later, a reset of the
// sorting, the column layout, the command a press sends, and the group
// bar the toolbar set makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/CommandRecorder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestParentWindow.h"
#include "tests/support/TestPaths.h"
#include "ui/toolbars/HCToolbar.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/HCToolBarSorter.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace {

// Gives each test group G with icons 11 to 14 and a parent window for the bar. The toolbox
// configuration, the icon table and the sort file outlive a test, so they are reset both before
// and after it.
class HCToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    ToolboxConfig& config = CurrentToolboxConfig();
    config = ToolboxConfig{};
    config.name = "Bars";
    for (int id : {11, 12, 13, 14}) config.AppendIcon(ToolboxIcon(id, "G"));
    // Belongs to two other groups, one of whose names begins with G. The orders expected below
    // hold only if group names are compared whole.
    config.AppendIcon(ToolboxIcon(20, "Other;G2"));
    TheHCIcons().Clear();
    for (int id : {11, 12, 13, 14, 20}) AddIcon(id);
    // A file left by an earlier run would replace the table's order that the tests start from.
    std::filesystem::remove(SortFile());
    parent_ = MakeTestParentWindow();
  }
  // The bar goes before the parent window it was created in, and the sort file before the
  // configuration is cleared, because SortFile() asks the configuration for the path.
  void TearDown() override {
    bar_.reset();
    DestroyWindow(parent_);
    TheHCIcons().Clear();
    std::filesystem::remove(SortFile());
    CurrentToolboxConfig() = ToolboxConfig{};
    CurrentSettingsStore = saved_;
  }
  // Registers the picture only: 24 x 24 pixels of four bytes, all 200. To appear in a bar an icon
  // also needs its entry in the toolbox configuration.
  static void AddIcon(int id) {
    TheHCIcons().AddIcon(static_cast<unsigned>(id), 24, 24,
                         std::vector<std::uint8_t>(24 * 24 * 4, 200));
  }
  static std::string SortFile() { return CurrentToolboxConfig().GetSortPath("G"); }
  // Also used to replace a bar: the assignment destroys the old one before Create() runs, so the
  // id 33500 is free again. Commands go to the recorder instead of the parent.
  void MakeBar() {
    bar_ = std::make_unique<CHCToolbar>();
    ASSERT_TRUE(bar_->Create(parent_, WS_VISIBLE, "G", 33500));
    bar_->SetCommandWindow(recorder_.GetSafeHwnd());
  }
  // The icon ids from the first button to the last, which is how the tests see the effect of a
  // sorting.
  std::vector<int> Order() const {
    std::vector<int> ids;
    for (int i = 0; i < bar_->GetButtonCount(); ++i) ids.push_back(bar_->GetButton(i).id);
    return ids;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  HWND parent_ = nullptr;
  std::unique_ptr<CHCToolbar> bar_;
  // Declared after the bar and so destroyed before it, which is harmless because TearDown has
  // already reset the bar.
  CommandRecorder recorder_;
};

TEST_F(HCToolbarTest, AltDropsReorderThroughTheSortFileOrLeaveItAlone) {
  // Source and target are button positions, with -1 for a drop beyond the last. The buttons start
  // with the ordinals 1 to 4. Moving position 2 to 0 gives 13 the ordinal 0.5, ahead of 11 at 1;
  // moving position 3 to 1 gives 14 the mean of 1 and 2, so 1.5 puts it between 11 and 12.
  struct Case {
    int source, target;
    std::vector<int> order;
    bool written;
  } cases[] = {
      {1, 1, {11, 12, 13, 14}, false},   // onto itself
      {1, 2, {11, 12, 13, 14}, false},   // onto the next one
      {3, -1, {11, 12, 13, 14}, false},  // beyond the last
      {2, 0, {13, 11, 12, 14}, true},    // before the first: half its ordinal
      {3, 1, {11, 14, 12, 13}, true},    // between two: their mean
  };
  for (const Case& c : cases) {
    // Each case has to start from the table's order, not from what the case before it wrote.
    std::filesystem::remove(SortFile());
    MakeBar();
    ASSERT_EQ(Order(), (std::vector<int>{11, 12, 13, 14}));
    bar_->DropButton(c.source, c.target);
    EXPECT_EQ(Order(), c.order) << c.source << " -> " << c.target;
    // A drop that changes nothing must not leave a file either.
    EXPECT_EQ(std::filesystem::exists(SortFile()), c.written) << c.source << " -> " << c.target;
    if (c.written) {
      // The new order numbered 1, 2, 3 ... and read back by a new bar.
      CHCToolBarSorter sorter;
      ASSERT_TRUE(sorter.LoadFor("G", {}));
      ASSERT_EQ(sorter.Count(), 4u);
      EXPECT_EQ(sorter[0].id, static_cast<unsigned>(c.order[0]));
      // Shows that the ordinals were numbered afresh: after the move from 3 to 1 they would
      // otherwise be 1, 1.5, 2 and 3, and the last would not be 4.
      EXPECT_EQ(sorter[3].ordinal, 4.0f);
      MakeBar();
      EXPECT_EQ(Order(), c.order);
    }
  }
  // The stored form: version 2, the count, then id and float ordinal.
  const std::string bytes = ReadBytes(SortFile());
  // The file is the one the last case wrote. Two bytes of version, four of count and four records
  // of eight make 38, so the first id starts at byte 6 and is 11. The checks look at the low byte
  // of each number.
  ASSERT_EQ(bytes.size(), 2u + 4u + 4u * 8u);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[2], 4);
  EXPECT_EQ(bytes[6], 11);
}

TEST_F(HCToolbarTest, ALaterIconComesFirstAndAResetRestoresTheTablesOrder) {
  MakeBar();
  // A drop beyond the last button is ignored even for the first one, so 14 is still at position 3
  // for the next drop.
  bar_->DropButton(0, -1);
  bar_->DropButton(3, 0);  // 14 first
  EXPECT_EQ(Order(), (std::vector<int>{14, 11, 12, 13}));
  // The icon needs both its table entry and its picture before the rebuild.
  CurrentToolboxConfig().AppendIcon(ToolboxIcon(15, "G"));
  AddIcon(15);
  bar_->Rebuild();
  // The sort file does not know 15, and such an icon goes ahead of the sorted ones.
  EXPECT_EQ(Order(), (std::vector<int>{15, 14, 11, 12, 13}));
  bar_->ResetSorting();
  EXPECT_FALSE(std::filesystem::exists(SortFile()));
  // With the file gone the table decides again, and there 15 was appended last.
  EXPECT_EQ(Order(), (std::vector<int>{11, 12, 13, 14, 15}));
}

// Buttons are 24 pixels wide and 25 apart. The gripper takes the first 14 pixels along the bar's
// direction, the left end of a row or the top of a column, while the other direction starts at 1.
TEST_F(HCToolbarTest, RowsAndColumnsLeaveRoomForTheGripper) {
  MakeBar();
  SIZE size = bar_->Layout(false);
  EXPECT_EQ(bar_->GetButton(0).x, 14);
  EXPECT_EQ(bar_->GetButton(1).x, 14 + 25);
  EXPECT_EQ(bar_->GetButton(3).y, 1);
  // The fourth button starts at 14 + 75 = 89 and ends at 113; with the 3 pixels behind it the row
  // is 116 wide. Its height is 28, and the column below has the same two numbers exchanged.
  EXPECT_EQ(size.cx, 14 + 3 * 25 + 24 + 1 + 2);
  EXPECT_EQ(size.cy, 1 + 24 + 1 + 2);
  size = bar_->Layout(true);
  EXPECT_TRUE(bar_->IsVertical());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bar_->GetButton(i).x, 1);
    EXPECT_EQ(bar_->GetButton(i).y, 14 + 25 * i);
  }
  EXPECT_EQ(size.cx, 1 + 24 + 1 + 2);
  EXPECT_EQ(size.cy, 14 + 3 * 25 + 24 + 1 + 2);
  // The point at y = 42 lies in the second button, which starts at 39; y = 5 is still in the
  // gripper and hits none.
  EXPECT_EQ(bar_->HitTestButton(5, 14 + 25 + 3), 1);
  EXPECT_EQ(bar_->HitTestButton(5, 5), -1);
  // A group without icons: 2 x 2.
  CHCToolbar empty;
  ASSERT_TRUE(empty.Create(parent_, 0, "Nothing", 33501));
  EXPECT_EQ(empty.GetBarSize().cx, 2);
  EXPECT_EQ(empty.GetBarSize().cy, 2);
}

TEST_F(HCToolbarTest, APressSendsTheCommandADisabledButtonNothing) {
  // Weld, a command with a short name, last.
  CurrentToolboxConfig().AppendIcon(ToolboxIcon(289, "G"));
  // Added before the bar is made, so that it becomes the button at position 4.
  AddIcon(289);
  MakeBar();
  // The registered message lets a sender recognise such a bar by its answer, 100.
  EXPECT_EQ(::SendMessage(bar_->GetSafeHwnd(), CHCToolbar::IsHCToolbarMessage(), 0, 0), 100);
  bar_->SetCommandState(12, HCIcon::kChecked);
  bar_->SetCommandState(13, HCIcon::kDisabled);
  // Positions 1 and 2 hold the icons 12 and 13, the checked and the disabled one.
  const RECT second = bar_->GetButton(1).GetRect();
  const RECT third = bar_->GetButton(2).GetRect();
  ::SendMessage(bar_->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                MAKELPARAM(second.left + 2, second.top + 2));
  ::SendMessage(bar_->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(second.left + 2, second.top + 2));
  ::SendMessage(bar_->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                MAKELPARAM(third.left + 2, third.top + 2));
  // The press on 13 came second and left no entry.
  EXPECT_EQ(recorder_.commands, (std::vector<int>{12}));
  // The press also took away the checked state that was set above.
  EXPECT_EQ(bar_->GetCommandState(12), 0u);

  // The pointer over a button shows its tooltip.
  const RECT weld = bar_->GetButton(4).GetRect();
  ::SendMessage(bar_->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(weld.left + 3, weld.top + 3));
  EXPECT_EQ(CurrentToolTipText(), "Weld");
  ::SendMessage(bar_->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  // The point (2, 2) is in the gripper, so leaving the buttons takes the tooltip away.
  EXPECT_EQ(CurrentToolTipText(), "");

  // The update pass writes the state words.
  CToolBarCmdUIHC ui(*bar_, 13);
  // 13 was disabled above. Enabling must clear that bit and checking must add its own, since the
  // result is compared with the checked state alone.
  ui.Enable(true);
  ui.SetCheck(1);
  EXPECT_EQ(bar_->GetCommandState(13), HCIcon::kChecked);
}

// Menu commands from 8500 on stand for the member ids in their given order, so 8501 picks the
// second, 13. It then takes the place of 11 as the icon shown for the collapsed group.
TEST_F(HCToolbarTest, AGroupMemberBecomesTheShownIconOfItsGroups) {
  MakeBar();
  CurrentToolboxConfig().CollapseGroup(11);
  bar_->SetMemberIds({11, 13});
  EXPECT_EQ(bar_->OnGroupMemberCommand(8501), 13u);
  EXPECT_TRUE(CurrentToolboxConfig().IsShown(13));
  EXPECT_FALSE(CurrentToolboxConfig().IsShown(11));
  EXPECT_EQ(bar_->OnGroupMemberCommand(8600), 0u);
  // One past the two members. Like 8600 it picks nothing, and the answer is 0.
  EXPECT_EQ(bar_->OnGroupMemberCommand(8502), 0u);
}

}  // namespace

// ---- A group detached into a toolbar of its own, in the main frame.

#include "editor/view/LayoutView.h"
#include "platform/framework/DockBar.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/HCToolbarSet.h"
#include "ui/toolbars/ToolBarImages.h"
#include "platform/windows/Menus.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/WindowPosition.h"
#include "core/files/DataFiles.h"
#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Empties the message queue, giving up after 10000 messages so that a window that keeps posting
// cannot hold the test.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// Builds a frame as a program start would, from whatever the current settings store holds. Making
// a second frame on the same store is how the tests act out a restart. The checks are EXPECTs
// because an ASSERT cannot be used in a function that returns a value.
std::unique_ptr<CMainFrame> MakeFrame() {
  auto frame = std::make_unique<CMainFrame>();
  EXPECT_TRUE(frame->LoadFrame(kMainMenuId));
  auto* view = new CLayoutView();
  EXPECT_TRUE(view->Create(frame->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
  frame->SetActiveView(view);
  // Comes before the group bars are restored, as some of them may have to dock.
  frame->EnableDocking(CBRS_ALIGN_ANY);
  // Loads the toolbox and with it the groups, which the restoring below looks up by name.
  EXPECT_EQ(frame->ConfigureToolbox(), 1);
  // As the frame's bar creation does once the arrangement is restored.
  RestoreGroupToolbars();
  frame->ActivateFrame(SW_SHOW);
  frame->RecalcLayout();
  return frame;
}

// Each test starts with empty settings of its own and the standard strips.
class GroupToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store;
    TheToolBarImages().LoadStandardStrips();
  }
  // The frames are locals of the tests and are closed by now, so what they write on closing went
  // to the test's own store.
  void TearDown() override { CurrentSettingsStore = saved_; }
  CSimpleSettingsStore store;
  CSettingsStore2* saved_ = nullptr;
};

TEST_F(GroupToolbarTest, ADetachedGroupFloatsAsAToolbarAndComesBackAfterARestart) {
  {
    // This frame closes at the end of the block, and that alone has to save the bar: the test
    // makes no call to save it.
    auto frame = MakeFrame();
    const std::vector<std::string> groups = CollectGroupNames();
    ASSERT_FALSE(groups.empty());
    // An unknown group gets no bar.
    EXPECT_EQ(MakeGroupToolbar("No such group", false, 0), nullptr);
    CHCToolbar* bar = MakeGroupToolbar(groups.front(), false, 0);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_TRUE(bar->IsVisible());
    // Group bars take their ids from 33500 upwards.
    EXPECT_GE(bar->GetDlgCtrlID(), 33500);
    EXPECT_GT(bar->GetButtonCount(), 1);
    // Asked again, the same bar.
    EXPECT_EQ(MakeGroupToolbar(groups.front(), false, 0), bar);
  }
  auto again = MakeFrame();
  CHCToolbar* back = FindGroupToolbar(CollectGroupNames().front());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->IsVisible());
  again.reset();
}

TEST_F(GroupToolbarTest, WhichBarsExistAndShowComesBackAtTheNextStart) {
  {
    auto frame = MakeFrame();
    const std::vector<std::string> offered = OfferedGroupNames();
    ASSERT_GE(offered.size(), 2u);
    // Toggling a group never shown makes its bar, floating at the frame's
    // centre.
    ASSERT_EQ(FindGroupToolbar(offered[0]), nullptr);
    // The argument is a position in the list of offered groups, not an id.
    ASSERT_TRUE(ToggleGroupBar(0));
    CHCToolbar* first = FindGroupToolbar(offered[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsFloating());
    RECT window{}, bar{};
    ::GetWindowRect(frame->GetSafeHwnd(), &window);
    ::GetWindowRect(first->GetSafeHwnd(), &bar);
    // The centres may differ by up to 40 pixels, so the test does not depend on the exact size of
    // the borders.
    EXPECT_NEAR((bar.left + bar.right) / 2, (window.left + window.right) / 2, 40);
    EXPECT_NEAR((bar.top + bar.bottom) / 2, (window.top + window.bottom) / 2, 40);
    // The second shown, then hidden again by the same item.
    ASSERT_TRUE(ToggleGroupBar(1));
    CHCToolbar* second = FindGroupToolbar(offered[1]);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsVisible());
    // Hiding keeps the bar, so the pointer is still good and the bar is still counted when the
    // state is saved.
    ASSERT_TRUE(ToggleGroupBar(1));
    EXPECT_FALSE(second->IsVisible());
    // The first position past the end is refused.
    EXPECT_FALSE(ToggleGroupBar(static_cast<int>(offered.size())));
    frame->SaveBarState(false);
    // Both bars are recorded, the hidden one with a visible value of 0. The default of -1 tells a
    // missing key from a stored 0.
    EXPECT_EQ(store.GetIntDefault("CustomToolbarCount", -1), 2);
    EXPECT_EQ(store.GetString("CustomToolbarGroupName0", ""), offered[0]);
    EXPECT_EQ(store.GetIntDefault("CustomToolbarGroupName0Visible", -1), 1);
    EXPECT_EQ(store.GetString("CustomToolbarGroupName1", ""), offered[1]);
    EXPECT_EQ(store.GetIntDefault("CustomToolbarGroupName1Visible", -1), 0);
    // View > Group Toolbars lists every group with icons, and nothing else.
    RebuildGroupToolbarMenu();
    HMENU view = GetSubMenu(frame->GetMainMenu(), kViewMenuPosition);
    HMENU groups = view ? GetSubMenu(view, kGroupToolbarMenuPosition) : nullptr;
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(GetMenuItemCount(groups), static_cast<int>(offered.size()));
    for (std::size_t i = 0; i < offered.size(); ++i) {
      // The commands are consecutive, so an item's distance from the first one is its group's
      // position in the offered list.
      EXPECT_EQ(GetMenuItemID(groups, static_cast<int>(i)), kCmdFirstGroupToolbar + i);
      EXPECT_EQ(GetMenuText(groups, static_cast<UINT>(i), MF_BYPOSITION), offered[i]);
    }
  }
  auto again = MakeFrame();
  const std::vector<std::string> offered = OfferedGroupNames();
  CHCToolbar* first = FindGroupToolbar(offered[0]);
  CHCToolbar* second = FindGroupToolbar(offered[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->IsVisible());
  // A hidden bar is made again at the start but not shown.
  EXPECT_FALSE(second->IsVisible());
  again.reset();
}

TEST_F(GroupToolbarTest, TheShownBarsOfOlderBuildsAreReadOnce) {
  // The groups are known once a frame has loaded the toolbox; that frame
  // writes the new keys when it closes, so the older build's settings are
  // a store of their own.
  std::vector<std::string> groups;
  {
    // Runs on the fixture's store and closes with the block, so nothing it writes reaches the
    // other store.
    auto probe = MakeFrame();
    groups = CollectGroupNames();
  }
  ASSERT_FALSE(groups.empty());
  CSimpleSettingsStore older;
  // Must be current before the frame is made, because the bars are restored while it is being
  // built.
  CurrentSettingsStore = &older;
  // The older form names just the groups that were shown, with no count and no visible values.
  older.SetString("HCGroupToolbars", groups.front().c_str());
  auto frame = MakeFrame();
  CHCToolbar* bar = FindGroupToolbar(groups.front());
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsVisible());
  // The new keys are there while the frame is still open, so reading the old key also writes its
  // contents in the new form.
  EXPECT_EQ(older.GetIntDefault("CustomToolbarCount", -1), 1);
  EXPECT_EQ(older.GetIntDefault("CustomToolbarGroupName0Visible", -1), 1);
  // Closed here while the store it writes to is still alive and current.
  frame.reset();
}

// A dock record read back: scaled from the screen it was saved on, and a
// floating place off every screen brought back inside the frame border.
TEST_F(GroupToolbarTest, ADockRecordIsScaledAndKeptOnScreen) {
  const RECT screen = GetVirtualScreenRect();
  const int w = screen.right - screen.left;
  const int h = screen.bottom - screen.top;
  const int border = GetSystemMetrics(SM_CXFRAME);
  const int caption = GetSystemMetrics(SM_CYSMCAPTION);
  // The place given to a bar that is off every screen. With a border of 4 and a caption of 17 it
  // would be (4, 21).
  const POINT corner{border, caption + border};
  // What is stored, the screen it was stored on and the place that should be read. With a screen
  // twice as big, 200 and 240 are halved to 100 and 120. A coordinate that is only too near an
  // edge is moved by itself: x = 1 becomes the border's width and y stays 300. The docked bar
  // keeps x = 0, which a floating one could not, as its place is not one on the screen.
  struct Case {
    const char* what;
    bool floating;
    POINT saved;
    SIZE savedScreen;  // {0, 0}: this screen
    POINT read;
  } cases[] = {
      {"on screen", true, {100, 120}, {0, 0}, {100, 120}},
      {"right of every screen", true, {w + 500, 300}, {0, 0}, corner},
      {"above and left of every screen", true, {-3000, -2000}, {0, 0}, corner},
      {"in the left border", true, {1, 300}, {0, 0}, {border, 300}},
      {"in the bottom caption", true, {100, h - 2}, {0, 0}, {100, h - border - caption}},
      {"saved on a screen twice as big", true, {200, 240}, {2 * w, 2 * h}, {100, 120}},
      {"docked, in its dock bar", false, {0, 30}, {0, 0}, {0, 30}},
  };
  for (const Case& c : cases) {
    // The section LoadBarInfo() makes from the name "Toolbars" and the index 0. Each case
    // overwrites all its values.
    const std::string section = "Toolbars-CustomBar0";
    AppWriteProfileString(section.c_str(), "GroupName", "Shapes");
    AppWriteProfileInt(section.c_str(), "BarID", 33500);
    AppWriteProfileInt(section.c_str(), "Floating", c.floating ? 1 : 0);
    AppWriteProfileInt(section.c_str(), "XPos", c.saved.x);
    AppWriteProfileInt(section.c_str(), "YPos", c.saved.y);
    // New for each case, so that a screen size set by one does not scale the next.
    CDockState state;
    if (c.savedScreen.cx) state.SetScreenSize(c.savedScreen);
    CControlBarInfo info;
    std::string group;
    ASSERT_TRUE(LoadBarInfo("Toolbars", 0, state, info, group)) << c.what;
    EXPECT_EQ(group, "Shapes") << c.what;
    EXPECT_EQ(info.m_nBarID, 33500u) << c.what;
    EXPECT_EQ(info.m_bFloating, c.floating) << c.what;
    EXPECT_EQ(info.m_pointPos.x, c.read.x) << c.what;
    EXPECT_EQ(info.m_pointPos.y, c.read.y) << c.what;
  }
  CControlBarInfo info;
  std::string group;
  // No section was written for index 1, and a missing record is reported as false.
  EXPECT_FALSE(LoadBarInfo("Toolbars", 1, CDockState(), info, group));
}

// Where the bars were left, floating or docked, they are at the next start.
TEST_F(GroupToolbarTest, GroupBarsComeBackWhereTheyWereLeft) {
  std::vector<std::string> offered;
  POINT floatedAt{};
  {
    auto frame = MakeFrame();
    offered = OfferedGroupNames();
    ASSERT_GE(offered.size(), 2u);
    ASSERT_TRUE(ToggleGroupBar(0));
    // Shown second, which makes this the bar that is docked further down.
    ASSERT_TRUE(ToggleGroupBar(1));
    CHCToolbar* floated = FindGroupToolbar(offered[0]);
    RECT window{};
    ::GetWindowRect(frame->GetSafeHwnd(), &window);
    // Odd distances from the frame's corner, so that the place cannot be mistaken for the centre
    // where a new bar floats.
    floatedAt = POINT{window.left + 37, window.top + 61};
    frame->FloatControlBar(floated, floatedAt, CBRS_ALIGN_TOP);
    // The bar shown last is the current one.
    AttachCurrentGroupToolbar();
    frame->SaveBarState(false);
    // Record 0 belongs to the bar toggled first, whichever is current.
    EXPECT_EQ(AppGetProfileString("Toolbars-CustomBar0", "GroupName", ""), offered[0]);
    EXPECT_EQ(AppGetProfileInt("Toolbars-CustomBar0", "Floating", -1), 1);
  }
  auto again = MakeFrame();
  CHCToolbar* floated = FindGroupToolbar(offered[0]);
  CHCToolbar* docked = FindGroupToolbar(offered[1]);
  ASSERT_NE(floated, nullptr);
  ASSERT_NE(docked, nullptr);
  ASSERT_TRUE(floated->IsFloating());
  // A floating bar sits in a dock bar inside a small frame window, so the rectangle of its
  // grandparent is the one to compare with the place asked for.
  RECT at{};
  ::GetWindowRect(::GetParent(::GetParent(floated->GetSafeHwnd())), &at);
  EXPECT_EQ(at.left, floatedAt.x);
  EXPECT_EQ(at.top, floatedAt.y);
  EXPECT_FALSE(docked->IsFloating());
  ASSERT_NE(docked->GetDockBar(), nullptr);
  // Attaching the current bar put it at the left side of the frame, and the restart must find that
  // side again.
  EXPECT_EQ(docked->GetDockBar()->GetDlgCtrlID(), static_cast<int>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_TRUE(floated->IsVisible());
  EXPECT_TRUE(docked->IsVisible());
  again.reset();
}

// Another icon set keeps the group bars: a shown one shows again where it
// was, a hidden one stays hidden.
TEST_F(GroupToolbarTest, AnotherIconSetRebuildsTheBarsInTheirPlaces) {
  // The shipped sets, in the data folder.
  const std::filesystem::path icons = GetDataFilePath("Icons");
  // The copy would fail on files that are already there.
  std::filesystem::remove_all(icons);
  std::filesystem::copy(std::filesystem::path(FixturesFolder()) / ".." / ".." / "data" / "Icons",
                        icons);
  // Choosing a set can change this global, so it is put back at the end.
  const int mode = Globals.HCIconMode;
  auto frame = MakeFrame();
  // Reads the list of sets, so the folder has to be filled before.
  frame->LoadIconSets();
  ASSERT_FALSE(frame->GetIconSets().empty());
  // The set chosen shows its own default bars; the hidden bar is of a
  // group it does not name.
  const std::string set = frame->GetIconSets().back();
  // A second copy of the configuration, loaded only to see which groups the set shows by default;
  // the current one is untouched.
  ToolboxConfig next;
  ASSERT_TRUE(next.LoadToolboxDefinition(set));
  const std::vector<std::string> all = OfferedGroupNames();
  // Positions in the offered list of the groups the set does not name. Only for these does the
  // state after the change come from the bars themselves and not from the set's defaults.
  std::vector<int> unnamed;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (next.defaultToolbars.find(all[i]) == std::string::npos) unnamed.push_back(static_cast<int>(i));
  ASSERT_GE(unnamed.size(), 2u);
  const std::vector<std::string> offered{all[static_cast<std::size_t>(unnamed[0])],
                                         all[static_cast<std::size_t>(unnamed[1])]};
  ASSERT_TRUE(ToggleGroupBar(unnamed[0]));
  ASSERT_TRUE(ToggleGroupBar(unnamed[1]));
  // Toggled twice, so the bar exists but is hidden.
  ASSERT_TRUE(ToggleGroupBar(unnamed[1]));
  CHCToolbar* shown = FindGroupToolbar(offered[0]);
  RECT window{};
  ::GetWindowRect(frame->GetSafeHwnd(), &window);
  const POINT floatedAt{window.left + 41, window.top + 53};
  frame->FloatControlBar(shown, floatedAt, CBRS_ALIGN_TOP);
  // The last set, the same one whose defaults were read above.
  ASSERT_TRUE(frame->SelectIconSet(frame->GetIconSets().size() - 1));
  Pump();
  // The same object as before: its buttons are replaced, the bar itself is not.
  ASSERT_EQ(FindGroupToolbar(offered[0]), shown);
  ASSERT_NE(FindGroupToolbar(offered[1]), nullptr);
  EXPECT_TRUE(shown->IsVisible());
  EXPECT_GT(shown->GetButtonCount(), 0);
  EXPECT_FALSE(FindGroupToolbar(offered[1])->IsVisible());
  RECT at{};
  ::GetWindowRect(::GetParent(::GetParent(shown->GetSafeHwnd())), &at);
  EXPECT_EQ(at.left, floatedAt.x);
  EXPECT_EQ(at.top, floatedAt.y);
  // The frame closes first, while the icon files and the mode it worked with are still in place.
  frame.reset();
  std::filesystem::remove_all(icons);
  Globals.HCIconMode = mode;
}

}  // namespace
