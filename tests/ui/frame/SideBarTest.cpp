// The side bars of the main frame under the offscreen platform: how many
// there are and which tabs each makes, their width, moving a tab to
// another bar by dragging it, the show toggle and the log tab.
#include <gtest/gtest.h>

#include "core/logs/LogTab.h"
#include "services/settings/AppProfile.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "editor/view/LayoutView.h"
#include "platform/framework/DockBar.h"
#include "platform/framework/View.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "ui/LogTabDlg.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SideBar.h"
#include "ui/frame/SideBarSet.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// A plain pane for the tab name "Layers", so that the table rows can be
// shown without the layers pane itself.
std::unique_ptr<CWnd> MakeTestPane(CSideBar& bar) {
  auto pane = std::make_unique<CWnd>();
  if (!pane->Create(nullptr, "pane", WS_CHILD, RECT{0, 0, 10, 10}, bar.GetTabWindow(), 0))
    return nullptr;
  return pane;
}

class SideBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    CSideBarSet::SetPaneMaker("Layers", &MakeTestPane);
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    CSideBarSet::SetPaneMaker("Layers", nullptr);
    CurrentSettingsStore = saved_;
  }
  void MakeFrame() {
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 30, 30, 900, 600, SWP_NOZORDER);
    auto* view = new CLayoutView();
    ASSERT_TRUE(view->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view);
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    frame_->CreateSideBars();
    frame_->ActivateFrame(SW_SHOW);
    frame_->RecalcLayout();
    Pump();
  }
  CSideBarSet& Set() { return frame_->GetSideBarSet(); }
  static std::vector<std::string> Names(CSideBar* bar) {
    std::vector<std::string> names;
    for (int i = 0; i < bar->GetTabCount(); ++i) names.emplace_back(bar->GetTab(i).name);
    return names;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(SideBarTest, TheCountAndTheTabSetsMakeTheBarsAndTheirTabs) {
  struct Case {
    int count;
    const char* set0;
    const char* set2;
    std::vector<std::vector<std::string>> tabs;
  };
  const Case cases[] = {
      // One bar: the first tab set only (of its names the RudevUved page,
      // the LED summary and the object library have panes).
      {1, nullptr, nullptr, {{"RudevUved", "Summary", "Objects"}}},
      // The built-in second set makes the tabs that have a pane, in order.
      {2,
       nullptr,
       nullptr,
       {{"RudevUved", "Summary", "Objects"}, {"PS", "Layers", "History", "Log"}}},
      // A third bar has no tabs unless its profile string is set.
      {3,
       nullptr,
       nullptr,
       {{"RudevUved", "Summary", "Objects"}, {"PS", "Layers", "History", "Log"}, {}}},
      {3,
       nullptr,
       " Layers ",
       {{"RudevUved", "Summary", "Objects"}, {"PS", "Layers", "History", "Log"}, {"Layers"}}},
      // Two blanks between two names make exactly two tabs; names outside
      // the table make none.
      {1, " Log  Layers", nullptr, {{"Log", "Layers"}}},
      {1, "Color Layers", nullptr, {{"Layers"}}},
      {1, "layers Library", nullptr, {{}}},
  };
  for (const Case& c : cases) {
    store_.SetInt("SideBarCount", c.count);
    AppWriteProfileString("Settings", "SideBar0",
                          c.set0 ? c.set0 : CSideBarSet::DefaultTabSet(0).c_str());
    AppWriteProfileString("Settings", "SideBar2", c.set2 ? c.set2 : "");
    MakeFrame();
    ASSERT_EQ(Set().GetCount(), c.count) << c.count;
    for (int i = 0; i < c.count; ++i)
      EXPECT_EQ(Names(Set().GetBar(i)), c.tabs[static_cast<std::size_t>(i)])
          << c.count << " bar " << i;
    EXPECT_EQ(frame_->GetSideBar(), Set().GetBar(0));
    frame_.reset();
    Pump();
  }
  EXPECT_EQ(CSideBarSet::SplitTabSet(" PS  Layers "), (std::vector<std::string>{"PS", "Layers"}));
}

TEST_F(SideBarTest, TheStoredWidthGivesTheBarsWidth) {
  MakeFrame();
  EXPECT_EQ(Set().GetBar(0)->GetDockedWidth(), 200);
  frame_.reset();
  Pump();
  store_.SetInt("SideBarWidth", 250);
  MakeFrame();
  EXPECT_EQ(Set().GetBar(0)->GetDockedWidth(), 260);
  // Laid out, the bar stores its inner width again: the next start gives
  // the same width.
  RECT r{};
  GetWindowRect(Set().GetBar(0)->GetSafeHwnd(), &r);
  EXPECT_EQ(r.right - r.left, 260);
  EXPECT_EQ(store_.GetIntDefault("SideBarWidth", 0), 250);
}

TEST_F(SideBarTest, ADraggedTabMovesToAnotherBarAndTheRightPaneShows) {
  store_.SetInt("SideBarCount", 2);
  AppWriteProfileString("Settings", "SideBar0", "Layers Layers Layers Layers");
  AppWriteProfileString("Settings", "SideBar1", "Log");
  MakeFrame();
  CSideBar* first = Set().GetBar(0);
  CSideBar* second = Set().GetBar(1);
  ASSERT_EQ(first->GetTabCount(), 4);
  CWnd* panes[4];
  for (int i = 0; i < 4; ++i) panes[i] = first->GetTab(i).pane;

  // Released over its own strip: nothing changes.
  HWND strip = first->GetTabWindow();
  RECT tab{};
  first->GetTabCtrl().GetItemRect(1, &tab);
  SendMessage(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab.left + 3, tab.top + 3));
  RECT next{};
  first->GetTabCtrl().GetItemRect(3, &next);
  SendMessage(strip, WM_LBUTTONUP, 0, MAKELPARAM(next.left + 3, next.top + 3));
  EXPECT_EQ(first->GetTabCount(), 4);
  EXPECT_EQ(second->GetTabCount(), 1);

  // The second tab dragged onto the other bar's pane: appended there.
  SendMessage(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab.left + 3, tab.top + 3));
  RECT target{};
  GetWindowRect(second->GetTab(0).pane->GetSafeHwnd(), &target);
  POINT drop{target.left + 20, target.top + 20};
  ScreenToClient(strip, &drop);
  SendMessage(strip, WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
  ASSERT_EQ(first->GetTabCount(), 3);
  ASSERT_EQ(second->GetTabCount(), 2);
  EXPECT_EQ(second->GetTab(1).pane, panes[1]);
  EXPECT_EQ(GetParent(panes[1]->GetSafeHwnd()), second->GetTabWindow());

  // Clicking the third tab that is left shows the pane that is now third.
  first->GetTabCtrl().GetItemRect(2, &tab);
  SendMessage(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab.left + 3, tab.top + 3));
  SendMessage(strip, WM_LBUTTONUP, 0, MAKELPARAM(tab.left + 3, tab.top + 3));
  Pump();
  EXPECT_TRUE(IsWindowVisible(panes[3]->GetSafeHwnd()));
  EXPECT_FALSE(IsWindowVisible(panes[2]->GetSafeHwnd()));
  EXPECT_FALSE(IsWindowVisible(panes[0]->GetSafeHwnd()));
}

