// The main window as a user meets it, with its menus, toolbars, toolbox and
// the layout view, under the offscreen platform: the shipped sample opened
// from the File menu, Select All and LEDize chosen from the menus, saved
// with Ctrl+S and opened again in a new window; a letter dragged and the
// window closed, answering the question about the change.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/KV_MFC_App.h"
#include "bitmaps/palettes/ColorPalette.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "core/files/DataFiles.h"
#include "editor/LayoutDisplay.h"
#include "editor/LayoutEditor.h"
#include "editor/guides/Guideline.h"
#include "editor/tools/PartEditTool.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "led/freehand/LedOutlineView.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDSummaryDlg.h"
#include "led/stats/StatsUpdate.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/DockBar.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/ScriptedInput.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/DefaultSetModule.h"
#include "tests/support/TestPaths.h"
#include "ui/RulerWindow.h"
#include "ui/controls/ColorPaletteCtrl.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/HCToolbar.h"
#include "ui/toolbars/HCToolbarSet.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/HCIconFile.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/propbars/LayoutPropBar.h"
#include "ui/propbars/colour/ColorPropBar.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFileMenu = 0;
constexpr int kEditMenu = 1;
constexpr int kViewMenu = 2;
constexpr int kLEDMenu = 6;
constexpr UINT kCmdOpen = 102;
constexpr UINT kCmdSelectAll = 23754;
constexpr UINT kCmdLEDize = 24242;
constexpr UINT kCmdViewRulers = 286;
constexpr UINT kCmdLayoutSize = 157;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}


class WholeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(std::getenv("LUMAFORM_DATA")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    fs::create_directories(root_ / "runtime");
    setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    layout_ = root_ / "Sample.lm";
    fs::copy_file(FixturesFolder() + "/../../data/layouts/Sample.lm", layout_);
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    savedGlobals_ = Globals;
    Globals.DrawLEDModulesOnDemand = 0;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    FileDialogScript::Enable();
    FileDialogScript::Clear();
    MenuScript::Clear();
    g_bEditorClosing = false;
    module_ = DefaultSetModule();
    added_ = !GetLEDModules().FindModule(module_);
    if (added_) GetLEDModules().Add(module_);
    InstallPartEditTool();
  }
  void TearDown() override {
    CloseWindow();
    // A freehand tool a test leaves running is not ended by the closing
    // window (the program ends there): its LED outline view goes with the
    // test, so the tests after it draw their colours.
    SetLedOutlineView(false);
    Globals = savedGlobals_;
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
    g_bEditorClosing = false;
    if (added_) GetLEDModules().RemoveModule(module_);
  }

  // The window with its bars, the layout opened from the File menu.
  void OpenWindow() {
    g_bEditorClosing = false;
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    ::SetWindowPos(Frame(), nullptr, 40, 40, 1200, 800, SWP_NOZORDER);
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(Frame(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    ASSERT_EQ(frame_->CreateToolbars(), 1);
    frame_->ActivateFrame(SW_SHOW);
    app_.m_pMainWnd = frame_.get();
    app_.Init2();
    app_.LayoutEditor = &Editor();
    view_->OnInitialUpdate();
    frame_->RecalcLayout();
    Pump();
    FileDialogScript::Push(FileDialogAnswer{layout_.string(), 1});
    Choose(kFileMenu, kCmdOpen);
    ASSERT_EQ(Editor().GetWindowPath(), layout_.string());
    work_ = Editor().GetWorkWindow();
    widget_ = ScriptedInputWidget(work_);
    ASSERT_NE(widget_, nullptr);
  }
  void CloseWindow() {
    if (frame_ && frame_->GetSafeHwnd()) MenuScript::CloseBarMenus(Frame());
    app_.LayoutEditor = nullptr;
    app_.m_pMainWnd = nullptr;
    frame_.reset();
    Pump();
  }

  CLayoutEditor& Editor() { return view_->GetEditor(); }
  HWND Frame() const { return frame_->GetSafeHwnd(); }
  void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (m.message == WM_QUIT) continue;
      if (app_.PreTranslateMessage(&m)) continue;
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  // Opens the pop-up of the menu bar and chooses the item, as the mouse
  // would.
  void Choose(int popup, UINT id) {
    MenuScript::CloseBarMenus(Frame());
    ASSERT_TRUE(MenuScript::OpenBarPopup(Frame(), popup));
    ASSERT_TRUE(MenuScript::ChooseBarItem(Frame(), id)) << id;
    Pump();
  }
  int Modules() {
    int count = 0;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at))
      count += g->LEDParams.Runs ? g->LEDParams.Runs->GetModuleCount() : 0;
    return count;
  }
  // The sample's letter L.
  CGraphic* FirstLetter() {
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at))
      if (!(g->Flags3 & PF3_LED) && g->Name[0] == 'L' && g->Name[1] == 0) return g;
    return nullptr;
  }
  QPoint At(const FPOINT& p) { return ScriptedInputPoint(work_, Editor().RealToWindow(p)); }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(widget_, Qt::LeftButton, Qt::NoModifier, from);
    Pump();
    QTest::mouseMove(widget_, from + QPoint(10, 5));
    Pump();
    QTest::mouseMove(widget_, to);
    Pump();
    QTest::mouseRelease(widget_, Qt::LeftButton, Qt::NoModifier, to);
    Pump();
  }

  fs::path root_;
  fs::path layout_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  GlobalSettingsRecord savedGlobals_;
  CLEDModule module_;
  bool added_ = false;
  CKV_MFC_App app_;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
  HWND work_ = nullptr;
  QWidget* widget_ = nullptr;
};

