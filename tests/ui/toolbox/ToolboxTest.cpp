// The tool families and the classic main toolbox, docked at the left of a
// main frame under the offscreen platform and driven through Qt Test's
// mouse events on the toolbox's own widget: button-down and delayed
// commands, the fly-out corner and a pick in the fly-out, a disabled tool,
// wrapping into a second column, Alt+right click, a dropped command, and
// a family's choice kept over a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QTest>
#include <QWidget>
#include <vector>

#include "editor/view/LayoutView.h"
#include "platform/framework/DockBar.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/ScriptedInput.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/CommandRecorder.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/HCToolbar.h"
#include "ui/toolbars/HCToolbarSet.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/FlyoutWnd.h"
#include "ui/toolbox/MainToolboxWnd.h"
#include "ui/toolbox/ToolBarButtonListBox.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxEditing.h"
#include "ui/toolbox/ToolboxFamilies.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

std::vector<CToolFamily> Families() { return TheToolboxFamilies().GetFamilies(); }

TEST(ToolboxFamiliesTest, DefinitionsParseWriteBackAndLoadFromTheSettings) {
  CSimpleSettingsStore store;
  CSettingsStore2* saved = CurrentSettingsStore;
  CurrentSettingsStore = &store;
  TheToolBarImages().LoadStandardStrips();
  CToolboxFamilies& families = TheToolboxFamilies();

  families.SetDefinition("117|161 160");
  families.Parse();
  EXPECT_EQ(Families(), (std::vector<CToolFamily>{{117}, {161, 160}}));
  const std::string written = families.MakeDefinition();
  EXPECT_EQ(written, "117  | 161 160  | ");
  families.SetDefinition(written);
  families.Parse();
  EXPECT_EQ(Families(), (std::vector<CToolFamily>{{117}, {161, 160}}));

  struct Case {
    const char* newer;
    const char* older;
    std::vector<CToolFamily> expected;  // empty: check the count
    int count;
  } cases[] = {
      // The older definition is taken over when the newer holds none.
      {"1", "117 ", {{117}}, 1},
      // Words that are no number and commands without an image go.
      {"117 abc 99999 | 161 | 99998", "1", {{117}, {161}}, 2},
      // Pieces that name no command, or only commands without an image:
      // the default families rather than an empty toolbox.
      {" |  | ", "1", {}, 22},
      {"99999 | 99998", "1", {}, 22},
      // Neither: one command per family.
      {"1", "1", {}, 42},
      {"", "", {}, 42},
  };
  for (const Case& c : cases) {
    store.SetString("sToolboxDef60", c.newer);
    store.SetString("sToolboxDef", c.older);
    LoadToolboxSettings();
    EXPECT_EQ(families.GetCount(), c.count) << c.newer << " / " << c.older;
    if (!c.expected.empty()) {
      EXPECT_EQ(Families(), c.expected) << c.newer;
    }
    if (c.count == 41) {
      for (const CToolFamily& family : Families()) EXPECT_EQ(family.size(), 1u);
    }
  }

  // The default reset, and the 4.1 families when the switch is on.
  families.Reset(false, false);
  EXPECT_EQ(families.GetCount(), 22);
  EXPECT_EQ(families.GetFamily(11).size(), 7u);
  store.SetInt("Globals.Use41Tools", 1);
  families.Reset(false, false);
  EXPECT_EQ(families.GetCount(), 14);
  EXPECT_EQ(families.GetFamily(2), (CToolFamily{198, 130}));
  CurrentSettingsStore = saved;
}

class MainToolboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    savedDelay_ = Globals.TBDelayMode;
    Globals.TBDelayMode = 0;
    TheToolBarImages().LoadStandardStrips();
    // Four families of two, two, one and three tools.
    store_.SetString("sToolboxDef60", "117 1117 | 161 160 | 198 | 144 145 191 | ");
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    Globals.TBDelayMode = savedDelay_;
    CurrentSettingsStore = saved_;
  }
  void MakeFrame(int height = 600) {
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 40, 40, 700, height, SWP_NOZORDER);
    auto* view = new CLayoutView();
    ASSERT_TRUE(view->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view);
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_EQ(frame_->ConfigureToolbox(), 1);
    frame_->ActivateFrame(SW_SHOW);
    frame_->RecalcLayout();
    frame_->RecalcLayout();
    Pump();
    box_ = dynamic_cast<CMainToolboxWnd*>(frame_->GetToolbox());
    ASSERT_NE(box_, nullptr);
    box_->SetCommandWindow(recorder_.GetSafeHwnd());
    widget_ = ScriptedInputWidget(box_->GetSafeHwnd());
    ASSERT_NE(widget_, nullptr);
  }
  QPoint At(int button, int dx, int dy) const {
    const RECT r = box_->GetButtons().at(static_cast<std::size_t>(button)).GetRect();
    return ScriptedInputPoint(box_->GetSafeHwnd(), POINT{r.left + dx, r.top + dy});
  }
  void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
    QTest::mousePress(widget_, b, m, p);
    Pump();
  }
  void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(widget_, b, Qt::NoModifier, p);
    Pump();
  }
  // Clicks tool i of the open fly-out.
  void ClickFlyoutItem(int item) {
    CFlyoutWnd* flyout = box_->GetFlyout();
    ASSERT_NE(flyout, nullptr);
    QWidget* w = ScriptedInputWidget(flyout->GetSafeHwnd());
    ASSERT_NE(w, nullptr);
    const RECT r = flyout->GetButtonRect(item);
    const QPoint p = ScriptedInputPoint(flyout->GetSafeHwnd(), POINT{r.left + 6, r.top + 6});
    QTest::mouseMove(w, p);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p);
    Pump();
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  int savedDelay_ = 0;
  std::unique_ptr<CMainFrame> frame_;
  CMainToolboxWnd* box_ = nullptr;
  QWidget* widget_ = nullptr;
  CommandRecorder recorder_;
};

TEST_F(MainToolboxTest, AButtonRunsItsCommandOnPressOrWithTheDelayModeOnRelease) {
  MakeFrame();
  ASSERT_EQ(box_->GetButtons().size(), 4u);
  EXPECT_EQ(box_->GetButtons()[0].GetRect().left, 8);
  EXPECT_EQ(box_->GetButtons()[1].GetRect().top, 38);
  Press(At(2, 8, 8));
  EXPECT_EQ(recorder_.commands, (std::vector<int>{198}));
  Release(At(2, 8, 8));
  EXPECT_EQ(recorder_.commands, (std::vector<int>{198}));

  Globals.TBDelayMode = 1;
  recorder_.commands.clear();
  Press(At(0, 8, 8));
  EXPECT_TRUE(recorder_.commands.empty());
  Release(At(0, 8, 8));
  EXPECT_EQ(recorder_.commands, (std::vector<int>{117}));
  // Released off the button: nothing.
  Press(At(0, 8, 8));
  Release(At(2, 8, 8));
  EXPECT_EQ(recorder_.commands, (std::vector<int>{117}));
  // A disabled tool never runs.
  box_->SetCommandFlags(117, kToolDisabled);
  Press(At(0, 8, 8));
  Release(At(0, 8, 8));
  EXPECT_EQ(recorder_.commands, (std::vector<int>{117}));
}

TEST_F(MainToolboxTest, TheCornerOpensTheFlyOutWhoseChoiceRunsAndSurvivesARestart) {
  MakeFrame();
  // Off the corner a multi-tool button runs its current tool.
  Press(At(1, 8, 8));
  Release(At(1, 8, 8));
  EXPECT_EQ(recorder_.commands, (std::vector<int>{161}));
  recorder_.commands.clear();
  // The lower-right 10 x 10 opens the fly-out beside the button and runs
  // nothing; releasing the click over the toolbox keeps it open.
  Press(At(1, 20, 20));
  Release(At(1, 20, 20));
  CFlyoutWnd* flyout = box_->GetFlyout();
  ASSERT_NE(flyout, nullptr);
  EXPECT_EQ(flyout->GetItemCount(), 2);
  RECT window{};
  ::GetWindowRect(flyout->GetSafeHwnd(), &window);
  EXPECT_EQ(window.right - window.left, 2 * 23 + 6);
  EXPECT_EQ(window.bottom - window.top, 32);
  EXPECT_TRUE(recorder_.commands.empty());
  ClickFlyoutItem(1);
  EXPECT_EQ(recorder_.commands, (std::vector<int>{160}));
  EXPECT_EQ(box_->GetFlyout(), nullptr);
  EXPECT_EQ(box_->GetButtons()[1].GetCurrentTool(), 160);
  EXPECT_EQ(store_.GetIntDefault("ToolBoxDefaults[1]", -1), 1);

  // The first family's choice is not kept; the others' are.
  Press(At(0, 20, 20));
  ClickFlyoutItem(1);
  EXPECT_EQ(recorder_.commands, (std::vector<int>{160, 1117}));
  EXPECT_EQ(box_->GetButtons()[0].GetCurrentTool(), 1117);
  frame_->ConfigureToolbox();
  auto* again = dynamic_cast<CMainToolboxWnd*>(frame_->GetToolbox());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetButtons()[0].GetCurrentTool(), 117);
  EXPECT_EQ(again->GetButtons()[1].GetCurrentTool(), 160);
}