// The band along the bar's foot reads the bar's title, which a click on a
// tab makes that tab's text: the band is painted again with it.
TEST_F(SideBarTest, AClickedTabNamesTheBarAndItsBandIsPaintedAgain) {
  MakeFrame();
  CSideBar* bar = Set().GetBar(0);
  ASSERT_EQ(Names(bar), (std::vector<std::string>{"RudevUved", "Summary", "Objects"}));
  HWND strip = bar->GetTabWindow();
  for (const int index : {1, 2, 0}) {
    Pump();
    RECT dirty{};
    ASSERT_FALSE(GetUpdateRect(bar->GetSafeHwnd(), &dirty, FALSE)) << index;
    RECT tab{};
    bar->GetTabCtrl().GetItemRect(index, &tab);
    SendMessage(strip, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab.left + 3, tab.top + 3));
    SendMessage(strip, WM_LBUTTONUP, 0, MAKELPARAM(tab.left + 3, tab.top + 3));
    EXPECT_EQ(bar->GetWindowText(), bar->GetTab(index).name);
    // The band lies under the client area, where the tab strip does not
    // reach: the bar itself must be painted there.
    const RECT inner = bar->GetInnerRect();
    ASSERT_TRUE(GetUpdateRect(bar->GetSafeHwnd(), &dirty, FALSE)) << index;
    EXPECT_GT(dirty.bottom, inner.bottom) << index;
  }
}