TEST_F(WholeWindowTest, TheSampleLEDizedFromTheMenusIsSavedAndOpensAgainWithItsModules) {
  OpenWindow();
  ASSERT_EQ(Modules(), 0);
  Choose(kEditMenu, kCmdSelectAll);
  ASSERT_NE(Editor().GetCurrentObject(), nullptr);
  Choose(kLEDMenu, kCmdLEDize);
  const int placed = Modules();
  EXPECT_GE(placed, 32);
  const std::string before = Read(layout_);

  // Ctrl+S on the work window saves under the layout's own name.
  QTest::keyClick(widget_, Qt::Key_S, Qt::ControlModifier);
  Pump();
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_NE(Read(layout_), before);
  EXPECT_TRUE(Editor().QueryHistoryState()) << "saved: nothing left to ask about";

  // Closing asks nothing; a new window opens the file with its modules.
  HWND window = Frame();
  SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  CloseWindow();
  OpenWindow();
  EXPECT_EQ(Modules(), placed);
}

// After Ctrl+Z and Ctrl+Y the Summary tab and the info bar show the layout
// as it is: no modules once LEDize is undone, the layout's own description
// once nothing is selected, and the modules again after the redo.
TEST_F(WholeWindowTest, TheSummaryAndTheInfoBarFollowUndoAndRedo) {
  OpenWindow();
  CLEDSummaryDlg* pane = GetLEDSummaryWindow();
  ASSERT_NE(pane, nullptr);
  CInfoBar* bar = CInfoBar::GetViewBar();
  ASSERT_NE(bar, nullptr);
  pane->FillSummaryList();
  const std::vector<std::string> empty = pane->GetEntries();
  Editor().DeselectObj(nullptr, true);
  const std::string layout = bar->GetLeftText();
  Choose(kEditMenu, kCmdSelectAll);
  const std::string selected = bar->GetLeftText();
  ASSERT_NE(selected, layout);
  Choose(kLEDMenu, kCmdLEDize);
  ASSERT_GT(Modules(), 0);
  const std::vector<std::string> ledized = pane->GetEntries();
  ASSERT_NE(ledized, empty);

  const auto key = [&](Qt::Key k) {
    QTest::keyClick(widget_, k, Qt::ControlModifier);
    Pump();
  };
  key(Qt::Key_Z);
  EXPECT_EQ(Modules(), 0);
  EXPECT_EQ(pane->GetEntries(), empty) << "the summary of the layout without modules";
  key(Qt::Key_Z);
  EXPECT_EQ(Editor().GetCurrentObject(), nullptr);
  EXPECT_EQ(bar->GetLeftText(), layout) << "nothing selected: the layout is described";
  key(Qt::Key_Y);
  key(Qt::Key_Y);
  EXPECT_GT(Modules(), 0);
  EXPECT_EQ(pane->GetEntries(), ledized);
}

