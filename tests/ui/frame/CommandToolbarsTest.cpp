// The command toolbars and the toolbox of the main frame under the
// offscreen platform, made by the frame's own creation step: the default
// arrangement of a first start, a reset over a saved arrangement, a saved
// arrangement with no bars, a saved arrangement brought back, the show
// commands, a click on a toolbar button reaching the frame as its command,
// and the icon-set menu.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/LoadedPalettes.h"
#include "bitmaps/palettes/PaletteFiles.h"
#include "core/files/DataFiles.h"
#include "editor/view/LayoutView.h"
#include "platform/framework/DockBar.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/ScriptedInput.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/controls/ColorPaletteCtrl.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/frame/HelpBar.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/LayoutPropBar.h"
#include "ui/propbars/PartPropBar.h"
#include "ui/propbars/PropBar.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/MainToolboxWnd.h"

namespace fs = std::filesystem;

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// The frame, keeping every command it is given.
class RecordingFrame : public CMainFrame {
 public:
  std::vector<int> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(static_cast<int>(LOWORD(wParam)));
    return CMainFrame::OnCommand(wParam, lParam);
  }
};

bool DockedOn(CControlBar* bar, UINT side) {
  return bar && bar->GetDockBar() && static_cast<UINT>(bar->GetDockBar()->GetDlgCtrlID()) == side;
}

class CommandToolbarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    savedIconMode_ = Globals.HCIconMode;
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    Globals.HCIconMode = savedIconMode_;
    CurrentSettingsStore = saved_;
  }
  void MakeFrame() {
    frame_ = std::make_unique<RecordingFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 40, 40, 1000, 700, SWP_NOZORDER);
    auto* view = new CLayoutView();
    ASSERT_TRUE(view->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view);
    ASSERT_EQ(frame_->CreateToolbars(), 1);
    frame_->ActivateFrame(SW_SHOW);
    frame_->RecalcLayout();
    Pump();
  }
  // Closes the frame as the program does at exit.
  void CloseFrame() {
    frame_->SaveExitState();
    frame_.reset();
    Pump();
  }
  CToolBar2* Bar(const char* name) const { return frame_->FindToolbarByName(name); }
  void ShowBar(CToolBar2* bar, bool show) { frame_->ShowBar(bar, show, false); }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  int savedIconMode_ = 1;
  std::unique_ptr<RecordingFrame> frame_;
};