// Before any tab is clicked, each bar's title (its band's text) names the
// tab its strip shows, as it does after a tab moved in from another bar.
TEST_F(SideBarTest, EachBarNamesTheTabItShowsFromTheStart) {
  MakeFrame();
  for (const int i : {0, 1}) {
    CSideBar* bar = Set().GetBar(i);
    const int shown = bar->GetTabCtrl().GetCurSel();
    ASSERT_GE(shown, 0) << i;
    EXPECT_EQ(bar->GetWindowText(), bar->GetTab(shown).name) << "bar " << i;
  }
  CSideBar* first = Set().GetBar(0);
  CSideBar* second = Set().GetBar(1);
  Set().MoveTab(first, 2, second, 0);
  EXPECT_EQ(second->GetWindowText(), "Objects");
  EXPECT_EQ(first->GetWindowText(), first->GetTab(first->GetTabCtrl().GetCurSel()).name);
}

TEST_F(SideBarTest, ShowTabTogglesTheBarAndTheShownSettingFollows) {
  MakeFrame();
  CSideBar* bar = Set().GetBar(1);
  bar->ShowTab(0, 1);
  Pump();
  ASSERT_TRUE(IsWindowVisible(bar->GetSafeHwnd()));
  bar->ShowTab(0, 2);
  Pump();
  EXPECT_FALSE(IsWindowVisible(bar->GetSafeHwnd()));
  EXPECT_EQ(store_.GetIntDefault("SideBarShown", -1), 0);
  bar->ShowTab(0, 2);
  Pump();
  EXPECT_TRUE(IsWindowVisible(bar->GetSafeHwnd()));
  EXPECT_EQ(store_.GetIntDefault("SideBarShown", -1), 1);
  // The frame's command hides both bars and shows them again.
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdShowSideBar, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(bar->GetSafeHwnd()));
  EXPECT_EQ(store_.GetIntDefault("SideBarShown", -1), 0);
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdShowSideBar, 0);
  Pump();
  EXPECT_TRUE(IsWindowVisible(bar->GetSafeHwnd()));
  // The side bar takes its width at the right of the frame, the view the
  // rest.
  RECT client{};
  GetClientRect(frame_->GetSafeHwnd(), &client);
  const RECT right = frame_->GetDockBar(AFX_IDW_DOCKBAR_RIGHT)->GetRectInParent();
  EXPECT_EQ(right.right, client.right);
  EXPECT_EQ(frame_->GetActiveView()->GetRectInParent().right, right.left);
}

TEST_F(SideBarTest, TheLogTabShowsWhatIsPrinted) {
  MakeFrame();
  EXPECT_TRUE(frame_->ActivateSideBarTab("Log", true));
  // The history pane is a tab of the same bar.
  EXPECT_TRUE(frame_->ActivateSideBarTab("History", true));
  EXPECT_TRUE(frame_->ActivateSideBarTab("Log", true));
  LogTabPrintf("Module %d placed\r\n", 12);
  Pump();
  CSideBar* bar = Set().GetBar(1);
  auto* log = dynamic_cast<CLogTabDlg*>(bar->GetTab(bar->FindTab("Log")).pane);
  ASSERT_NE(log, nullptr);
  EXPECT_NE(log->GetText().find("Module 12 placed"), std::string::npos);
  EXPECT_TRUE(bar->IsActiveTab("Log"));
}

}  // namespace