TEST_F(WholeWindowTest, ClosingAfterAMoveAsksToSaveAndNoLeavesTheFileAsItWas) {
  OpenWindow();
  const std::string before = Read(layout_);
  CGraphic* letter = FirstLetter();
  ASSERT_NE(letter, nullptr);
  const FRECT box = letter->GetRWBounds(0);
  const FPOINT start = letter->Org;
  // A click on the stem selects the letter: near its left edge, as its
  // middle holds the hidden centre line and left of it lies the sign blank.
  QPoint press;
  for (float f = 0.01f; f < 0.3f && Editor().GetCurrentObject() != letter; f += 0.01f) {
    press = At(FPOINT(box.left + box.Width() * f, box.bottom + box.Height() * 0.5f));
    QTest::mouseClick(widget_, Qt::LeftButton, Qt::NoModifier, press);
    Pump();
  }
  ASSERT_EQ(Editor().GetCurrentObject(), letter);
  Drag(press, press + QPoint(60, 30));
  const FPOINT moved = letter->Org;
  ASSERT_GT(std::abs(moved.x - start.x), 0.01f);
  ASSERT_FALSE(Editor().QueryHistoryState());

  // Cancel keeps the window and the move.
  MessageBoxScript::Push(IDCANCEL);
  SendMessage(Frame(), WM_CLOSE, 0, 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].style & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
  ASSERT_TRUE(IsWindow(Frame()));
  EXPECT_FLOAT_EQ(FirstLetter()->Org.x, moved.x);

  // No closes the window and writes nothing.
  MessageBoxScript::Push(IDNO);
  HWND window = Frame();
  SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(Read(layout_), before);

  // The next window opens the layout as it was.
  CloseWindow();
  MessageBoxScript::Clear();
  OpenWindow();
  EXPECT_FLOAT_EQ(FirstLetter()->Org.x, start.x);
  EXPECT_FLOAT_EQ(FirstLetter()->Org.y, start.y);
}

TEST_F(WholeWindowTest, AStandardPaletteSwatchColoursTheSelectedLetterAsOneUndoStep) {
  OpenWindow();
  CGraphic* letter = FirstLetter();
  ASSERT_NE(letter, nullptr);
  Editor().SelectGraphic(letter);
  ASSERT_EQ(Editor().GetCurrentObject(), letter);
  CColorPaletteCtrl* user = frame_->GetColorPaletteBar(0);
  CColorPaletteCtrl* palette = frame_->GetColorPaletteBar(1);
  ASSERT_NE(user, nullptr);
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(palette->IsVisible());
  EXPECT_EQ(static_cast<UINT>(user->GetDockBar()->GetDlgCtrlID()), AFX_IDW_DOCKBAR_BOTTOM);
  EXPECT_EQ(static_cast<UINT>(palette->GetDockBar()->GetDlgCtrlID()), AFX_IDW_DOCKBAR_RIGHT);
  // The job palette of a layout whose file gave no colour table holds the
  // colours its graphics use (the letters' fill among them), not the 20
  // zero entries of the version-4 table.
  ASSERT_NE(user->GetPalette(), nullptr);
  EXPECT_GT(user->GetPalette()->GetCount(), 0);
  EXPECT_LT(user->GetPalette()->GetCount(), 20);
  EXPECT_GE(user->GetPalette()->IndexOfValue(letter->FillColor), 0);
  HWND bar = palette->GetSafeHwnd();
  UpdateWindow(bar);
  QWidget* widget = ScriptedInputWidget(bar);
  ASSERT_NE(widget, nullptr);
  auto centre = [&](const RECT& r) {
    return ScriptedInputPoint(bar, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  };
  auto index = [&](const char* name) {
    for (int i = 0; i < palette->GetPalette()->GetCount(); ++i)
      if (palette->GetPalette()->GetColorName(i) == name) return i;
    return -1;
  };
  const int blue = index("Blue");
  const int green = index("Green");
  ASSERT_GE(blue, 0);
  ASSERT_GE(green, 0);
  const COLORREF fillBefore = letter->FillColor.ToCOLORREF() & 0xFFFFFF;
  ASSERT_NE(fillBefore, 0xFF0000u);
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  const int steps = history->GetSize();
  const float widthBefore = letter->GetActiveStrokeRecord().Width;

  // Left button: the fill, one step.
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre(palette->CellRect(blue)));
  Pump();
  EXPECT_EQ(palette->GetSelectedIndex(), blue);
  EXPECT_EQ(letter->FillColor.ToCOLORREF() & 0xFFFFFF, 0xFF0000u);
  ASSERT_EQ(history->GetSize(), steps + 1);
  EXPECT_STREQ(history->GetAt(steps)->GetName(), "Fill");

  // Right button: the stroke; the fill stays.
  QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, centre(palette->CellRect(green)));
  Pump();
  EXPECT_EQ(letter->GetCurrentStrokeColor().ToCOLORREF() & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(letter->FillColor.ToCOLORREF() & 0xFFFFFF, 0xFF0000u);
  ASSERT_EQ(history->GetSize(), steps + 2);
  EXPECT_STREQ(history->GetAt(steps + 1)->GetName(), "Stroke");
  // A part without a stroke width gets one it can show.
  const float stroked = letter->GetActiveStrokeRecord().Width;
  EXPECT_GT(stroked, 0.0f);

  // The right button on the cross clears the stroke.
  QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, centre(palette->ButtonRect(2)));
  Pump();
  EXPECT_FALSE(letter->GetCurrentStrokeColor().IsSet());
  ASSERT_EQ(history->GetSize(), steps + 3);
  EXPECT_STREQ(history->GetAt(steps + 2)->GetName(), "Clear Stroke");
  EXPECT_EQ(letter->GetActiveStrokeRecord().Width, 0.0f);

  // Each step undoes on its own, the stroke with its width; the fill comes
  // back last.
  history->Undo();
  EXPECT_EQ(letter->GetCurrentStrokeColor().ToCOLORREF() & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(letter->GetActiveStrokeRecord().Width, stroked);
  history->Undo();
  EXPECT_EQ(letter->GetActiveStrokeRecord().Width, widthBefore);
  EXPECT_EQ(letter->FillColor.ToCOLORREF() & 0xFFFFFF, 0xFF0000u);
  history->Undo();
  EXPECT_EQ(letter->FillColor.ToCOLORREF() & 0xFFFFFF, fillBefore);
}

