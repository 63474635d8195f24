// The main menu's entries as a user finds them when a menu opens: greyed,
// enabled and checked by the current object, the layout, the clipboard and
// the settings, the Undo and Redo texts with their keys, and the same
// states answered to a toolbar button's update request. The sample layout
// in the main frame, clicked and dragged through the work window's widget,
// the menus opened through the platform layer's menu bar.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/KV_MFC_App.h"
#include "core/DeveloperMode.h"
#include "editor/CommandStates.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/PartEditTool.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/CmdUI.h"
#include "platform/system/Clipboard.h"
#include "platform/system/GlobalMemory.h"
#include "platform/windows/Accelerators.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TestPaths.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPosition.h"
#include "core/help/ShowHelpTopic.h"
#include "services/resources/ResourceMenus.h"
#include "tools/vecedit/VecEditTool.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/frame/AccelArray.h"
#include "ui/frame/MainFrame.h"

namespace fs = std::filesystem;

namespace {

const std::string& SamplePath() {
  static const std::string path = FixturesFolder() + "/../../data/samples/sample.lyt";
  return path;
}

// The positions of the main menu's pop-ups.
constexpr int kEditMenu = 1;
constexpr int kViewMenu = 2;
constexpr int kArrangeMenu = 3;
constexpr int kToolsMenu = 5;
constexpr int kLEDMenu = 6;
constexpr int kHelpMenu = 7;

class MenuStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(std::getenv("LUMAFORM_DATA")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    fs::create_directories(root_ / "runtime");
    setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    savedGlobals_ = Globals;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    MenuScript::Clear();
    InputReset();
    InstallPartEditTool();

    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    frame_->RecalcLayout();
    frame_->ActivateFrame(SW_SHOW);
    app_.m_pMainWnd = frame_.get();
    app_.Init2();
    app_.LayoutEditor = &Editor();
    view_->OnInitialUpdate();
    frame_->RecalcLayout();
    ASSERT_EQ(SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                          reinterpret_cast<LPARAM>(SamplePath().c_str())),
              1);
    Pump();
    work_ = Editor().GetWorkWindow();
    widget_ = ScriptedInputWidget(work_);
    ASSERT_NE(widget_, nullptr);
  }
  void TearDown() override {
    if (frame_ && frame_->GetSafeHwnd()) MenuScript::CloseBarMenus(frame_->GetSafeHwnd());
    app_.LayoutEditor = nullptr;
    app_.m_pMainWnd = nullptr;
    frame_.reset();
    Pump();
    Globals = savedGlobals_;
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
    InputReset();
  }

  CLayoutEditor& Editor() { return view_->GetEditor(); }
  HWND Frame() const { return frame_->GetSafeHwnd(); }

  void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (app_.PreTranslateMessage(&m)) continue;
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  QPoint At(const FPOINT& p) { return ScriptedInputPoint(work_, Editor().RealToWindow(p)); }
  // Inside the letter's left stem, away from the frame handles (which
  // scale the selected letter).
  FPOINT InLetter(CGraphic* letter) {
    const FRECT b = letter->GetRWBounds(0);
    return FPOINT(b.left + b.Width() * 0.15f, b.bottom + b.Height() * 0.3f);
  }
  void Click(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    MenuScript::CloseBarMenus(Frame());
    if (mods & Qt::ShiftModifier) QTest::keyPress(widget_, Qt::Key_Shift, mods);
    QTest::mousePress(widget_, Qt::LeftButton, mods, p);
    Pump();
    QTest::mouseRelease(widget_, Qt::LeftButton, mods, p);
    if (mods & Qt::ShiftModifier) QTest::keyRelease(widget_, Qt::Key_Shift);
    Pump();
  }
  void Drag(QPoint from, QPoint to) {
    MenuScript::CloseBarMenus(Frame());
    QTest::mousePress(widget_, Qt::LeftButton, Qt::NoModifier, from);
    Pump();
    QTest::mouseMove(widget_, from + QPoint(10, 5));
    Pump();
    QTest::mouseMove(widget_, to);
    Pump();
    QTest::mouseRelease(widget_, Qt::LeftButton, Qt::NoModifier, to);
    Pump();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    MenuScript::CloseBarMenus(Frame());
    QTest::keyClick(widget_, key, mods);
    Pump();
  }
  CGraphic* Letter(int index) {
    void* position = nullptr;
    CGraphic* g = nullptr;
    for (int i = 0; i <= index; ++i) g = Editor().GetNextGraphic(position);
    return g;
  }

  // Opens the pop-up of the menu bar as a click would (WM_INITMENU runs
  // the rules) and answers the bar's menu.
  HMENU Open(int position) {
    MenuScript::CloseBarMenus(Frame());
    EXPECT_TRUE(MenuScript::OpenBarPopup(Frame(), position));
    return GetMenu(Frame());
  }
  bool Greyed(HMENU menu, UINT id) {
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
  }
  bool Checked(HMENU menu, UINT id) {
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
  // What a toolbar button of the command is told by the frame's routing.
  CCmdUI ButtonState(UINT id) {
    CCmdUI ui(id);
    EXPECT_TRUE(frame_->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) << id;
    return ui;
  }

  fs::path root_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  GlobalSettingsRecord savedGlobals_;
  CKV_MFC_App app_;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
  HWND work_ = nullptr;
  QWidget* widget_ = nullptr;
};

