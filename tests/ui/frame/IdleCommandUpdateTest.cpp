// The buttons of the main window's toolbars and toolbox brought up to date
// while the program is idle: the frame offers every button's command to the
// view's update routing, which answers from the same rules as the menu, so
// a button greys, enables and checks exactly as its menu entry does. The
// sample layout in the main frame with its own toolbars and toolbox; the
// selections made by clicks on the work window's widget; the Layout
// bar's colour-management button clicked on and off.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bitmaps/colormanagement/ColorManagement.h"
#include "services/settings/GlobalSettings.h"
#include "app/KV_MFC_App.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/PartEditTool.h"
#include "graphics/Graphic.h"
#include "layers/Layer.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/ScriptedInput.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestPaths.h"
#include "ui/frame/MainFrame.h"
#include "ui/layers/LayersView.h"
#include "ui/propbars/LayoutPropBar.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbox/MainToolboxWnd.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT kCut = 175;
constexpr UINT kLayoutTool = 117;
// The Basic bar's button for the layout tool is looked up under this id, while the toolbox answers
// for the same tool under 117.
constexpr UINT kLayoutToolEnd = 1117;
constexpr UINT kNodeEditTool = 161;
constexpr UINT kRectangleTool = 144;
constexpr UINT kCmdLayoutSize = 157;

// Serves only as a non-null factory to register. It creates no tool and answers 0 to every
// message, but a tool passed with WM_DESTROY is its to delete.
LRESULT StandInToolProc(CEditTool* tool, CGraphicsEditor*, UINT message, WPARAM, LPARAM) {
  if (tool && message == WM_DESTROY) delete tool;
  return 0;
}

class IdleCommandUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // LUMAFORM_DATA has to be set, since a path can't be built from a null pointer. The folder
    // carries the running test's name, so tests don't share files, and what an earlier run left in
    // it is removed first.
    root_ = fs::path(std::getenv("LUMAFORM_DATA")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    fs::create_directories(root_ / "runtime");
    setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    // The global store will point at a member of this fixture, so the previous pointer is kept and
    // has to be put back before the fixture is destroyed.
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    // A copy of the whole record, so that whatever a test changes in the settings is undone at
    // once in TearDown.
    savedGlobals_ = Globals;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    MenuScript::Clear();
    // These are the ids of kLayoutTool, kNodeEditTool and kRectangleTool, which the toolbox test
    // queries. The string is stored before the frame is created, so it is there for anything that
    // reads the setting from then on.
    store_.SetString("sToolboxDef60", "117 | 161 | 144 | ");
    InstallPartEditTool();

    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    ::SetWindowPos(Frame(), nullptr, 40, 40, 1200, 800, SWP_NOZORDER);
    // The frame takes this view over, so nothing here deletes it and view_ must not be used once
    // frame_ is reset.
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(Frame(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    ASSERT_EQ(frame_->CreateToolbars(), 1);
    frame_->ActivateFrame(SW_SHOW);
    app_.m_pMainWnd = frame_.get();
    app_.Init2();
    app_.LayoutEditor = &view_->GetEditor();
    view_->OnInitialUpdate();
    frame_->RecalcLayout();
    const std::string sample = FixturesFolder() + "/../../data/samples/sample.lyt";
    // SendMessage returns only after the load has been handled, so the pointer into the local
    // string stays valid for as long as it is needed. Any answer but 1 ends the set-up.
    ASSERT_EQ(SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                          reinterpret_cast<LPARAM>(sample.c_str())),
              1);
    Pump();
    // The Arrange bar too, so that its alignments are checked as well.
    frame_->OnShowCommand(33026);
    frame_->RecalcLayout();
    Pump();
    // Taken only after the load and the last layout pass have been pumped through; the clicks go
    // to this window's widget.
    work_ = view_->GetEditor().GetWorkWindow();
    widget_ = ScriptedInputWidget(work_);
    ASSERT_NE(widget_, nullptr);
  }
  // Google Test calls this even when an ASSERT has ended SetUp early, hence the test for a frame
  // that may not exist.
  void TearDown() override {
    if (frame_ && frame_->GetSafeHwnd()) MenuScript::CloseBarMenus(Frame());
    // The toolbox test registers a factory for the rectangle, and the registration isn't part of
    // the fixture. Left in place, it would make the tool available to a later test in the same
    // process that expects it greyed.
    SetLayoutToolFactory(kRectangleTool, nullptr);
    // The application holds plain pointers to the editor and the frame. They are cleared before
    // the frame goes, so the Pump that follows, which still calls the application, can't reach
    // destroyed objects.
    app_.LayoutEditor = nullptr;
    app_.m_pMainWnd = nullptr;
    frame_.reset();
    Pump();
    Globals = savedGlobals_;
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
  }

  HWND Frame() const { return frame_->GetSafeHwnd(); }
  // Handles what is queued and returns when the queue is empty. The limit of 10000 messages keeps
  // a message that posts itself again from hanging the test. A message taken by the
  // pre-translation is not dispatched a second time.
  void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (app_.PreTranslateMessage(&m)) continue;
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  // Flips the flag in the editor directly, without a command, so a button can show the change only
  // through a later idle pass. The qualified names call CPartEditor's own versions even if the
  // derived editor overrides them.
  void ToggleColours() {
    CLayoutEditor& editor = view_->GetEditor();
    editor.CPartEditor::SetViewFlags(kViewShowColors,
                                     (editor.CPartEditor::GetViewFlags() & kViewShowColors) == 0);
  }
  // The message loop's first idle pass.
  void Idle() { app_.CWinApp::OnIdle(0); }
  // An ASSERT in here returns only from this helper; the calling test runs on, though it is marked
  // as failed.
  void ClickFirstLetter() {
    CLayoutEditor& editor = view_->GetEditor();
    void* at = nullptr;
    CGraphic* letter = editor.GetNextGraphic(at);
    ASSERT_NE(letter, nullptr);
    const FRECT b = letter->GetRWBounds(0);
    // Layout heights grow upwards from the bottom edge. A letter with left 2, width 3, bottom 1
    // and height 4 is clicked at (2.3, 3).
    const FPOINT inside(b.left + b.Width() * 0.1f, b.bottom + b.Height() * 0.5f);
    const QPoint p = ScriptedInputPoint(work_, editor.RealToWindow(inside));
    QTest::mousePress(widget_, Qt::LeftButton, Qt::NoModifier, p);
    Pump();
    QTest::mouseRelease(widget_, Qt::LeftButton, Qt::NoModifier, p);
    Pump();
    ASSERT_NE(editor.GetCurrentObject(), nullptr);
  }
  // Returns a copy of the button as it is now, so a test has to ask again after each idle pass. If
  // the bar is missing the failure is recorded and the zeroed button reads as neither enabled nor
  // checked.
  TBBUTTON Button(const char* bar, UINT id) {
    TBBUTTON b{};
    CToolBar2* toolbar = frame_->FindToolbarByName(bar);
    EXPECT_NE(toolbar, nullptr) << bar;
    if (toolbar) {
      EXPECT_TRUE(toolbar->GetButton(toolbar->CommandToIndex(static_cast<int>(id)), &b));
    }
    return b;
  }
  // Every button of the visible bars whose command is in the main menu
  // shows the state the menu gives its entry.
  void ExpectButtonsAgreeWithTheMenu(const char* state) {
    MenuScript::CloseBarMenus(Frame());
    HMENU menu = GetMenu(Frame());
    // Each popup is opened once so that its entries are brought up to date before they are read.
    // The buttons get no such refresh here: the caller has to run Idle first, or old button states
    // are compared.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      ASSERT_TRUE(MenuScript::OpenBarPopup(Frame(), i));
      MenuScript::CloseBarMenus(Frame());
    }
    int compared = 0;
    for (const char* name : {"Standard", "Arrange"}) {
      CToolBar2* bar = frame_->FindToolbarByName(name);
      ASSERT_NE(bar, nullptr);
      for (int i = 0; i < bar->GetButtonCount(); ++i) {
        TBBUTTON b{};
        ASSERT_TRUE(bar->GetButton(i, &b));
        const UINT id = static_cast<UINT>(b.idCommand);
        if ((b.fsStyle & TBSTYLE_SEP) || id == 0) continue;
        const UINT entry = GetMenuState(menu, id, MF_BYCOMMAND);
        // GetMenuState gives this value, -1 as unsigned, for an id the menu doesn't have; such a
        // button has nothing to be compared with.
        if (entry == 0xFFFFFFFFu) continue;
        ++compared;
        EXPECT_EQ((b.fsState & TBSTATE_ENABLED) != 0, (entry & MF_GRAYED) == 0)
            << state << ": " << name << " button " << id;
        EXPECT_EQ((b.fsState & TBSTATE_CHECKED) != 0, (entry & MF_CHECKED) != 0)
            << state << ": " << name << " button " << id;
      }
    }
    // Guards against a pass with nothing checked: if the bars were empty or the ids didn't match
    // the menu, the loops would skip every button without a failure.
    EXPECT_GT(compared, 20) << state;
  }

  fs::path root_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  GlobalSettingsRecord savedGlobals_;
  CKV_MFC_App app_;
  // Declared after store_ and app_, so it is destroyed before them even if TearDown didn't reset
  // it.
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
  HWND work_ = nullptr;
  QWidget* widget_ = nullptr;
};

