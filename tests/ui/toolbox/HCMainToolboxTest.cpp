// The high-colour main toolbox: its buttons from a cleaned configuration,
// the column layout with its wrapping of whole groups, and, docked in a
// main frame from an icon set's files, a click that sends the command, a
// disabled button that sends none, and the fly-out of a collapsed group.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "editor/view/LayoutView.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/DockBar.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/CommandRecorder.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/HCFlyoutWnd.h"
#include "ui/toolbox/HCIconFile.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/HCMainToolboxWnd.h"
#include "ui/toolbox/IconGroups.h"
#include "ui/toolbox/MainToolboxWnd.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

void AddIcon(unsigned id) {
  TheHCIcons().AddIcon(id, 30, 30, std::vector<std::uint8_t>(30 * 30 * 4, 200));
}

class HCMainToolboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    StartAfresh();
  }
  void TearDown() override {
    StartAfresh();
    CurrentToolboxConfig().name.clear();
    CurrentSettingsStore = saved_;
  }
  // An empty configuration named "Hc", no icon groups and no icons.
  static void StartAfresh() {
    CurrentToolboxConfig() = ToolboxConfig{};
    CurrentToolboxConfig().name = "Hc";
    TheIconGroups().Reset();
    TheHCIcons().Clear();
  }
  // Icons in order: a command and its group ("" for none).
  static void Configure(const std::vector<std::pair<int, std::string>>& icons) {
    for (const auto& [id, group] : icons) {
      CurrentToolboxConfig().AppendIcon(ToolboxIcon(id, group));
      if (!TheHCIcons().FindById(static_cast<unsigned>(id))) AddIcon(static_cast<unsigned>(id));
    }
  }
  static std::vector<std::pair<int, int>> Places(const CHCMainToolboxWnd& box) {
    std::vector<std::pair<int, int>> places;
    for (int i = 0; i < box.GetButtonCount(); ++i)
      places.emplace_back(box.GetButton(i).x, box.GetButton(i).y);
    return places;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
};

TEST_F(HCMainToolboxTest, MakeCleansTheConfigurationAndGivesShownIconsButtons) {
  // 99 has no picture, 1 comes twice, the group's members stand apart and
  // are folded behind 2.
  Configure({{1, ""}, {2, "G"}, {5, ""}, {3, "G"}, {1, ""}});
  CurrentToolboxConfig().AppendIcon(ToolboxIcon(99, ""));
  CurrentToolboxConfig().CollapseGroup(2);
  CHCMainToolboxWnd box;
  box.Make();
  std::vector<int> kept;
  for (const ToolboxIcon& icon : CurrentToolboxConfig().icons) kept.push_back(icon.id);
  EXPECT_EQ(kept, (std::vector<int>{1, 2, 3, 5}));
  ASSERT_EQ(box.GetItemCount(), 3);
  EXPECT_EQ(box.GetItem(0).id, 1);
  EXPECT_EQ(box.GetItem(1).id, 2);
  EXPECT_EQ(box.GetItem(2).id, 5);
  EXPECT_EQ(box.GetItem(2).number, 3);
  // The representative carries its group, folded.
  EXPECT_EQ(box.GetButton(1).group, "G");
  EXPECT_EQ(box.GetButton(1).expanded, 0);
  EXPECT_EQ(box.GetButton(1).groupCount, 1);
  // The cleaned configuration was written at once.
  EXPECT_TRUE(std::filesystem::exists(CurrentToolboxConfig().GetTbxPath()));
}