TEST_F(MainToolboxTest, ADisabledToolInTheFlyOutShowsTheHintAndKeepsTheFamilysTool) {
  MakeFrame();
  box_->SetCommandFlags(145, kToolDisabled);
  Press(At(3, 21, 21));
  ASSERT_NE(box_->GetFlyout(), nullptr);
  ClickFlyoutItem(1);
  EXPECT_TRUE(recorder_.commands.empty());
  EXPECT_EQ(box_->GetLastHint(), kStrToolNotAvailable);
  EXPECT_EQ(box_->GetButtons()[3].GetCurrentTool(), 144);
  EXPECT_EQ(store_.GetIntDefault("ToolBoxDefaults[3]", 0), 0);
  // The registered message opens a fly-out too; a click off its tools
  // closes it and runs the family's current tool.
  ::SendMessage(box_->GetSafeHwnd(), CMainToolboxWnd::DoFlyoutMessage(), 3, 0);
  ASSERT_NE(box_->GetFlyout(), nullptr);
  QWidget* w = ScriptedInputWidget(box_->GetFlyout()->GetSafeHwnd());
  QTest::mouseMove(w, QPoint(200, 200));
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  Pump();
  EXPECT_EQ(box_->GetFlyout(), nullptr);
  EXPECT_EQ(recorder_.commands, (std::vector<int>{144}));
}

TEST_F(MainToolboxTest, TheButtonUnderThePointerShowsItsToolsName) {
  MakeFrame();
  QTest::mouseMove(widget_, At(2, 8, 8));
  Pump();
  EXPECT_EQ(CurrentToolTipText(), "On Screen Digitize");
  EXPECT_EQ(box_->GetToolTipText(0), "Layout tool");
  // Right of the button, still inside the toolbox.
  const RECT button = box_->GetButtons().at(2).GetRect();
  const RECT client = box_->GetClientRect();
  ASSERT_LT(button.right + 2, client.right);
  QTest::mouseMove(widget_,
                   ScriptedInputPoint(box_->GetSafeHwnd(),
                                      POINT{(button.right + client.right) / 2, button.top + 8}));
  Pump();
  EXPECT_EQ(CurrentToolTipText(), "");
  // The fly-out corner of a family of several tools shows the fly-out
  // cursor; the rest of the button the arrow.
  const RECT first = box_->GetButtons().at(0).GetRect();
  auto moveTo = [&](int dx, int dy) {
    SendMessage(box_->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(first.left + dx, first.top + dy));
  };
  moveTo(22, 22);
  ASSERT_NE(LoadResCursor(336), nullptr);
  EXPECT_EQ(GetCursor(), LoadResCursor(336));
  moveTo(8, 8);
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(MainToolboxTest, AShortDockWrapsIntoASecondColumn) {
  MakeFrame(600);
  const SIZE tall = box_->CalcDynamicLayout(400, LM_VERTDOCK | LM_STRETCH);
  EXPECT_EQ(box_->GetColumnCount(), 1);
  // Room for two buttons: 8 + 30 + 27 = 65 fits, the third starts over.
  const SIZE low = box_->CalcDynamicLayout(80, LM_VERTDOCK | LM_STRETCH);
  EXPECT_EQ(box_->GetColumnCount(), 2);
  EXPECT_EQ(box_->GetButtons()[2].GetRect().left, 8 + 27);
  EXPECT_EQ(box_->GetButtons()[2].GetRect().top, 8);
  EXPECT_EQ(low.cx, tall.cx + 27);
  EXPECT_LT(low.cy, tall.cy);
}

TEST_F(MainToolboxTest, AltRightClickRemovesAFamilyAndADropInsertsOne) {
  MakeFrame();
  Press(At(1, 8, 8), Qt::RightButton);
  Release(At(1, 8, 8), Qt::RightButton);
  EXPECT_EQ(TheToolboxFamilies().GetCount(), 4);
  Press(At(1, 8, 8), Qt::RightButton, Qt::AltModifier);
  Release(At(1, 8, 8), Qt::RightButton);
  EXPECT_EQ(Families(), (std::vector<CToolFamily>{{117, 1117}, {198}, {144, 145, 191}}));
  EXPECT_EQ(store_.GetString("sToolboxDef60", ""), "117 1117  | 198  | 144 145 191  | ");
  ASSERT_EQ(box_->GetButtons().size(), 3u);
  EXPECT_TRUE(recorder_.commands.empty());

  // A command dropped on the third button comes before its family; on
  // empty space nothing changes.
  const UINT dropped = CMainToolboxWnd::IconDroppedMessage();
  // The point in the toolbox's client coordinates, as the command icon
  // list sends it.
  POINT on{box_->GetButtons()[2].GetRect().left + 5, box_->GetButtons()[2].GetRect().top + 5};
  ::SendMessage(box_->GetSafeHwnd(), dropped, 22031, MAKELPARAM(on.x, on.y));
  EXPECT_EQ(Families(), (std::vector<CToolFamily>{{117, 1117}, {198}, {22031}, {144, 145, 191}}));
  EXPECT_EQ(box_->GetButtons()[2].GetCurrentTool(), 22031);
  POINT off{2, 500};
  ::SendMessage(box_->GetSafeHwnd(), dropped, 22018, MAKELPARAM(off.x, off.y));
  EXPECT_EQ(TheToolboxFamilies().GetCount(), 4);
}

// The command icon list with its drag protocol in reach.
class CommandList : public CToolBarButtonListBox {
 public:
  using CToolBarButtonListBox::Dropped;
};

TEST_F(MainToolboxTest, ACommandDraggedFromTheIconListOntoAButtonBecomesAFamilyBeforeIt) {
  MakeFrame();
  CWnd page;
  ASSERT_TRUE(page.CreateEx(0, nullptr, "Page", WS_POPUP, RECT{800, 0, 1000, 300}, nullptr, 0));
  CommandList list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 300}, page.GetSafeHwnd(), 5));
  ShowWindow(page.GetSafeHwnd(), SW_SHOW);
  list.SetCommands({289});
  auto drop = [&](POINT screen) {
    ScreenToClient(list.GetSafeHwnd(), &screen);
    list.Dropped(0, screen);
    Pump();
  };
  // Over the layout view nothing is sent.
  RECT view{};
  ::GetWindowRect(frame_->GetActiveView()->GetSafeHwnd(), &view);
  drop(POINT{view.left + 50, view.top + 50});
  EXPECT_EQ(TheToolboxFamilies().GetCount(), 4);
  POINT on{box_->GetButtons()[1].GetRect().left + 5, box_->GetButtons()[1].GetRect().top + 5};
  ClientToScreen(box_->GetSafeHwnd(), &on);
  drop(on);
  EXPECT_EQ(Families(),
            (std::vector<CToolFamily>{{117, 1117}, {289}, {161, 160}, {198}, {144, 145, 191}}));
}