TEST_F(CommandToolbarsTest, AFirstStartDocksTheStandardBarAndTheToolbox) {
  Globals.HCIconMode = 1;
  MakeFrame();
  EXPECT_EQ(store_.GetIntDefault("Globals.RestoreToolbars", -1), 1);
  EXPECT_EQ(store_.GetIntDefault("Globals.ResetToolbars", -1), 0);
  ASSERT_EQ(frame_->GetCommandToolbars().size(), 18u);
  CToolBar2* standard = Bar("Standard");
  ASSERT_NE(standard, nullptr);
  EXPECT_TRUE(standard->IsVisible());
  EXPECT_TRUE(DockedOn(standard, AFX_IDW_DOCKBAR_TOP));
  for (const char* hidden : {"Basic", "View", "Layout", "Arrange", "Zoom", "Effects"}) {
    ASSERT_NE(Bar(hidden), nullptr) << hidden;
    EXPECT_FALSE(Bar(hidden)->IsVisible()) << hidden;
  }
  // Every button of the filled bars has an image; the Basic bar, built
  // from its defaults, ends with the three neon commands.
  for (CToolBar2* bar : frame_->GetCommandToolbars()) {
    for (const TBBUTTON& b : bar->GetButtonList()) {
      if (b.idCommand) {
        EXPECT_GE(TheToolBarImages().FindImage(b.idCommand, nullptr), 0) << b.idCommand;
      }
    }
  }
  const auto& basic = Bar("Basic")->GetButtonList();
  ASSERT_GE(basic.size(), 3u);
  EXPECT_EQ(basic[basic.size() - 1].idCommand, 196);
  EXPECT_EQ(basic[basic.size() - 3].idCommand, 33006);
  // No high-colour icon table: the classic toolbox, and the mode goes off.
  auto* toolbox = dynamic_cast<CMainToolboxWnd*>(frame_->GetToolbox());
  ASSERT_NE(toolbox, nullptr);
  EXPECT_TRUE(toolbox->IsVisible());
  EXPECT_TRUE(DockedOn(toolbox, AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(Globals.HCIconMode, 0);
  // The command toolbars take part in the row arrangement.
  EXPECT_EQ(standard->SendMessage(CMainFrame::GetIsHCToolBarMessage()), 100);
}

TEST_F(CommandToolbarsTest, ASavedArrangementIsRestoredOrResetAsTheSettingsSay) {
  // The user shows the View bar and hides the Standard bar, then quits.
  MakeFrame();
  frame_->OnShowCommand(33002);
  frame_->OnShowCommand(33000);
  frame_->RecalcLayout();
  ASSERT_TRUE(Bar("View")->IsVisible());
  ASSERT_FALSE(Bar("Standard")->IsVisible());
  CloseFrame();

  MakeFrame();
  EXPECT_TRUE(Bar("View")->IsVisible());
  EXPECT_FALSE(Bar("Standard")->IsVisible());
  CloseFrame();

  // A reset docks the defaults over it, docks the second side bar again
  // and clears itself.
  store_.SetInt("Globals.ResetToolbars", 1);
  MakeFrame();
  EXPECT_TRUE(Bar("Standard")->IsVisible());
  EXPECT_TRUE(DockedOn(Bar("Standard"), AFX_IDW_DOCKBAR_TOP));
  EXPECT_EQ(store_.GetIntDefault("Globals.ResetToolbars", -1), 0);
  ShowBar(Bar("Standard"), false);
  store_.SetInt("Globals.ResetToolbars", 1);
  store_.SetInt("Pane2Docked", 1);
  frame_->RestoreToolbarArrangement();
  EXPECT_EQ(store_.GetIntDefault("Pane2Docked", -1), 0);
  EXPECT_EQ(store_.GetIntDefault("Globals.ResetToolbars", -1), 0);
  EXPECT_TRUE(Bar("Standard")->IsVisible());
}

TEST_F(CommandToolbarsTest, ASecondRowBarJoinsTheFirstRowAndHiddenOrFloatingBarsStay) {
  MakeFrame();
  CToolBar2* standard = Bar("Standard");
  CToolBar2* zoom = Bar("Zoom");
  frame_->DockControlBar(zoom, AFX_IDW_DOCKBAR_TOP, nullptr);
  frame_->ShowBar(zoom, true, false);
  frame_->RecalcLayout();
  ASSERT_GT(zoom->GetRectInParent().top, standard->GetRectInParent().top);
  EXPECT_EQ(frame_->DumpControlBars(), 1);
  EXPECT_EQ(zoom->GetRectInParent().top, standard->GetRectInParent().top);
  EXPECT_EQ(zoom->GetRectInParent().left, standard->GetRectInParent().right);
  // A hidden bar and a floating one are left where they are.
  CToolBar2* view = Bar("View");
  frame_->ShowBar(view, true, false);
  ASSERT_TRUE(view->IsFloating());
  EXPECT_EQ(frame_->DumpControlBars(), 0);
  EXPECT_TRUE(view->IsFloating());
  EXPECT_FALSE(Bar("Layout")->IsVisible());
}

TEST_F(CommandToolbarsTest, TheHelpBarShowsTheInfoTextsAndMovesToTheTopOnADoubleClick) {
  MakeFrame();
  CHelpBar* help = frame_->GetHelpBar();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(DockedOn(help, AFX_IDW_DOCKBAR_BOTTOM));
  EXPECT_TRUE(help->IsVisible());
  CInfoBarCtrl& info = CInfoBarCtrl::Get();
  EXPECT_EQ(info.GetAreaCount(), 2);
  ResetInfoBarHoldForTest();
  SetInfoBarText("Pick a letter", 0, 0);
  EXPECT_EQ(info.GetAreaText(info.GetCurrentArea()), "Pick a letter");
  const RECT r = help->GetRectInParent();
  EXPECT_EQ(r.bottom - r.top, info.GetLineHeight());

  QWidget* widget = ScriptedInputWidget(info.GetWindow());
  ASSERT_NE(widget, nullptr);
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier,
                     ScriptedInputPoint(info.GetWindow(), POINT{20, 5}));
  Pump();
  EXPECT_TRUE(DockedOn(help, AFX_IDW_DOCKBAR_TOP));
  EXPECT_EQ(store_.GetIntDefault("m_bStatusBarTop", 0), 1);
  CloseFrame();
  // The next start docks it where it was left.
  MakeFrame();
  EXPECT_TRUE(DockedOn(frame_->GetHelpBar(), AFX_IDW_DOCKBAR_TOP));
}

TEST_F(CommandToolbarsTest, ASavedArrangementWithoutBarsDocksTheDefaults) {
  store_.SetInt("Globals.ToolBarsConfigured", 1);
  MakeFrame();
  EXPECT_TRUE(Bar("Standard")->IsVisible());
}

TEST_F(CommandToolbarsTest, TheOldToolsHideTheStandardBarOnAFirstStart) {
  store_.SetInt("Globals.Use41Tools", 1);
  MakeFrame();
  EXPECT_FALSE(Bar("Standard")->IsVisible());
  frame_->OnResetToolbars();
  EXPECT_TRUE(Bar("Standard")->IsVisible());
}

// The property bars the frame makes before it arranges its toolbars float
// at their first showing: shown by its show command, such a bar takes the
// place of the property bar on show, as the tools' bars do. A bar made
// once the arrangement is done is not marked.
TEST_F(CommandToolbarsTest, BarsMadeBeforeTheArrangementAreMarkedAndTakeTheShownBarsPlace) {
  MakeFrame();
  EXPECT_TRUE(frame_->HasArrangedToolbars());
  auto* object = dynamic_cast<CPropBar*>(frame_->FindPropBarByCommand(kPartPropBarId));
  auto* layout = dynamic_cast<CPropBar*>(frame_->FindPropBarByCommand(kLayoutPropBarShowId));
  ASSERT_NE(object, nullptr);
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(object->FloatsAtFirstShow());
  EXPECT_TRUE(layout->FloatsAtFirstShow());
  CPropBar later;
  frame_->AddControlBar(&later);
  ASSERT_EQ(later.CreatePropBar(frame_.get(), 1240, "Later", true, false), 1);
  EXPECT_FALSE(later.FloatsAtFirstShow());
  frame_->RemoveControlBar(&later);

  frame_->ShowPropBar(object);
  ShowBar(object, true);
  Pump();
  ASSERT_TRUE(object->IsVisible());
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kLayoutPropBarShowId, 0);
  Pump();
  EXPECT_TRUE(layout->IsVisible());
  EXPECT_FALSE(object->IsVisible());
  EXPECT_EQ(frame_->GetCurrentPropBar(), layout);
  EXPECT_TRUE(DockedOn(layout, AFX_IDW_DOCKBAR_TOP));
  // Shown, its command hides it.
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kLayoutPropBarShowId, 0);
  Pump();
  EXPECT_FALSE(layout->IsVisible());
}