// A colour pressed on a standard palette cell and released over a letter
// that is not selected fills that letter, which becomes the selection, as
// one undo step. With Alt held every letter the drag passes over takes the
// colour at once.
TEST_F(WholeWindowTest, AColourDraggedFromTheStripOntoAnUnselectedLetterFillsThatLetter) {
  OpenWindow();
  CGraphic* selected = FirstLetter();
  ASSERT_NE(selected, nullptr);
  std::vector<CGraphic*> others;
  void* at = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(at))
    if (!(g->Flags3 & PF3_LED) && g != selected && g->Name[0] && g->Name[1] == 0)
      others.push_back(g);
  ASSERT_GE(others.size(), 2u);
  CGraphic* target = others[0];
  Editor().SelectGraphic(selected);
  // The bars a selection shows may move the view: points are found after.
  Pump();
  frame_->RecalcLayout();
  Pump();
  CColorPaletteCtrl* palette = frame_->GetColorPaletteBar(1);
  ASSERT_NE(palette, nullptr);
  HWND bar = palette->GetSafeHwnd();
  UpdateWindow(bar);
  QWidget* widget = ScriptedInputWidget(bar);
  ASSERT_NE(widget, nullptr);
  // A point of the bar's client area over which the hit test of the
  // layout window gives the letter.
  auto over = [&](CGraphic* letter) {
    const FRECT box = letter->GetRotatedBounds();
    for (int i = 1; i < 20; ++i)
      for (int j = 1; j < 20; ++j) {
        const FPOINT p(box.left + (box.right - box.left) * i / 20.0f,
                       box.bottom + (box.top - box.bottom) * j / 20.0f);
        POINT w = Editor().RealToWindow(p);
        if (Editor().HitTestGraphics(w.x, w.y, 0, 0xFFFFFFFF) != letter) continue;
        ::ClientToScreen(work_, &w);
        ::ScreenToClient(bar, &w);
        return ScriptedInputPoint(bar, w);
      }
    ADD_FAILURE() << "no point of " << letter->Name << " hits it";
    return QPoint();
  };
  auto cell = [&](const char* name) {
    for (int i = 0; i < palette->GetPalette()->GetCount(); ++i)
      if (palette->GetPalette()->GetColorName(i) == name) {
        const RECT r = palette->CellRect(i);
        return ScriptedInputPoint(bar, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
      }
    ADD_FAILURE() << "no " << name << " cell";
    return QPoint();
  };
  auto fill = [](CGraphic* g) { return g->FillColor.ToCOLORREF() & 0xFFFFFF; };
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  const COLORREF selectedBefore = fill(selected);
  const COLORREF targetBefore = fill(target);
  const int steps = history->GetSize();
  // The press itself fills the selected letter (one step); the drop fills
  // the letter under it (one more).
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, cell("Blue"));
  Pump();
  ASSERT_EQ(history->GetSize(), steps + 1);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, over(target));
  Pump();
  EXPECT_EQ(fill(target), 0xFF0000u);
  EXPECT_EQ(Editor().GetCurrentObject(), target);
  ASSERT_EQ(history->GetSize(), steps + 2);
  history->Undo();
  EXPECT_EQ(fill(target), targetBefore);
  history->Undo();
  EXPECT_EQ(fill(selected), selectedBefore);

  // Alt held: both letters passed over turn green as the drag moves. The
  // toolkit reports Alt with each mouse event while it is held.
  PostMessage(work_, WM_KEYDOWN, VK_MENU, 0);
  Pump();
  QTest::mousePress(widget, Qt::LeftButton, Qt::AltModifier, cell("Green"));
  Pump();
  for (CGraphic* letter : {others[0], others[1]}) {
    const QPoint p = over(letter);
    QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(widget->mapToGlobal(p)), Qt::NoButton,
                     Qt::LeftButton, Qt::AltModifier);
    QCoreApplication::sendEvent(widget, &move);
    Pump();
    EXPECT_EQ(fill(letter), 0x00FF00u) << letter->Name;
  }
  PostMessage(work_, WM_KEYUP, VK_MENU, 0);
  Pump();
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, over(others[1]));
  Pump();
}