TEST_F(IdleCommandUpdateTest, AToolbarButtonGreysWithNothingSelectedAndEnablesAfterASelection) {
  Idle();
  EXPECT_FALSE(Button("Standard", kCut).fsState & TBSTATE_ENABLED);
  // A click on the greyed button sends nothing.
  CToolBar2* standard = frame_->FindToolbarByName("Standard");
  const RECT r = standard->GetItemRect(standard->CommandToIndex(static_cast<int>(kCut)));
  QWidget* bar = ScriptedInputWidget(standard->GetSafeHwnd());
  ASSERT_NE(bar, nullptr);
  // Four pixels in from the button's corner, so the click lands on the button and not on its edge.
  const QPoint p = ScriptedInputPoint(standard->GetSafeHwnd(), POINT{r.left + 4, r.top + 4});
  const int graphics = view_->GetEditor().GetGraphicCount();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, p);
  Pump();
  EXPECT_EQ(view_->GetEditor().GetGraphicCount(), graphics);
  ExpectButtonsAgreeWithTheMenu("nothing selected");

  ClickFirstLetter();
  // Nothing changes before the queue is idle again.
  EXPECT_FALSE(Button("Standard", kCut).fsState & TBSTATE_ENABLED);
  // The click changed the selection but no button; this pass carries the new state to the bars.
  Idle();
  EXPECT_TRUE(Button("Standard", kCut).fsState & TBSTATE_ENABLED);
  ExpectButtonsAgreeWithTheMenu("a letter selected");

  // A view toggle checks its button as it checks its entry.
  const bool colours = Button("Standard", 184).fsState & TBSTATE_CHECKED;
  ToggleColours();
  Idle();
  EXPECT_NE((Button("Standard", 184).fsState & TBSTATE_CHECKED) != 0, colours);
  ExpectButtonsAgreeWithTheMenu("colours toggled");
}