TEST_F(MainToolboxTest, ARightClickOffersTheToolsGroupWhichDetachesIntoAToolbar) {
  // A family of the built-in groups.
  ToolboxConfig builtIn;
  FillBuiltInToolboxSet(builtIn);
  const ToolboxIcon* grouped = nullptr;
  for (const ToolboxIcon& icon : builtIn.icons)
    if (!icon.group.empty()) {
      grouped = &icon;
      break;
    }
  ASSERT_NE(grouped, nullptr);
  store_.SetString("sToolboxDef60", (std::to_string(grouped->id) + " | 198 | ").c_str());
  MakeFrame();
  MenuScript::Clear();
  MenuScript::Push(kCmdDetachGroup);
  Press(At(0, 8, 8), Qt::RightButton);
  Release(At(0, 8, 8), Qt::RightButton);
  const std::vector<MenuScriptRecord> menus = MenuScript::Tracked();
  ASSERT_EQ(menus.size(), 1u);
  std::vector<std::string> texts;
  for (const MenuScriptItem& item : menus[0].items) texts.push_back(item.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Detach"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Collapse All"), texts.end());
  CHCToolbar* bar = FindGroupToolbar(grouped->group);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_TRUE(bar->IsFloating());
  // A tool of no group shows no menu.
  Press(At(1, 8, 8), Qt::RightButton);
  Release(At(1, 8, 8), Qt::RightButton);
  const std::vector<MenuScriptRecord> after = MenuScript::Tracked();
  ASSERT_GE(after.size(), 1u);
  for (std::size_t m = 1; m < after.size(); ++m)
    for (const MenuScriptItem& item : after[m].items) EXPECT_NE(item.text, "Detach") << m;
  MenuScript::Clear();
}

}  // namespace