TEST_F(WholeWindowTest, ThePaletteBarsShowFromTheViewMenuWithTheirCheckMarks) {
  OpenWindow();
  // On a first start the Job Palette bar shows at the bottom, and its
  // shown flag stays on for the next start.
  CColorPropBar* jobBar = GetColorPropBar();
  ASSERT_NE(jobBar, nullptr);
  EXPECT_TRUE(jobBar->IsVisible());
  ASSERT_NE(jobBar->GetDockBar(), nullptr);
  EXPECT_EQ(static_cast<UINT>(jobBar->GetDockBar()->GetDlgCtrlID()), AFX_IDW_DOCKBAR_BOTTOM);
  EXPECT_EQ(store_.GetIntDefault("JobPaletteShown", -1), 1);
  for (int kind = 0; kind < 2; ++kind) {
    const UINT id = CColorPaletteCtrl::kFirstId + static_cast<UINT>(kind);
    CColorPaletteCtrl* palette = frame_->GetColorPaletteBar(kind);
    ASSERT_NE(palette, nullptr);
    auto checked = [&] {
      MenuScript::CloseBarMenus(Frame());
      EXPECT_TRUE(MenuScript::OpenBarPopup(Frame(), kViewMenu));
      MenuScript::CloseBarMenus(Frame());
      return (GetMenuState(GetMenu(Frame()), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    EXPECT_TRUE(checked()) << id;
    Choose(kViewMenu, id);
    frame_->RecalcLayout();
    EXPECT_FALSE(palette->IsVisible()) << id;
    EXPECT_FALSE(checked()) << id;
    Choose(kViewMenu, id);
    frame_->RecalcLayout();
    EXPECT_TRUE(palette->IsVisible()) << id;
    EXPECT_TRUE(checked()) << id;
  }
}

TEST_F(WholeWindowTest, AnIconSetIsTakenFromTheMenuAndABadOneOrOnePastTheSetsIsNot) {
  // Three sets in the data folder's "Icons", listed when the frame is made:
  // "Bright" can be read, "Dark" is no icon file, "Plain" has another size
  // in one record.
  const fs::path icons = GetDataFilePath("Icons");
  fs::remove_all(icons);
  fs::create_directories(icons);
  ToolboxConfig bright;
  bright.name = "Bright";
  bright.iconSize = 24;
  FillBuiltInToolboxSet(bright);
  // A group whose name reads back whole (group texts are read to 20
  // characters).
  for (const ToolboxIcon& icon : bright.icons)
    if (!icon.FirstGroup().empty() && icon.FirstGroup().size() <= 20 &&
        bright.defaultToolbars.empty())
      bright.defaultToolbars = icon.FirstGroup();
  ASSERT_FALSE(bright.defaultToolbars.empty());
  CHCIcons table;
  TheToolBarImages().LoadStandardStrips();
  ASSERT_GT(table.BuildFromToolbarImages(bright), 10);
  ASSERT_TRUE(SaveHighColorIcons((icons / "Bright.hci").string(), table));
  std::ofstream(icons / "Bright.tbx") << bright.FormatDefinition();
  std::ofstream(icons / "Dark.hci") << "x";
  std::ofstream(icons / "Dark.tbx") << bright.FormatDefinition();
  table.AddIcon(9999, 3, 3, {});
  ASSERT_TRUE(SaveHighColorIcons((icons / "Plain.hci").string(), table));
  std::ofstream(icons / "Plain.tbx") << bright.FormatDefinition();
  OpenWindow();
  ASSERT_EQ(frame_->GetIconSets(), (std::vector<std::string>{"Bright", "Dark", "Plain"}));
  Globals.HCIconMode = 0;
  auto state = [this](UINT id) {
    CCmdUI ui(id);
    view_->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return std::pair{ui.IsEnabled(), ui.GetCheck() != 0};
  };
  EXPECT_EQ(state(9300), std::pair(true, false));
  EXPECT_EQ(state(9303), std::pair(false, false));
  MessageBoxScript::Clear();
  // 9305 names no set: nothing happens, nothing is said.
  SendMessage(Frame(), WM_COMMAND, 9305, 0);
  Pump();
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(Globals.HCIconMode, 0);
  // The sets that cannot be read say why, by their file, and the icons
  // stay as they were.
  const int before = TheHCIcons().GetCount();
  for (const auto& [id, message] : {std::pair{9301u, "Dark.hci is not an HCIcon file!"},
                                    std::pair{9302u, "Plain.hci is corrupt"}}) {
    MessageBoxScript::Clear();
    MessageBoxScript::Push(IDOK);
    SendMessage(Frame(), WM_COMMAND, id, 0);
    Pump();
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u) << id;
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find(message), std::string::npos) << id;
    EXPECT_EQ(Globals.HCIconMode, 0) << id;
    EXPECT_EQ(TheHCIcons().GetCount(), before) << id;
  }
  // "Bright": its icons, the high-colour mode, its name stored and
  // checked, and its group shown as a toolbar.
  MessageBoxScript::Clear();
  SendMessage(Frame(), WM_COMMAND, 9300, 0);
  Pump();
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_EQ(Globals.HCIconMode, 1);
  EXPECT_EQ(TheHCIcons().GetIconWidth(), 24);
  EXPECT_EQ(CurrentToolboxConfig().name, "Bright");
  EXPECT_EQ(store_.GetString("CurConfig.Name", ""), "Bright");
  EXPECT_EQ(state(9300), std::pair(true, true));
  EXPECT_EQ(state(9301), std::pair(true, false));
  CHCToolbar* bar = FindGroupToolbar(bright.defaultToolbars);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(::IsWindowVisible(bar->GetSafeHwnd()));
  // The toolbar group items: the bar's group is among them, checked.
  const std::vector<std::string> groups = OfferedGroupNames();
  const auto at = std::find(groups.begin(), groups.end(), bright.defaultToolbars);
  ASSERT_NE(at, groups.end());
  const UINT groupItem = 9500 + static_cast<UINT>(at - groups.begin());
  EXPECT_EQ(state(groupItem), std::pair(true, true));
  EXPECT_EQ(state(9500 + static_cast<UINT>(groups.size())), std::pair(false, false));
  EXPECT_TRUE(state(9561).first);
  // Choosing the set again takes the group bars down first.
  ::ShowWindow(bar->GetSafeHwnd(), SW_HIDE);
  SendMessage(Frame(), WM_COMMAND, 9300, 0);
  Pump();
  bar = FindGroupToolbar(bright.defaultToolbars);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(::IsWindowVisible(bar->GetSafeHwnd()));
  fs::remove_all(icons);
}

TEST_F(WholeWindowTest, TheFreehandToolStartsFromTheLEDMenuAndFromF2OnAPlainShape) {
  InstallFreehandLEDTool();
  GetLEDModules().SetLastUsedModule(&module_);
  OpenWindow();
  // Two plain squares beside the sample's letters.
  std::vector<CGraphic*> squares;
  for (float x : {14.0f, 18.0f}) {
    CGraphic shape;
    shape.Create(nullptr, &Editor(), false);
    VECLIST& list = *shape.Vecs;
    list.AddVec(VEC(VT_START, x, 1));
    list.AddVec(VEC(VT_LINE, x + 2, 1));
    list.AddVec(VEC(VT_LINE, x + 2, 3));
    list.AddVec(VEC(VT_LINE, x, 3));
    list.AddVec(VEC(VT_LINE | VT_END, x, 1));
    shape.RecalcBoundsDefault();
    squares.push_back(Editor().AddPart(shape, true, false, 0));
    ASSERT_NE(squares.back(), nullptr);
  }
  // The plain square is replaced by its letter, an LED letter in its place.
  const auto started = [&](float left) {
    auto* tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
    ASSERT_NE(tool, nullptr);
    CGraphic* letter = tool->GetCurPart();
    ASSERT_NE(letter, nullptr);
    EXPECT_NEAR(letter->ComputeTrueBounds(false, false, false).left, left, 0.1);
    EXPECT_NE(letter->Flags3 & PF3_LED, 0u);
    ASSERT_NE(letter->LEDParams.Module, nullptr);
    EXPECT_STREQ(letter->LEDParams.Module->Part_Number, "SL-1B");
  };

  Editor().SelectGraphic(squares[0], true, true, 0, 0, 1, false, true);
  Choose(kLEDMenu, kCmdFreehandLEDTool);
  started(14);

  // The layout tool again, the other square, and F2.
  SendMessage(work_, WM_COMMAND, kCmdLayoutTool, 0);
  Pump();
  EXPECT_EQ(GetCurrentFreehandTool(), nullptr);
  Editor().SelectGraphic(squares[1], true, true, 0, 0, 1, false, true);
  QTest::keyClick(widget_, Qt::Key_F2);
  Pump();
  started(18);
}

// The freehand tool's keys reach its command handler through the
// application's pre-translation while it runs: N, Shift+I and Shift+G
// toggle its displays, Ctrl+Tab starts measuring.
TEST_F(WholeWindowTest, TheFreehandToolsKeysReachItsCommandHandler) {
  InstallFreehandLEDTool();
  GetLEDModules().SetLastUsedModule(&module_);
  OpenWindow();
  CGraphic shape;
  shape.Create(nullptr, &Editor(), false);
  VECLIST& list = *shape.Vecs;
  list.AddVec(VEC(VT_START, 14, 1));
  list.AddVec(VEC(VT_LINE, 16, 1));
  list.AddVec(VEC(VT_LINE, 16, 3));
  list.AddVec(VEC(VT_LINE | VT_END, 14, 1));
  shape.RecalcBoundsDefault();
  CGraphic* square = Editor().AddPart(shape, true, false, 0);
  ASSERT_NE(square, nullptr);
  Editor().SelectGraphic(square, true, true, 0, 0, 1, false, true);
  QTest::keyClick(widget_, Qt::Key_F2);
  Pump();
  auto* tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
  ASSERT_NE(tool, nullptr);
  QTest::keyClick(widget_, Qt::Key_N);
  Pump();
  EXPECT_EQ(tool->m_ShowStrokeCircle, 1);
  QTest::keyClick(widget_, Qt::Key_I, Qt::ShiftModifier);
  Pump();
  EXPECT_EQ(tool->m_ShowInfo, 1);
  QTest::keyClick(widget_, Qt::Key_G, Qt::ShiftModifier);
  Pump();
  EXPECT_EQ(tool->m_ShowDragPts, 1);
  QTest::keyClick(widget_, Qt::Key_Tab, Qt::ControlModifier);
  Pump();
  EXPECT_NE(tool->m_MeasureState, 0);
  // With the layout tool the same keys start no freehand tool.
  SendMessage(work_, WM_COMMAND, kCmdLayoutTool, 0);
  Pump();
  QTest::keyClick(widget_, Qt::Key_N);
  Pump();
  EXPECT_EQ(GetCurrentFreehandTool(), nullptr);
}

}  // namespace