TEST_F(IdleCommandUpdateTest, ToolboxToolsShowTheRunningToolAndGreyToolsNobodyRegistered) {
  auto* toolbox = dynamic_cast<CMainToolboxWnd*>(frame_->GetToolbox());
  ASSERT_NE(toolbox, nullptr);
  // The checked state expected below depends on the load having left the layout tool running.
  ASSERT_TRUE(CEditTool::HasType(view_->GetEditor().GetTool(), kLayoutToolType));
  Idle();
  EXPECT_TRUE(toolbox->GetCommandFlags(kLayoutTool) & kToolChecked);
  EXPECT_FALSE(toolbox->GetCommandFlags(kLayoutTool) & kToolDisabled);
  // No subsystem has registered the node editor or the rectangle yet.
  EXPECT_TRUE(toolbox->GetCommandFlags(kNodeEditTool) & kToolDisabled);
  EXPECT_TRUE(toolbox->GetCommandFlags(kRectangleTool) & kToolDisabled);
  EXPECT_FALSE(toolbox->GetCommandFlags(kRectangleTool) & kToolChecked);
  // The Basic bar's buttons of the same tools agree.
  frame_->OnShowCommand(33001);
  frame_->RecalcLayout();
  // The bar was hidden during the earlier pass and hidden bars are not updated, so its buttons
  // need a pass of their own once it shows.
  Idle();
  EXPECT_TRUE(Button("Basic", kLayoutToolEnd).fsState & TBSTATE_CHECKED);
  EXPECT_FALSE(Button("Basic", kNodeEditTool).fsState & TBSTATE_ENABLED);

  // View | Show Main Toolbox is checked while the toolbox shows.
  auto toolboxChecked = [this] {
    // The entry's check mark is set when its popup opens, so popup 2 is opened and closed again
    // before the state is read.
    MenuScript::CloseBarMenus(Frame());
    EXPECT_TRUE(MenuScript::OpenBarPopup(Frame(), 2));
    MenuScript::CloseBarMenus(Frame());
    return (GetMenuState(GetMenu(Frame()), kCmdShowMainToolbox, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  EXPECT_TRUE(toolboxChecked());
  frame_->OnShowCommand(kCmdShowMainToolbox);
  frame_->RecalcLayout();
  EXPECT_FALSE(toolboxChecked());
  // Shows the toolbox again, since the last checks query its flags after another idle pass.
  frame_->OnShowCommand(kCmdShowMainToolbox);
  frame_->RecalcLayout();

  // Once the rectangle's factory is registered its tool is available.
  SetLayoutToolFactory(kRectangleTool, &StandInToolProc);
  Idle();
  EXPECT_FALSE(toolbox->GetCommandFlags(kRectangleTool) & kToolDisabled);
  EXPECT_TRUE(Button("Basic", kRectangleTool).fsState & TBSTATE_ENABLED);
}

TEST_F(IdleCommandUpdateTest, TheFramesIdleMessageUpdatesOnlyVisibleBars) {
  CToolBar2* hidden = frame_->FindToolbarByName("View");
  ASSERT_NE(hidden, nullptr);
  ASSERT_FALSE(hidden->IsVisible());
  auto checked = [](CToolBar2* bar) {
    TBBUTTON b{};
    EXPECT_TRUE(bar->GetButton(bar->CommandToIndex(184), &b));
    return (b.fsState & TBSTATE_CHECKED) != 0;
  };
  const bool kept = checked(hidden);
  SendMessage(Frame(), WM_IDLEUPDATECMDUI, TRUE, 0);
  // The two bars must end up different for the test to prove anything. If the hidden bar has the
  // button unchecked and Standard shows it unchecked too, the colours are toggled and a second
  // message checks Standard's. If they already differ, no toggle is needed.
  if (checked(frame_->FindToolbarByName("Standard")) == kept) {
    ToggleColours();
    SendMessage(Frame(), WM_IDLEUPDATECMDUI, TRUE, 0);
  }
  // The visible Standard bar shows the toggle; the hidden View bar keeps
  // what it had.
  EXPECT_NE(checked(frame_->FindToolbarByName("Standard")), kept);
  EXPECT_EQ(checked(hidden), kept);
}

TEST_F(IdleCommandUpdateTest, TheLayoutBarsColourManagementButtonSwitchesAndShowsTheSetting) {
  // View | Layout Size shows the Layout bar.
  SendMessage(Frame(), WM_COMMAND, kCmdLayoutSize, 0);
  frame_->RecalcLayout();
  Pump();
  CToolBar2* bar = frame_->FindPropBarByCommand(kLayoutPropBarShowId);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->IsVisible());
  const auto checked = [&] {
    TBBUTTON b{};
    EXPECT_TRUE(bar->GetButton(bar->CommandToIndex(kLayoutBarColorManaged), &b));
    return (b.fsState & TBSTATE_CHECKED) != 0;
  };
  // Ends with an idle pass because the click changes the setting, while the check mark follows
  // only when the buttons are updated.
  const auto click = [&] {
    const RECT r = bar->GetItemRect(bar->CommandToIndex(kLayoutBarColorManaged));
    const QPoint p = ScriptedInputPoint(bar->GetSafeHwnd(), POINT{r.left + 4, r.top + 4});
    QTest::mouseClick(ScriptedInputWidget(bar->GetSafeHwnd()), Qt::LeftButton, Qt::NoModifier, p);
    Pump();
    Idle();
  };
  Idle();
  // The expectations are relative to the setting found at the start, so the test holds for either
  // value. Two clicks cover both directions and end where it began.
  const bool managed = IsColorManaged();
  EXPECT_EQ(checked(), managed);
  click();
  EXPECT_NE(IsColorManaged(), managed);
  EXPECT_EQ(checked(), !managed);
  click();
  EXPECT_EQ(IsColorManaged(), managed);
  EXPECT_EQ(checked(), managed);
}

TEST_F(IdleCommandUpdateTest, TheLayersTabsToolbarFollowsTheListsCurrentLine) {
  ASSERT_TRUE(frame_->ActivateSideBarTab("Layers", true));
  Pump();
  CLayersView* pane = CLayersView::GetRegistered();
  ASSERT_NE(pane, nullptr);
  CToolBar2& bar = pane->GetToolBar();
  CLayerListBox& list = pane->GetList();
  auto state = [&bar](UINT id) {
    TBBUTTON b{};
    EXPECT_TRUE(bar.GetButton(bar.CommandToIndex(static_cast<int>(id)), &b)) << id;
    return b.fsState;
  };
  // An index of -1 leaves the list without a current line.
  list.SetCurSel(-1);
  Idle();
  EXPECT_FALSE(state(kCmdDeleteLayerLine) & TBSTATE_ENABLED);
  EXPECT_FALSE(state(kCmdLayerPrints) & TBSTATE_ENABLED);

  list.SetCurSel(0);
  CLayer* layer = list.GetSelectedLayer();
  ASSERT_NE(layer, nullptr);
  // Set directly so that the button is known to start checked, whatever the sample stores for this
  // layer.
  layer->SetFlag(LF_PRINT, true);
  Idle();
  EXPECT_TRUE(state(kCmdDeleteLayerLine) & TBSTATE_ENABLED);
  EXPECT_TRUE(state(kCmdLayerPrints) & TBSTATE_CHECKED);

  // The button's click switches the layer's printing off, and the next idle
  // pass shows the button unchecked.
  const RECT r = bar.GetItemRect(bar.CommandToIndex(static_cast<int>(kCmdLayerPrints)));
  // The middle of the button in the bar's client coordinates, x in the low word and y in the high
  // one: a button from 10 to 34 across is hit at 22. The messages go straight to the bar, not
  // through its widget.
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  SendMessage(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessage(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
  Pump();
  Idle();
  EXPECT_FALSE(layer->HasFlag(LF_PRINT));
  EXPECT_FALSE(state(kCmdLayerPrints) & TBSTATE_CHECKED);

  // Move To Layer follows the layout's selection and hands the command to
  // the layout editor, which asks for the layer.
  EXPECT_FALSE(state(kCmdLayerMoveToLayer) & TBSTATE_ENABLED);
  ClickFirstLetter();
  Idle();
  // Ends the test if the button is still greyed, as a click on it then couldn't bring up the
  // dialog.
  ASSERT_TRUE(state(kCmdLayerMoveToLayer) & TBSTATE_ENABLED);
  std::string asked;
  {
    // Has to be in place before the click, because the modal dialog would otherwise wait for a
    // user. It notes the title and cancels, so no layer is chosen. The string is declared outside
    // the block to outlive the script that writes to it.
    ModalScript script([&asked](HWND dialog) {
      char title[100] = {};
      GetWindowText(dialog, title, sizeof title);
      asked = title;
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    const RECT move = bar.GetItemRect(bar.CommandToIndex(static_cast<int>(kCmdLayerMoveToLayer)));
    const LPARAM on = MAKELPARAM((move.left + move.right) / 2, (move.top + move.bottom) / 2);
    SendMessage(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, on);
    SendMessage(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, on);
    Pump();
  }
  // Stays empty if no dialog came up, so this also fails when the command never reached the
  // editor.
  EXPECT_EQ(asked, "Move to Layer");
}

}  // namespace