TEST_F(CommandToolbarsTest, AClickOnAToolbarButtonGivesTheFrameItsCommand) {
  MakeFrame();
  CToolBar2* standard = Bar("Standard");
  QWidget* widget = ScriptedInputWidget(standard->GetSafeHwnd());
  ASSERT_NE(widget, nullptr);
  const RECT r = standard->GetItemRect(standard->CommandToIndex(102));
  ASSERT_LT(r.left, r.right);
  const QPoint p = ScriptedInputPoint(standard->GetSafeHwnd(), POINT{r.left + 5, r.top + 5});
  ResetInfoBarHoldForTest();
  SetInfoBarText("", 0, 0);
  QTest::mouseMove(widget, p);
  Pump();
  EXPECT_EQ(CurrentToolTipText(), "Open");
  // A fly-by bar: the command's prompt in the help bar.
  CInfoBarCtrl& info = CInfoBarCtrl::Get();
  EXPECT_EQ(info.GetAreaText(info.GetCurrentArea()), "Open");
  frame_->commands.clear();
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, p);
  Pump();
  EXPECT_EQ(frame_->commands, (std::vector<int>{102}));
}

TEST_F(CommandToolbarsTest, IconSetsNeedTheirListAndFillTheMenu) {
  const fs::path icons = GetDataFilePath("Icons");
  fs::remove_all(icons);
  fs::create_directories(icons);
  for (int i = 0; i < 10; ++i) {
    const std::string base = "Set" + std::to_string(i);
    std::ofstream(icons / (base + ".hci")) << "x";
    std::ofstream(icons / (base + ".tbx")) << "x";
  }
  std::ofstream(icons / "Lonely.hci") << "x";
  EXPECT_EQ(CMainFrame::FindIconSets(icons.string()).size(), 10u);

  MakeFrame();
  // A menu whose third popup holds, at its second item, a popup of five
  // fixed items and two old set entries.
  HMENU menu = CreateMenu();
  HMENU third = CreatePopupMenu();
  HMENU sets = CreatePopupMenu();
  for (int i = 0; i < 5; ++i) AppendMenu(sets, MF_STRING, 100 + static_cast<UINT>(i), "Fixed");
  AppendMenu(sets, MF_STRING, 9300, "Old0");
  AppendMenu(sets, MF_STRING, 9301, "Old1");
  AppendMenu(third, MF_STRING, 1, "First");
  AppendMenu(third, MF_POPUP, reinterpret_cast<UINT_PTR>(sets), "Icons");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "A");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "B");
  AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(third), "C");
  HMENU old = GetMenu(frame_->GetSafeHwnd());
  SetMenu(frame_->GetSafeHwnd(), menu);
  frame_->LoadIconSets();
  ASSERT_EQ(GetMenuItemCount(sets), 15);
  EXPECT_EQ(GetMenuItemID(sets, 4), 104u);
  EXPECT_EQ(GetMenuItemID(sets, 5), 9300u);
  EXPECT_EQ(GetMenuItemID(sets, 14), 9309u);
  EXPECT_EQ(GetMenuText(sets, 9300, MF_BYCOMMAND), "Set0");
  SetMenu(frame_->GetSafeHwnd(), old);
  DestroyMenu(menu);

  // The program's own menu: the sets follow the seven items of View's
  // "Toolbox Icons", the icon editor and the selection's icon among them; loaded twice, they are
  // listed once.
  frame_->LoadIconSets();
  frame_->LoadIconSets();
  HMENU shipped = GetSubMenu(GetSubMenu(GetMenu(frame_->GetSafeHwnd()), 2), 1);
  ASSERT_NE(shipped, nullptr);
  ASSERT_EQ(GetMenuItemCount(shipped), 17);
  EXPECT_EQ(GetMenuItemID(shipped, 0), static_cast<UINT>(kCmdStandardToolbox));
  EXPECT_EQ(GetMenuItemID(shipped, 2), 25319u);
  EXPECT_EQ(GetMenuItemID(shipped, 3), 25329u);
  EXPECT_EQ(GetMenuItemID(shipped, 7), 9300u);
  EXPECT_EQ(GetMenuText(shipped, 9309, MF_BYCOMMAND), "Set9");
  fs::remove_all(icons);

  // Its toolbox entries make the toolbox again; without an icon table the
  // high-colour choice ends as the classic toolbox, stored off.
  Globals.HCIconMode = 0;
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdHighColorToolbox, 0);
  EXPECT_EQ(store_.GetIntDefault("Globals.HCIconMode", -1), 1);
  ASSERT_NE(dynamic_cast<CMainToolboxWnd*>(frame_->GetToolbox()), nullptr);
  EXPECT_TRUE(frame_->GetToolbox()->IsVisible());
  EXPECT_TRUE(DockedOn(frame_->GetToolbox(), AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(Globals.HCIconMode, 0);
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdStandardToolbox, 0);
  EXPECT_EQ(store_.GetIntDefault("Globals.HCIconMode", -1), 0);
}