TEST_F(WholeWindowTest, LayoutSizeShowsTheLayoutBarAndViewRulersTogglesTheRulers) {
  // The program library's initialisation registers the ruler class.
  ASSERT_NE(RegisterRulerClass(nullptr), 0);
  OpenWindow();
  auto* bar = dynamic_cast<CLayoutPropBar*>(frame_->FindPropBarByCommand(kLayoutPropBarShowId));
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->IsVisible());
  Choose(kViewMenu, kCmdLayoutSize);
  frame_->RecalcLayout();
  ASSERT_TRUE(bar->IsVisible());
  EXPECT_FLOAT_EQ(bar->GetItemValue(kLayoutBarWidth, 0, 0), Editor().GetPageWidth());
  // A new width from the bar: one step, and the frame's view shows the
  // whole wider page.
  const float width = Editor().GetPageWidth();
  const int steps = Editor().m_pHistory ? Editor().m_pHistory->GetSize() : 0;
  bar->ShowItemValue(kLayoutBarWidth, width * 2, 1, 0, 0, 0);
  ASSERT_TRUE(bar->OnBarCommand(kLayoutBarApply));
  Pump();
  EXPECT_FLOAT_EQ(Editor().GetPageWidth(), width * 2);
  ASSERT_NE(Editor().m_pHistory, nullptr);
  EXPECT_EQ(Editor().m_pHistory->GetSize(), steps + 1);

  // The rulers come with a new layout ("Globals.ShowRulers" is on); the
  // View menu's Rulers takes them off and puts them back, its check mark
  // following.
  auto checked = [&] {
    MenuScript::CloseBarMenus(Frame());
    EXPECT_TRUE(MenuScript::OpenBarPopup(Frame(), kViewMenu));
    MenuScript::CloseBarMenus(Frame());
    return (GetMenuState(GetMenu(Frame()), kCmdViewRulers, MF_BYCOMMAND) & MF_CHECKED) != 0;
  };
  const bool shown = GetVerticalRulerHwnd() != nullptr;
  EXPECT_EQ(checked(), shown);
  Choose(kViewMenu, kCmdViewRulers);
  EXPECT_EQ(GetVerticalRulerHwnd() != nullptr, !shown);
  EXPECT_EQ(checked(), !shown);
  Choose(kViewMenu, kCmdViewRulers);
  EXPECT_EQ(GetVerticalRulerHwnd() != nullptr, shown);
  EXPECT_EQ(checked(), shown);
}