TEST_F(HCMainToolboxTest, ColumnsWrapAtTheAvailableHeightAndGroupsMoveWhole) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> icons;
    int available;
    std::vector<std::pair<int, int>> places;
    int columns;
    SIZE size;
  } cases[] = {
      {"no wrapping", {{1, ""}, {2, ""}, {3, ""}}, 0, {{4, 2}, {4, 32}, {4, 62}}, 1, {37, 93}},
      {"a loose icon wraps alone",
       {{1, ""}, {2, ""}, {3, ""}},
       75,
       {{4, 2}, {4, 32}, {35, 2}},
       2,
       {68, 63}},
      {"a group that does not fit moves whole",
       {{1, ""}, {2, "G"}, {3, "G"}},
       75,
       {{4, 2}, {35, 2}, {35, 32}},
       2,
       {68, 63}},
      {"a group taller than a column moves once",
       {{1, ""}, {2, "G"}, {3, "G"}, {4, "G"}},
       75,
       {{4, 2}, {35, 2}, {35, 32}, {66, 2}},
       3,
       {99, 63}},
  };
  for (const Case& c : cases) {
    StartAfresh();
    Configure(c.icons);
    CHCMainToolboxWnd box;
    box.Make();
    const SIZE size = box.CalcToolboxLayout(c.available);
    EXPECT_EQ(Places(box), c.places) << c.what;
    EXPECT_EQ(box.GetColumnCount(), c.columns) << c.what;
    EXPECT_EQ(size.cx, c.size.cx) << c.what;
    EXPECT_EQ(size.cy, c.size.cy) << c.what;
  }
  StartAfresh();
  // An empty configuration: no buttons, 2 x 0.
  CHCMainToolboxWnd empty;
  empty.Make();
  const SIZE none = empty.CalcToolboxLayout(500);
  EXPECT_EQ(empty.GetButtonCount(), 0);
  EXPECT_EQ(none.cx, 2);
  EXPECT_EQ(none.cy, 0);
}

TEST_F(HCMainToolboxTest, AnExpandedGroupIsMarkedAtItsStartAndAfterItsEnd) {
  Configure({{1, ""}, {2, "G"}, {3, "G"}, {4, ""}});
  CHCMainToolboxWnd box;
  box.Make();
  box.CalcToolboxLayout(0);
  EXPECT_FALSE(box.GetButton(0).groupStart);
  EXPECT_TRUE(box.GetButton(1).groupStart);
  EXPECT_FALSE(box.GetButton(2).groupStart);
  EXPECT_TRUE(box.GetButton(3).groupEnd);
  // The fly-out corner is the 8 x 8 square of a grouped button only.
  bool corner = false;
  EXPECT_EQ(box.HitTestButton(4 + 29, 32 + 29, &corner, false), 1);
  EXPECT_TRUE(corner);
  EXPECT_EQ(box.HitTestButton(4 + 29, 2 + 29, &corner, false), 0);
  EXPECT_FALSE(corner);
  // A drop test reaches 2 pixels below a button.
  EXPECT_EQ(box.HitTestButton(10, 2 + 30 * 4 + 1, nullptr, false), -1);
  EXPECT_EQ(box.HitTestButton(10, 2 + 30 * 4 + 1, nullptr, true), 3);
}

// ---- Docked in a main frame, from the files of an icon set.

class HCMainToolboxFrameTest : public HCMainToolboxTest {
 protected:
  void SetUp() override {
    HCMainToolboxTest::SetUp();
    savedMode_ = Globals.HCIconMode;
    savedDelay_ = Globals.TBDelayMode;
    Globals.TBDelayMode = 0;
    TheToolBarImages().LoadStandardStrips();
    store_.SetString("CurConfig.Name", "Hc");
    for (const std::string& path : {CurrentToolboxConfig().GetTbxPath(),
                                    CurrentToolboxConfig().GetHciPath()})
      std::filesystem::remove(path);
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    Globals.HCIconMode = savedMode_;
    Globals.TBDelayMode = savedDelay_;
    HCMainToolboxTest::TearDown();
  }
  // Writes the set "Hc": 117 alone, then 144 and 145 folded behind 144.
  void WriteSet() {
    Configure({{117, ""}, {144, "Shapes"}, {145, "Shapes"}});
    CurrentToolboxConfig().CollapseGroup(144);
    ASSERT_TRUE(CurrentToolboxConfig().SaveToolboxDefinition());
    ASSERT_TRUE(SaveHighColorIcons(CurrentToolboxConfig().GetHciPath(), TheHCIcons()));
  }
  void MakeFrame(int mode) {
    Globals.HCIconMode = mode;
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 40, 40, 700, 600, SWP_NOZORDER);
    auto* view = new CLayoutView();
    ASSERT_TRUE(view->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view);
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_EQ(frame_->ConfigureToolbox(), 1);
    frame_->ActivateFrame(SW_SHOW);
    frame_->RecalcLayout();
    Pump();
  }
  static LPARAM At(int x, int y) { return static_cast<LPARAM>((y << 16) | (x & 0xFFFF)); }

  std::unique_ptr<CMainFrame> frame_;
  int savedMode_ = 0;
  int savedDelay_ = 0;
  CommandRecorder recorder_;
};