TEST_F(CommandToolbarsTest, ThePaletteStripScrollsOnlyWhileCellsRemain) {
  MakeFrame();
  CColorPaletteCtrl* palette = frame_->GetColorPaletteBar(1);
  ASSERT_NE(palette, nullptr);
  HWND bar = palette->GetSafeHwnd();
  QWidget* widget = ScriptedInputWidget(bar);
  ASSERT_NE(widget, nullptr);
  auto press = [&](int button, Qt::MouseButton which, Qt::KeyboardModifiers keys) {
    const RECT r = palette->ButtonRect(button);
    QTest::mouseClick(
        widget, which, keys,
        ScriptedInputPoint(bar, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    Pump();
    UpdateWindow(bar);
  };
  // Docked at the right of a tall frame every colour fits: nothing scrolls.
  UpdateWindow(bar);
  ASSERT_FALSE(palette->HasMoreCells());
  press(3, Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(palette->GetScrollPosition(), 0);

  // Along the bottom of a narrow frame the strip scrolls: the forward
  // button one cell, with Ctrl a page, the right button the other way, the
  // back button never below the first cell.
  frame_->DockControlBar(palette, AFX_IDW_DOCKBAR_BOTTOM, nullptr);
  ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 40, 40, 300, 700, SWP_NOZORDER);
  frame_->RecalcLayout();
  Pump();
  UpdateWindow(bar);
  ASSERT_TRUE(palette->HasMoreCells());
  press(3, Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(palette->GetScrollPosition(), 1);
  press(3, Qt::LeftButton, Qt::ControlModifier);
  const int paged = palette->GetScrollPosition();
  EXPECT_GT(paged, 2);
  press(3, Qt::RightButton, Qt::NoModifier);
  EXPECT_EQ(palette->GetScrollPosition(), paged - 1);
  for (int i = 0; i < paged + 2; ++i) press(1, Qt::LeftButton, Qt::NoModifier);
  EXPECT_EQ(palette->GetScrollPosition(), 0);

  // A floating bar asks for at most thirty cell steps.
  CColorPalette* colours = palette->GetPalette();
  while (colours->GetCount() < 40) colours->Append(CColor6("Extra", "Standard", 0x123456));
  frame_->FloatControlBar(palette, POINT{200, 200}, CBRS_ALIGN_TOP);
  EXPECT_LE(palette->CalcFixedLayout(false, true).cx, 30 * palette->GetCellSize() + 4 + 4);
}

}  // namespace

namespace {

// The palette folder of the data folder, created when missing.
std::filesystem::path PaletteFolderForTest() {
  const std::filesystem::path folder =
      std::filesystem::path(GetDataFilePath("Palettes/.")).parent_path();
  std::filesystem::create_directories(folder);
  return folder;
}

// Button 0 pressed with the left button, the pop-up answered with `id`;
// the tracked menu's entries.
std::vector<MenuScriptItem> ChooseFromPaletteMenu(CColorPaletteCtrl* palette, UINT id) {
  MenuScript::Enable();
  MenuScript::Clear();
  MenuScript::Push(id);
  const RECT r = palette->ButtonRect(0);
  palette->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                       MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  palette->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  const std::vector<MenuScriptRecord> tracked = MenuScript::Tracked();
  MenuScript::Clear();
  return tracked.empty() ? std::vector<MenuScriptItem>() : tracked.back().items;
}

int IndexOf(const std::vector<std::string>& names, const char* name) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

// The standard palette's menu lists the palette files and loads the one
// chosen (kept in the settings); the job palette's menu first turns a vinyl
// list without a palette file into one and loads the choice into the job
// palette.
TEST_F(CommandToolbarsTest, ThePaletteMenusListThePaletteFilesAndLoadTheChoice) {
  const std::filesystem::path folder = PaletteFolderForTest();
  CColorPalette made;
  made.Append(CColor6("Mint", "Menu", RGB(150, 255, 200)));
  made.Append(CColor6("Plum", "Menu", RGB(142, 69, 133)));
  ASSERT_TRUE(SavePaletteFile(made, "MenuTest", true));
  {
    std::ofstream vinyl(folder / "VinylMenuTest.CLR", std::ios::binary);
    // One 44-byte record: the name in 27 bytes, the numbers in 15, CR LF.
    std::string name = "Sky Blue", numbers = "135 206 235";
    name.resize(27, ' ');
    numbers.resize(15, ' ');
    vinyl << name << numbers << "\r\n";
  }
  std::filesystem::remove(folder / "VinylMenuTest.PAL");
  MakeFrame();
  CColorPaletteCtrl* standard = frame_->GetColorPaletteBar(1);
  CColorPaletteCtrl* job = frame_->GetColorPaletteBar(0);
  ASSERT_NE(standard, nullptr);
  ASSERT_NE(job, nullptr);
  standard->OnInitPalettes();
  const int at = IndexOf(standard->GetStandardNames(), "MenuTest");
  ASSERT_GE(at, 0);
  const std::vector<MenuScriptItem> items =
      ChooseFromPaletteMenu(standard, CColorPaletteCtrl::kStandardMenuFirst + at);
  EXPECT_EQ(items.size(), standard->GetStandardNames().size());
  EXPECT_EQ(standard->GetPalette()->GetCount(), 2);
  EXPECT_EQ(standard->GetPalette()->GetColorName(1), "Plum");
  EXPECT_EQ(store_.GetString("Globals.ResourceColorPalette", ""), "MenuTest");
  // A menu closed without a choice changes nothing.
  ChooseFromPaletteMenu(standard, 0);
  EXPECT_EQ(standard->GetPalette()->GetCount(), 2);
  // The colour picker's palettes read their files again when the palette
  // strips take their palettes in.
  const CColorPalette* picked = PickerPalettes().Get("MenuTest");
  ASSERT_NE(picked, nullptr);
  made.Append(CColor6("Sand", "Menu", RGB(194, 178, 128)));
  ASSERT_TRUE(SavePaletteFile(made, "MenuTest", true));
  EXPECT_EQ(picked->GetCount(), 2);
  standard->OnInitPalettes();
  EXPECT_EQ(picked->GetCount(), 3);
  PickerPalettes().Clear();

  ASSERT_NE(job->GetPalette(), nullptr);
  ChooseFromPaletteMenu(job, 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "VinylMenuTest.PAL"));
  const int vinyl = IndexOf(job->GetJobNames(), "VinylMenuTest");
  ASSERT_GE(vinyl, 0);
  ChooseFromPaletteMenu(job, CColorPaletteCtrl::kJobMenuFirst + vinyl);
  ASSERT_EQ(job->GetPalette()->GetCount(), 1);
  // The record's first 26 characters, blanks included.
  EXPECT_EQ(job->GetPalette()->GetColorName(0), "Sky Blue" + std::string(18, ' '));
  EXPECT_EQ(job->GetPalette()->GetCOLORREF(0) & 0xFFFFFF, RGB(135, 206, 235));
  for (const char* file : {"MenuTest.PAL", "VinylMenuTest.PAL", "VinylMenuTest.CLR"})
    std::filesystem::remove(folder / file);
}

// The layout window's wheel over the standard palette steps it two cells;
// elsewhere it is left to the layout. The repeat delay of held scroll
// buttons comes from the settings, 50 ms when unset or not positive.
TEST_F(CommandToolbarsTest, TheWheelOverTheStandardPaletteStepsItTwoCells) {
  MakeFrame();
  CColorPaletteCtrl* palette = frame_->GetColorPaletteBar(1);
  ASSERT_NE(palette, nullptr);
  frame_->DockControlBar(palette, AFX_IDW_DOCKBAR_BOTTOM, nullptr);
  ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 40, 40, 300, 700, SWP_NOZORDER);
  frame_->RecalcLayout();
  Pump();
  UpdateWindow(palette->GetSafeHwnd());
  ASSERT_TRUE(palette->HasMoreCells());
  RECT window{};
  ::GetWindowRect(palette->GetSafeHwnd(), &window);
  const POINT inside{(window.left + window.right) / 2, (window.top + window.bottom) / 2};
  EXPECT_TRUE(palette->RouteWheel(MAKEWPARAM(0, static_cast<WORD>(-120)), inside));
  EXPECT_EQ(palette->GetScrollPosition(), 2);
  EXPECT_TRUE(palette->RouteWheel(MAKEWPARAM(0, 120), inside));
  EXPECT_EQ(palette->GetScrollPosition(), 0);
  EXPECT_FALSE(palette->RouteWheel(MAKEWPARAM(0, static_cast<WORD>(-120)),
                                   POINT{window.right + 5, window.bottom + 5}));
  EXPECT_EQ(palette->GetScrollPosition(), 0);

  EXPECT_EQ(CColorPaletteCtrl::ScrollRepeatDelay(), 50u);
  store_.SetInt("Globals.ColorPaletteScrollSpeed", 120);
  EXPECT_EQ(CColorPaletteCtrl::ScrollRepeatDelay(), 120u);
  store_.SetInt("Globals.ColorPaletteScrollSpeed", 0);
  EXPECT_EQ(CColorPaletteCtrl::ScrollRepeatDelay(), 50u);
}