TEST_F(WholeWindowTest, APressOnTheTopRulerDragsANewHorizontalGuide) {
  ASSERT_NE(RegisterRulerClass(nullptr), 0);
  OpenWindow();
  if (!GetHorizontalRulerHwnd()) Choose(kViewMenu, kCmdViewRulers);
  HWND ruler = GetHorizontalRulerHwnd();
  ASSERT_NE(ruler, nullptr);
  const int guides = Editor().GetGuideCount();
  const int steps = Editor().m_pHistory ? Editor().m_pHistory->GetSize() : 0;
  SendMessage(ruler, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 5));
  Pump();
  ASSERT_NE(Editor().GetMode(), nullptr);
  EXPECT_EQ(GetCapture(), work_);
  EXPECT_EQ(Editor().GetGuideCount(), guides + 1);
  // The guide follows the pointer into the layout and stays where the
  // button comes up.
  const POINT at = Editor().RealToWindow(FPOINT(3, 4));
  SendMessage(work_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessage(work_, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  Pump();
  EXPECT_EQ(Editor().GetMode(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
  Guideline* added = Editor().FindGuideWithFlags(nullptr, kGuideHorizontal);
  while (Guideline* next = added ? Editor().FindGuideWithFlags(added, kGuideHorizontal) : nullptr)
    added = next;
  ASSERT_NE(added, nullptr);
  EXPECT_NEAR(added->y, 4, 0.1);
  ASSERT_NE(Editor().m_pHistory, nullptr);
  EXPECT_EQ(Editor().m_pHistory->GetSize(), steps + 1);
}

namespace {

TEST_F(WholeWindowTest, EveryPropertyBarHasACommandOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  std::map<int, std::string> seen;
  for (const auto& bar : frame_->GetBars()) {
    if (!bar || !bar->IsPropertyBar()) continue;
    const int command = bar->GetBarCommand();
    const std::string name = bar->GetBarName();
    const auto [at, fresh] = seen.emplace(command, name);
    EXPECT_TRUE(fresh) << command << ": " << at->second << " and " << name;
  }
  ASSERT_TRUE(seen.count(33069));
  EXPECT_EQ(seen[33069], "Photomask");
}

}  // namespace