// The fixture states, as the user makes them on the sample.
enum Fixture { kNothing, kPart, kLockedPart, kSelectionGroup, kGroup, kFixtureCount };

// Whether each command is enabled in each fixture state.
struct Expected {
  UINT id;
  int menu;
  bool enabled[kFixtureCount];
};
// clang-format off
const Expected kCases[] = {
    //                    nothing part   locked sel.gr group
    {175,   kEditMenu,    {false, true,  true,  true,  true}},   // Cut
    {176,   kEditMenu,    {false, true,  true,  true,  true}},   // Copy
    {11109, kEditMenu,    {false, true,  true,  true,  true}},   // Delete
    {256,   kEditMenu,    {false, true,  false, true,  true}},   // Duplicate
    {25483, kEditMenu,    {false, true,  false, true,  true}},   // Duplicate in Place
    {23761, kEditMenu,    {false, true,  true,  true,  true}},   // Fill Color...
    {23762, kEditMenu,    {false, true,  true,  true,  true}},   // Stroke Color...
    {302,   kArrangeMenu, {false, false, false, true,  false}},  // Create Group
    {121,   kArrangeMenu, {false, false, false, true,  true}},   // Ungroup
    {23251, kArrangeMenu, {false, false, false, true,  true}},   // Align Top
    {231,   kArrangeMenu, {false, true,  false, true,  true}},   // Align Left
    {185,   kArrangeMenu, {false, true,  false, true,  true}},   // To Top
    {258,   kArrangeMenu, {false, true,  false, true,  true}},   // Mirror Horizontal
    {8269,  kArrangeMenu, {false, true,  false, true,  true}},   // Step and Repeat
    {24242, kLEDMenu,     {false, true,  true,  true,  true}},   // Convert directly to LED
    {24858, kLEDMenu,     {false, true,  false, true,  true}},   // Remove Internal Loops
    {205,   kArrangeMenu, {true,  true,  true,  true,  true}},   // Group All
    {25290, kToolsMenu,   {false, true,  true,  true,  true}},   // Remove All Contour Cut Paths
    {25301, kToolsMenu,   {false, true,  true,  true,  true}},   // Create Contour for Bitmap
    {24769, kToolsMenu,   {false, false, false, false, false}},  // De-multiply Alpha: no bitmap
};
// clang-format on