TEST_F(HCMainToolboxFrameTest, AnIconSetGivesTheHighColourToolboxWhoseButtonsRunTheirTools) {
  WriteSet();
  MakeFrame(1);
  auto* box = dynamic_cast<CHCMainToolboxWnd*>(frame_->GetToolbox());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Globals.HCIconMode, 1);
  ASSERT_EQ(box->GetButtonCount(), 2);
  box->SetCommandWindow(recorder_.GetSafeHwnd());
  HWND window = box->GetSafeHwnd();

  // A press and a release on the first button run its tool.
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  SendMessage(window, WM_LBUTTONUP, 0, At(10, 10));
  EXPECT_EQ(recorder_.commands, (std::vector<int>{117}));
  // Released off the button: nothing.
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  SendMessage(window, WM_LBUTTONUP, 0, At(10, 200));
  EXPECT_EQ(recorder_.commands.size(), 1u);
  // A disabled tool does not run.
  box->SetCommandState(117, HCIcon::kDisabled);
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
  SendMessage(window, WM_LBUTTONUP, 0, At(10, 10));
  EXPECT_EQ(recorder_.commands.size(), 1u);

  // The corner of the folded group opens its fly-out with both members; a
  // press on the second runs it.
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, At(4 + 28, 32 + 28));
  CHCFlyoutWnd* flyout = box->GetFlyout();
  ASSERT_NE(flyout, nullptr);
  ASSERT_EQ(flyout->GetIconCount(), 2);
  flyout->SetCommandWindow(recorder_.GetSafeHwnd());
  const RECT second = flyout->GetIcon(1).GetRect();
  SendMessage(flyout->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, At(second.left + 2, second.top + 2));
  EXPECT_EQ(recorder_.commands.back(), static_cast<int>(flyout->GetIcon(1).id));
  EXPECT_EQ(box->GetFlyout(), nullptr);
}

// The frame lays its bars out before the view takes its new height, so
// columns laid out for an older height are laid out again at the next rest.
TEST_F(HCMainToolboxFrameTest, ColumnsLaidOutForAnOlderHeightFollowTheWindowAtTheNextRest) {
  WriteSet();
  MakeFrame(1);
  auto* box = dynamic_cast<CHCMainToolboxWnd*>(frame_->GetToolbox());
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->GetColumnCount(), 1);
  box->CalcToolboxLayout(40);
  ASSERT_EQ(box->GetColumnCount(), 2);
  SendMessage(frame_->GetSafeHwnd(), WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_EQ(box->GetColumnCount(), 1);
}

// A toolbox made taller lays its columns out anew, so all of it is painted
// again, not only the strip the new height added.
TEST_F(HCMainToolboxFrameTest, ATallerToolboxIsPaintedWhole) {
  WriteSet();
  MakeFrame(1);
  auto* box = dynamic_cast<CHCMainToolboxWnd*>(frame_->GetToolbox());
  ASSERT_NE(box, nullptr);
  HWND window = box->GetSafeHwnd();
  RECT client{};
  ::GetClientRect(window, &client);
  ValidateRect(window, nullptr);
  ::SetWindowPos(window, nullptr, 0, 0, client.right, client.bottom + 100,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.top, 0);
  EXPECT_EQ(update.bottom, client.bottom + 100);
}

TEST_F(HCMainToolboxFrameTest, WithoutIconsOrWithTheModeOffTheToolboxIsTheClassicOne) {
  // No icon file: the mode goes off.
  MakeFrame(1);
  EXPECT_NE(dynamic_cast<CMainToolboxWnd*>(frame_->GetToolbox()), nullptr);
  EXPECT_EQ(Globals.HCIconMode, 0);
  frame_.reset();
  Pump();
  TheHCIcons().Clear();
  CurrentToolboxConfig() = ToolboxConfig{};
  CurrentToolboxConfig().name = "Hc";
  WriteSet();
  MakeFrame(0);
  EXPECT_NE(dynamic_cast<CMainToolboxWnd*>(frame_->GetToolbox()), nullptr);
}

}  // namespace