TEST_F(MenuStateTest, EntriesFollowTheCurrentObjectAndTheButtonsAgree) {
  CGraphic* first = Letter(0);
  CGraphic* second = Letter(1);
  ASSERT_NE(second, nullptr);
  const char* names[] = {"nothing", "part", "locked part", "selection group", "group"};
  for (int state = 0; state < kFixtureCount; ++state) {
    SCOPED_TRACE(names[state]);
    // The ordinary group is the selection group of the state before.
    if (state != kGroup) {
      first->Type2 &= ~EO2_LOCKED;
      Editor().SelectGraphic(nullptr);
      if (state != kNothing) Click(At(InLetter(first)));
      if (state == kLockedPart) first->Type2 |= EO2_LOCKED;
      if (state == kSelectionGroup) Click(At(InLetter(second)), Qt::ShiftModifier);
    }
    CBaseGraphic* current = Editor().GetCurrentObject();
    if (state == kNothing) {
      ASSERT_EQ(current, nullptr);
    } else if (state <= kLockedPart) {
      ASSERT_EQ(current, first);
    } else {
      ASSERT_NE(current, nullptr);
      ASSERT_NE(current->GetAsGroup(), nullptr);
      ASSERT_NE(current->Type2 & EO2_SELECTION, 0u);
      // An ordinary group: the same group no longer the temporary one.
      if (state == kGroup) current->Type2 &= ~EO2_SELECTION;
    }
    for (const Expected& c : kCases) {
      HMENU menu = Open(c.menu);
      EXPECT_EQ(!Greyed(menu, c.id), c.enabled[state]) << c.id;
      const CCmdUI button = ButtonState(c.id);
      EXPECT_EQ(button.IsEnabled(), c.enabled[state]) << "button " << c.id;
    }
    // Alignment and mirror marks are off without a current object.
    if (state == kNothing) {
      HMENU menu = Open(kArrangeMenu);
      for (UINT id : {231u, 232u, 233u, 258u, 259u}) EXPECT_FALSE(Checked(menu, id)) << id;
    }
  }
}

TEST_F(MenuStateTest, TheDiagnosticTubeCommandsShowOnlyInTheDeveloperMode) {
  // The frame's menu, made outside the developer mode: the LED menu holds
  // neither "LT Tool" nor "LT", nor the pop-up they stand in.
  HMENU led = GetSubMenu(GetMenu(Frame()), kLEDMenu);
  ASSERT_NE(led, nullptr);
  for (UINT id : {26447u, 26445u})
    EXPECT_EQ(GetMenuState(led, id, MF_BYCOMMAND), kMenuNoItem) << id;
  for (int i = 0; i < GetMenuItemCount(led); ++i)
    EXPECT_NE(GetMenuText(led, static_cast<UINT>(i), MF_BYPOSITION), "Test") << i;
  // In the developer mode both stay, in the "Test" pop-up.
  for (bool developer : {false, true}) {
    SetDeveloperModeForTest(developer);
    HMENU menu = LoadResMenu(kMainMenuId);
    CMainFrame::DropTestMenus(menu);
    for (UINT id : {26447u, 26445u})
      EXPECT_EQ(GetMenuState(menu, id, MF_BYCOMMAND) != kMenuNoItem, developer) << id;
    DestroyMenu(menu);
  }
  SetDeveloperModeForTest(false);
}

// Help > What's New opens a help page: without the page it is greyed and
// its tooltip says why; with the page in place it is enabled, no tooltip.
TEST_F(MenuStateTest, WhatsNewIsGreyedWithAReasonWhileItsPageIsNotInstalled) {
  const fs::path page = HelpTopicTarget(kWhatsNewTopic);
  ASSERT_FALSE(fs::exists(page)) << page;
  HMENU help = Open(kHelpMenu);
  EXPECT_TRUE(Greyed(help, 23817));
  EXPECT_EQ(GetMenuItemTip(help, 23817, MF_BYCOMMAND), kHelpNotInstalledTip);
  std::error_code error;
  fs::create_directories(page.parent_path(), error);
  std::ofstream(page) << "<html></html>";
  ASSERT_TRUE(fs::exists(page)) << page;
  help = Open(kHelpMenu);
  EXPECT_FALSE(Greyed(help, 23817));
  EXPECT_EQ(GetMenuItemTip(help, 23817, MF_BYCOMMAND), "");
  // The page and the folders made for it (only empty ones go).
  fs::remove(page);
  for (fs::path folder = page.parent_path(); fs::remove(folder, error);)
    folder = folder.parent_path();
}

TEST_F(MenuStateTest, UndoAndRedoSayWhatTheyWouldDoWithTheirKeys) {
  // A second key for Undo in the alpha table: both show, the first table's
  // first.
  CAccelArray* alpha = app_.GetCustomAlphaAccelerators();
  ASSERT_NE(alpha, nullptr);
  const ACCEL2 backspace{static_cast<WORD>(FVIRTKEY | FALT), VK_BACK, 23694};
  alpha->Add(backspace);
  const std::string keys = "Ctrl+Z, " + AccelKeyText(backspace);

  HMENU menu = Open(kEditMenu);
  EXPECT_EQ(GetMenuText(menu, 23694, MF_BYCOMMAND), "Can't Undo\t" + keys);
  EXPECT_TRUE(Greyed(menu, 23694));
  EXPECT_EQ(GetMenuText(menu, 23695, MF_BYCOMMAND), "Can't Redo\tCtrl+Y");
  EXPECT_TRUE(Greyed(menu, 23695));
  EXPECT_FALSE(ButtonState(23694).IsEnabled());

  CGraphic* letter = Letter(0);
  const QPoint press = At(InLetter(letter));
  Click(press);
  Drag(press, press + QPoint(40, 20));
  const std::string move = std::string("Move '") + letter->Name + "'";
  menu = Open(kEditMenu);
  EXPECT_EQ(GetMenuText(menu, 23694, MF_BYCOMMAND), "Undo " + move + "\t" + keys);
  EXPECT_FALSE(Greyed(menu, 23694));
  EXPECT_TRUE(ButtonState(23694).IsEnabled());

  Key(Qt::Key_Z, Qt::ControlModifier);
  menu = Open(kEditMenu);
  EXPECT_EQ(GetMenuText(menu, 23695, MF_BYCOMMAND), "Redo " + move + "\tCtrl+Y");
  EXPECT_FALSE(Greyed(menu, 23695));
  EXPECT_TRUE(ButtonState(23695).IsEnabled());

  // A command without keys in either table keeps the text the rule gives.
  alpha->SetEntries({});
  app_.GetCustomAccelerators()->SetEntries({});
  menu = Open(kEditMenu);
  EXPECT_EQ(GetMenuText(menu, 23695, MF_BYCOMMAND), "Redo " + move);
}

TEST_F(MenuStateTest, PasteFollowsTheClipboardAndIsLeftAloneWhileItIsHeld) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  HMENU menu = Open(kEditMenu);
  EXPECT_TRUE(Greyed(menu, 177));
  EXPECT_TRUE(Greyed(menu, 23098));
  EXPECT_TRUE(Greyed(menu, 24094));

  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
  std::memcpy(GlobalLock(block), "hello", 6);
  GlobalUnlock(block);
  ASSERT_NE(SetClipboardData(CF_TEXT, block), nullptr);
  CloseClipboard();
  menu = Open(kEditMenu);
  EXPECT_FALSE(Greyed(menu, 177));
  EXPECT_FALSE(Greyed(menu, 23098));
  // Text is no layout object: Paste In Place stays greyed.
  EXPECT_TRUE(Greyed(menu, 24094));

  // Held open elsewhere: the paste entries keep what they showed.
  MenuScript::CloseBarMenus(Frame());
  EnableMenuItem(menu, 177, MF_BYCOMMAND | MF_GRAYED);
  ASSERT_TRUE(OpenClipboard(nullptr));
  menu = Open(kEditMenu);
  EXPECT_TRUE(Greyed(menu, 177));
  CloseClipboard();
  menu = Open(kEditMenu);
  EXPECT_FALSE(Greyed(menu, 177));
}

TEST_F(MenuStateTest, ViewTogglesAndSettingsAreChecked) {
  HMENU menu = Open(kViewMenu);
  const bool colours = (Editor().CPartEditor::GetViewFlags() & kViewShowColors) != 0;
  EXPECT_EQ(Checked(menu, 184), colours);
  Editor().CPartEditor::SetViewFlags(kViewShowColors, !colours);
  menu = Open(kViewMenu);
  EXPECT_EQ(Checked(menu, 184), !colours);
  EXPECT_EQ(ButtonState(184).GetCheck(), colours ? 0 : 1);

  Globals.TransBG = 1;
  Globals.ShowPrintableArea = 0;
  menu = Open(kViewMenu);
  EXPECT_TRUE(Checked(menu, 24176));
  EXPECT_FALSE(Checked(menu, 23109));
  // The frame made no side bar: "Show Side Bar" is unchecked.
  EXPECT_FALSE(Checked(menu, kCmdShowSideBar));
  // Without a grid spacing the grid entries are greyed.
  Editor().GetGrid().xSpacing = Editor().GetGrid().ySpacing = 0;
  menu = Open(kViewMenu);
  EXPECT_TRUE(Greyed(menu, 143));
  EXPECT_TRUE(Greyed(menu, 148));
  Editor().GetGrid().xSpacing = 1;
  Editor().GetGrid().flags = 0x1;
  menu = Open(kViewMenu);
  EXPECT_TRUE(Checked(menu, 143));
  EXPECT_FALSE(Checked(menu, 148));
}

// The rules of entries the shipped menu does not carry, read from the
// record the menu is written from.
TEST_F(MenuStateTest, PowerSupplyModeAndIconSetRules) {
  struct Case {
    int mode;
    UINT checked;
  };
  for (const Case& c : {Case{0, 26541}, Case{26541, 26541}, Case{26307, 26307}}) {
    Globals.DefaultPowerSupplyMode = c.mode;
    CCommandStates states;
    Editor().CollectMenuStates(states);
    for (UINT id : {26306u, 26307u, 26309u, 26411u, 26541u}) {
      EXPECT_EQ(states.IsChecked(id), id == c.checked) << c.mode << " " << id;
      EXPECT_TRUE(states.IsEnabled(id)) << "the sample holds graphics";
    }
  }
  Globals.HCIconMode = 0;
  CCommandStates states;
  Editor().CollectMenuStates(states);
  EXPECT_TRUE(states.IsChecked(25365));
  EXPECT_FALSE(states.IsChecked(25321));
  // LED options without a current object: greyed and unchecked.
  for (UINT id : {24966u, 24968u, 24970u, 25770u, 25763u}) {
    EXPECT_FALSE(states.IsEnabled(id)) << id;
    EXPECT_FALSE(states.IsChecked(id)) << id;
  }
}

}  // namespace

// Tools > Node Editing is greyed while another tool is current and follows
// the node edit tool's rules while it is: the rows that want no pick open,
// the housing rows (a loop's start or end) still greyed without a pick.
TEST_F(MenuStateTest, TheNodeEditingRowsWaitForTheNodeEditTool) {
  const UINT rows[] = {168, 174, 304, 311, 906, 1178, 1179, 1190, 1191, 11023, 22030, 25493};
  HMENU menu = Open(kToolsMenu);
  for (UINT id : rows) EXPECT_TRUE(Greyed(menu, id)) << id;
  EXPECT_FALSE(Checked(menu, 25493));
  InstallVecEditTool();
  Click(At(InLetter(Letter(0))));
  SendMessage(Frame(), WM_COMMAND, 161, 0);
  Pump();
  ASSERT_NE(Editor().GetTool(), nullptr);
  ASSERT_TRUE(Editor().GetTool()->IsToolId(161));
  menu = Open(kToolsMenu);
  for (UINT id : {168u, 174u, 1178u, 1179u, 22030u, 25493u}) EXPECT_FALSE(Greyed(menu, id)) << id;
  for (UINT id : {1190u, 1191u, 11023u}) EXPECT_TRUE(Greyed(menu, id)) << id;
  EXPECT_FALSE(Checked(menu, 25493));
}
