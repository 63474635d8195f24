// The main frame under the offscreen platform: its window with menu 51 and
// the layout view as its client, the menu opened and chosen as the mouse
// would, its registered and private messages, SC_KEYMENU, the saved
// placement and the title of a second instance, closing with unsaved
// changes, and the data-folder housekeeping of its creation steps.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "core/ProductQueries.h"
#include "core/help/ShowHelpTopic.h"
#include "editor/LayoutDisplay.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "editor/view/LayoutView.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "led/modules/LEDModule.h"
#include "led/stats/LEDSummary.h"
#include "led/stats/LEDSummaryDlg.h"
#include "led/stats/StatsUpdate.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/dialogs/PrintDialogScript.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/WindowDC.h"
#include "platform/system/Clipboard.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/Timers.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/RecentFileList.h"
#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/ProgramInstances.h"
#include "ui/frame/SideBar.h"
#include "ui/frame/SideBarSet.h"
#include "ui/frame/WindowPlacement.h"

namespace fs = std::filesystem;

namespace {

const std::string& SamplePath() {
  static const std::string path = FixturesFolder() + "/../../data/samples/sample.lyt";
  return path;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The frame, writing down the messages its window procedure is given.
class RecordingFrame : public CMainFrame {
 public:
  std::vector<UINT> messages;
  std::vector<WPARAM> commands;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(msg);
    if (msg == WM_COMMAND) commands.push_back(LOWORD(wParam));
    return CMainFrame::WindowProc(msg, wParam, lParam);
  }
};

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(std::getenv("LUMAFORM_DATA")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    fs::create_directories(root_ / "runtime");
    // Instances are counted in a runtime folder of this test's own.
    setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    MenuScript::Clear();
    g_bEditorClosing = false;
    g_RecentFiles.RemoveAll();
  }
  void TearDown() override {
    if (frame_ && frame_->GetSafeHwnd()) MenuScript::CloseBarMenus(frame_->GetSafeHwnd());
    frame_.reset();
    Pump();
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
    g_bEditorClosing = false;
  }
  static void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  }
  // The frame as the document template makes it: its window, then the view
  // as its client, shown.
  void MakeFrame() {
    frame_ = std::make_unique<RecordingFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    frame_->RecalcLayout();
    frame_->ActivateFrame(SW_SHOW);
  }
  void OpenSample() {
    view_->OnInitialUpdate();
    frame_->RecalcLayout();
    ASSERT_EQ(SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                          reinterpret_cast<LPARAM>(SamplePath().c_str())),
              1);
    Pump();
  }
  HWND Frame() const { return frame_->GetSafeHwnd(); }
  int Count(UINT msg) const {
    return static_cast<int>(std::count(frame_->messages.begin(), frame_->messages.end(), msg));
  }

  fs::path root_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<RecordingFrame> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
};

TEST_F(MainFrameTest, TheFrameHoldsTheMenuAndTheViewAndTheSampleDraws) {
  MakeFrame();
  OpenSample();
  HMENU menu = GetMenu(Frame());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(GetMenuText(menu, 0, MF_BYPOSITION), "&File");
  EXPECT_EQ(MainAppWindow, Frame());
  // The view fills the client area below the menu bar; its scroll bars
  // take their strips of it.
  EXPECT_EQ(GetParent(view_->GetSafeHwnd()), Frame());
  RECT client{}, viewRect{}, viewClient{};
  GetClientRect(Frame(), &client);
  GetWindowRect(view_->GetSafeHwnd(), &viewRect);
  EXPECT_EQ(viewRect.right - viewRect.left, client.right);
  EXPECT_EQ(viewRect.bottom - viewRect.top, client.bottom);
  GetClientRect(view_->GetSafeHwnd(), &viewClient);
  EXPECT_LT(viewClient.right, client.right);
  EXPECT_LT(viewClient.bottom, client.bottom);
  EXPECT_GT(GetMenuBarHeight(Frame()), 0);

  // The sample's red and blue letters are in the work window's picture.
  HWND work = view_->GetEditor().GetWorkWindow();
  ASSERT_NE(work, nullptr);
  EXPECT_TRUE(IsChild(Frame(), work));
  RECT workRect{};
  GetClientRect(work, &workRect);
  HDC dc = GetDC(work);
  int red = 0, blue = 0;
  for (int y = 0; y < workRect.bottom; y += 3) {
    for (int x = 0; x < workRect.right; x += 3) {
      const COLORREF p = GetPixel(dc, x, y);
      if (p == RGB(255, 0, 0)) ++red;
      if (p == RGB(0, 0, 255)) ++blue;
    }
  }
  ReleaseDC(work, dc);
  EXPECT_GT(red, 100);
  EXPECT_GT(blue, 100);
}

TEST_F(MainFrameTest, AMenuOpensThroughTheFrameAndItsChoiceIsACommand) {
  g_RecentFiles.Add("/elsewhere/first.lyt");
  MakeFrame();
  OpenSample();
  frame_->messages.clear();
  ASSERT_TRUE(MenuScript::OpenBarPopup(Frame(), 0));
  EXPECT_EQ(Count(WM_INITMENU), 1);
  EXPECT_EQ(Count(WM_INITMENUPOPUP), 1);
  // The recent-files pop-up is filled before it opens.
  HMENU recent = GetSubMenu(GetSubMenu(GetMenu(Frame()), 0), 2);
  SendMessage(Frame(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(recent), 2);
  // The sample opened last comes first; a file outside the layouts folder
  // shows its whole path.
  ASSERT_EQ(GetMenuItemCount(recent), 2);
  EXPECT_EQ(GetMenuItemID(recent, 0), 5001u);
  EXPECT_EQ(GetMenuItemID(recent, 1), 5002u);
  EXPECT_EQ(GetMenuText(recent, 1, MF_BYPOSITION), "&2 /elsewhere/first.lyt");

  // Choosing New sends its command to the frame.
  ASSERT_TRUE(MenuScript::ChooseBarItem(Frame(), 101));
  Pump();
  EXPECT_EQ(frame_->commands, (std::vector<WPARAM>{101}));
}

// The LED summary lives in the side bar's "Summary" tab: it lists the
// summary of the open layout after LEDize, and LED | LED Summary brings the
// tab forward on a hidden side bar.
TEST_F(MainFrameTest, TheSummaryTabListsTheLEDizedLayoutAndTheMenuBringsItForward) {
  store_.SetInt("SideBarCount", 1);
  AppWriteProfileString("Settings", "SideBar0", " Log Summary ");
  MakeFrame();
  frame_->EnableDocking(CBRS_ALIGN_ANY);
  frame_->CreateSideBars();
  frame_->RecalcLayout();
  Pump();
  int tab = -1;
  CSideBar* bar = frame_->GetSideBarSet().FindBarWithTab("Summary", &tab);
  ASSERT_NE(bar, nullptr);
  CLEDSummaryDlg* pane = GetLEDSummaryWindow();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(bar->GetTab(tab).pane, pane);
  EXPECT_EQ(GetParent(pane->GetSafeHwnd()), bar->GetTabWindow());
  EXPECT_EQ(pane->GetEntries(), std::vector<std::string>{"LED Summary Table"});

  // The letters' module, as the module database gives it at start-up.
  std::vector<CLEDModule> rows;
  std::string error;
  ASSERT_TRUE(ReadModuleDocumentFile(
      FixturesFolder() + "/../../data/LED/Modules/SIGNLED.xml", rows, error))
      << error;
  const auto module = std::find_if(rows.begin(), rows.end(), [](const CLEDModule& m) {
    return std::strcmp(m.Part_Number, "SL-1B") == 0;
  });
  ASSERT_NE(module, rows.end());
  const bool added = !GetLEDModules().FindModule(*module);
  if (added) GetLEDModules().Add(*module);
  // Open the LED fixture, Edit | Select All, LED | LEDize.
  view_->OnInitialUpdate();
  frame_->RecalcLayout();
  const std::string fixture = FixturesFolder() + "/led/lumaform.lm";
  ASSERT_EQ(SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                        reinterpret_cast<LPARAM>(fixture.c_str())),
            1);
  Pump();
  // Edit | Select All and LED | LEDize, as the menu sends them.
  const HWND work = view_->GetEditor().GetWorkWindow();
  SendMessage(work, WM_COMMAND, 23754, 0);
  SendMessage(work, WM_COMMAND, IDM_LEDIZE, 0);
  Pump();
  const std::vector<std::string> entries = pane->GetEntries();
  CLEDSummary& summary = GetLEDSummary();
  ASSERT_GT(summary.GetLineCount(), 2);
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(summary.GetLineCount()));
  for (int i = 0; i < summary.GetLineCount(); ++i)
    EXPECT_EQ(entries[static_cast<std::size_t>(i)], summary.GetLine(i)) << i;
  // The fixture's eight letters: eleven runs, 48 modules, 10.6 W in all (no
  // run ends with a module lying on another run's).
  EXPECT_EQ(entries.front().rfind("Run  Mods", 0), 0u);
  EXPECT_NE(std::find(entries.begin(), entries.end(), " 11     6    M     6     1.3    1.3  "),
            entries.end());
  EXPECT_NE(std::find(entries.begin(), entries.end(), "       48               10.6  "),
            entries.end());

  // With the Log tab in front and the side bar hidden, the menu command
  // shows the bar with the Summary tab active.
  ASSERT_TRUE(frame_->ActivateSideBarTab("Log", false));
  SendMessage(Frame(), WM_COMMAND, kCmdShowSideBar, 0);
  Pump();
  ASSERT_FALSE(bar->IsVisible());
  constexpr int kLEDPopup = 6;
  ASSERT_EQ(GetMenuText(GetMenu(Frame()), kLEDPopup, MF_BYPOSITION), "&LED");
  ASSERT_TRUE(MenuScript::OpenBarPopup(Frame(), kLEDPopup));
  ASSERT_TRUE(MenuScript::ChooseBarItem(Frame(), kCmdShowSummaryTab));
  Pump();
  EXPECT_TRUE(bar->IsVisible());
  EXPECT_TRUE(bar->IsActiveTab("Summary"));
  EXPECT_TRUE(IsWindowVisible(pane->GetSafeHwnd()));
  EXPECT_FALSE(IsWindowVisible(bar->GetTab(bar->FindTab("Log")).pane->GetSafeHwnd()));
  EXPECT_EQ(GetLEDSummaryWindow(), pane);

  // LED | Print LED Summary..., the print dialog answered with a PDF file:
  // the file holds the summary's total line; a cancelled dialog prints
  // nothing.
  if (std::system("command -v pdftotext >/dev/null 2>&1") == 0) {
    const fs::path pdf =
        fs::temp_directory_path() / ("lumaform-frame-summary-" + std::to_string(getpid()) + ".pdf");
    fs::remove(pdf);
    PrintDialogScript::Enable();
    PrintDialogScript::Clear();
    PrintDialogScript::Push(PrintDialogChoice{"", pdf.string(), 1});
    ASSERT_TRUE(MenuScript::OpenBarPopup(Frame(), kLEDPopup));
    ASSERT_TRUE(MenuScript::ChooseBarItem(Frame(), IDM_LED_PRINT_SUMMARY));
    Pump();
    const std::vector<PrintDialogRecord> shown = PrintDialogScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].owner, work);
    ASSERT_TRUE(fs::exists(pdf));
    // On the layout print's paper: the print file's letter paper.
    if (std::system("command -v pdfinfo >/dev/null 2>&1") == 0) {
      const fs::path info = pdf.string() + ".info";
      ASSERT_EQ(std::system(("pdfinfo '" + pdf.string() + "' > '" + info.string() + "'").c_str()),
                0);
      std::ifstream infoIn(info);
      std::stringstream infoText;
      infoText << infoIn.rdbuf();
      EXPECT_NE(infoText.str().find("612 x 792"), std::string::npos) << infoText.str();
      fs::remove(info);
    }
    const fs::path text = pdf.string() + ".txt";
    ASSERT_EQ(
        std::system(("pdftotext -raw '" + pdf.string() + "' '" + text.string() + "'").c_str()), 0);
    std::ifstream in(text);
    std::stringstream printed;
    printed << in.rdbuf();
    EXPECT_NE(printed.str().find("48 10.6"), std::string::npos) << printed.str();
    fs::remove(pdf);
    fs::remove(text);
    ASSERT_TRUE(MenuScript::OpenBarPopup(Frame(), kLEDPopup));
    ASSERT_TRUE(MenuScript::ChooseBarItem(Frame(), IDM_LED_PRINT_SUMMARY));
    Pump();
    EXPECT_EQ(PrintDialogScript::Shown().size(), 2u);
    EXPECT_FALSE(PrintDialogScript::Shown().back().chosen);
    EXPECT_FALSE(fs::exists(pdf));
    PrintDialogScript::Clear();
    PrintDialogScript::Disable();
  }
  // The pane goes with the frame.
  frame_.reset();
  Pump();
  EXPECT_EQ(GetLEDSummaryWindow(), nullptr);
  if (added) GetLEDModules().RemoveModule(*module);
}

// Tools | Switches opens the switches dialog, Tools | Options the options
// sheet.
TEST_F(MainFrameTest, ToolsSwitchesAndOptionsOpenTheirDialogs) {
  MakeFrame();
  static std::string shown;
  auto closeFromTimer = [] {
    shown.clear();
    CurrentDialogWindow = nullptr;
    // The modal dialog is closed from a timer once it runs.
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
      if (!CurrentDialogWindow) return;
      KillTimer(nullptr, id);
      char title[64] = {};
      GetWindowText(CurrentDialogWindow, title, sizeof title);
      shown = title;
      PostMessage(CurrentDialogWindow, WM_COMMAND, IDCANCEL, 0);
    });
  };
  // The sixth pop-up of the bar is Tools.
  closeFromTimer();
  ASSERT_TRUE(MenuScript::OpenBarPopup(Frame(), 5));
  ASSERT_TRUE(MenuScript::ChooseBarItem(Frame(), kCmdSwitches));
  Pump();
  EXPECT_EQ(shown, "Switches");

  closeFromTimer();
  ASSERT_TRUE(MenuScript::OpenBarPopup(Frame(), 5));
  ASSERT_TRUE(MenuScript::ChooseBarItem(Frame(), kCmdOptions));
  Pump();
  EXPECT_EQ(shown, "Options");
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(MainFrameTest, RegisteredAndPrivateMessagesAnswerAsTheirRowsSay) {
  MakeFrame();
  const UINT family = RegisterWindowMessage("KV6_IS_KESTROVA_WINDOW");
  EXPECT_EQ(CMainFrame::FamilyWindowMessage(), family);
  EXPECT_EQ(SendMessage(Frame(), family, 0, 0), static_cast<LRESULT>(family));
  EXPECT_EQ(SendMessage(Frame(), RegisterWindowMessage("KV6_RETURNTO"), 0, 0), 0);
  EXPECT_EQ(GetActiveWindow(), Frame());
  EXPECT_EQ(SendMessage(Frame(), RegisterWindowMessage("KV_TWAIN_XFER_DONE"), 0, 0), 0);
  EXPECT_EQ(SendMessage(Frame(), RegisterWindowMessage("KV6_QDSETTINGS_CHANGED"), 0, 0), 0);
  EXPECT_EQ(SendMessage(Frame(), kMsgFrameFontEditing, 0, 0), 0);
  EXPECT_EQ(SendMessage(Frame(), kMsgFrameAnswerZero, 0, 0), 0);
  // No bar carries the command: showing it does nothing.
  EXPECT_EQ(SendMessage(Frame(), kMsgFrameShowBarByCommand, 1, 33999), 0);
  EXPECT_EQ(frame_->FindPropBarByCommand(33999), nullptr);
  // 0x82C names the modeless dialog.
  SendMessage(Frame(), kMsgSetModelessWindow, reinterpret_cast<WPARAM>(Frame()), 0);
  EXPECT_EQ(ModelessWindow, Frame());
  ModelessWindow = nullptr;
  // Bring to top and paste: the paste command is posted to the frame.
  SendMessage(Frame(), kMsgFrameBringToTopPaste, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, Frame(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(m.wParam), kCmdPaste);
  // WM_RENDERFORMAT is the frame's own row: its procedure takes it (and
  // hands the format to RenderClipboardFormat) and answers 0.
  frame_->messages.clear();
  EXPECT_EQ(SendMessage(Frame(), WM_RENDERFORMAT, 2, 0), 0);
  EXPECT_EQ(Count(WM_RENDERFORMAT), 1);
}

// A dialog that leaves WM_HELP to its owner: F1 in its edit reaches the
// frame. A current tool that shows help of its own (it answers non-zero)
// takes it; otherwise the help opens at its contents.
INT_PTR PlainDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }
LRESULT HelpfulToolProc(CEditTool*, CGraphicsEditor*, UINT msg, WPARAM, LPARAM) {
  return msg == WM_HELP ? 1 : 0;
}

TEST_F(MainFrameTest, F1InADialogWithoutHelpReachesTheFrame) {
  MakeFrame();
  ASSERT_NE(g_LayoutEditor, nullptr);
  ScopedGlobal compiled(Globals.WebHelpModeHND, 0);
  ScopedGlobal online(Globals.WebHelpMode, 1);
  RecordingShell shell;
  SetShellRecorder(&shell);
  CEditTool helpful;
  helpful.m_pMsgProc = &HelpfulToolProc;
  CEditTool* current = g_LayoutEditor->GetTool();
  for (bool toolHelps : {false, true}) {
    SCOPED_TRACE(toolHelps);
    shell.opened.clear();
    frame_->messages.clear();
    g_LayoutEditor->SetTool(toolHelps ? &helpful : nullptr);
    HWND dlg = CreateDialogParam(nullptr, "SETTING", Frame(), PlainDialogProc, 0);
    ASSERT_NE(dlg, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(DialogControlWidget(GetDlgItem(dlg, 1007)));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F1);
    Pump();
    EXPECT_EQ(Count(WM_HELP), 1);
    if (toolHelps)
      EXPECT_TRUE(shell.opened.empty());
    else
      EXPECT_EQ(shell.opened, std::vector<std::string>{HelpTopicTarget(kHelpContentsTopic)});
    DestroyWindow(dlg);
  }
  g_LayoutEditor->SetTool(current);
  SetShellRecorder(nullptr);
}

TEST_F(MainFrameTest, KeyMenuOpensAMenuOnlyWithAKey) {
  MakeFrame();
  frame_->messages.clear();
  EXPECT_EQ(SendMessage(Frame(), WM_SYSCOMMAND, SC_KEYMENU, 0), 0);
  EXPECT_EQ(MenuScript::OpenBarMenu(Frame()), nullptr);
  EXPECT_EQ(Count(WM_INITMENUPOPUP), 0);
  SendMessage(Frame(), WM_SYSCOMMAND, SC_KEYMENU, 'f');
  EXPECT_EQ(MenuScript::OpenBarMenu(Frame()), GetSubMenu(GetMenu(Frame()), 0));
  EXPECT_EQ(Count(WM_INITMENU), 1);
  EXPECT_EQ(Count(WM_INITMENUPOPUP), 1);
}

TEST_F(MainFrameTest, TheContextMenuIsTheToolbarsPopupOfMenu213) {
  MakeFrame();
  MenuScript::Push(33002);
  SendMessage(Frame(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Frame()), MAKELPARAM(40, 50));
  const auto tracked = MenuScript::Tracked();
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].owner, Frame());
  EXPECT_EQ(tracked[0].flags & TPM_RIGHTBUTTON, TPM_RIGHTBUTTON);
  EXPECT_EQ(tracked[0].point.x, 40);
  ASSERT_EQ(tracked[0].items.size(), 6u);
  EXPECT_EQ(tracked[0].items[0].text, "Standard");
  // No toolbar is visible: none is checked.
  for (const MenuScriptItem& item : tracked[0].items) EXPECT_EQ(item.flags & MF_CHECKED, 0u);
  // Loaded once and kept; the choice is posted to the frame.
  HMENU kept = frame_->GetContextMenu();
  SendMessage(Frame(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Frame()), MAKELPARAM(40, 50));
  EXPECT_EQ(frame_->GetContextMenu(), kept);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, Frame(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(m.wParam), 33002);
}

TEST_F(MainFrameTest, EndingTheSessionAsksAboutChanges) {
  MakeFrame();
  OpenSample();
  constexpr UINT kQueryEndSession = 0x0011;
  EXPECT_EQ(SendMessage(Frame(), kQueryEndSession, 0, 0), 1) << "nothing changed";
  void* at = nullptr;
  view_->GetEditor().DeleteGraphic(view_->GetEditor().GetNextGraphic(at), false, true);
  MessageBoxScript::Push(IDCANCEL);
  EXPECT_EQ(SendMessage(Frame(), kQueryEndSession, 0, 0), 0);
  EXPECT_TRUE(IsWindow(Frame()));
}

TEST_F(MainFrameTest, APlacementOffTheScreenGivesTheDefaultPlacement) {
  const std::string title = GetMainWindowTitle();
  const RECT screen = GetVirtualScreenRect();
  auto save = [&](int left, int top, int right, int bottom) {
    AppWriteProfileInt("Settings", (title + "-AppLeft").c_str(), left);
    AppWriteProfileInt("Settings", (title + "-AppTop").c_str(), top);
    AppWriteProfileInt("Settings", (title + "-AppRight").c_str(), right);
    AppWriteProfileInt("Settings", (title + "-AppBottom").c_str(), bottom);
  };
  // One corner past the right edge: nothing of it is used.
  save(screen.left + 10, screen.top + 10, screen.right + 50, screen.top + 300);
  WindowPlacementRect p = LoadWindowPlacement(title);
  EXPECT_EQ(p.x, CW_USEDEFAULT);
  EXPECT_EQ(p.width, CW_USEDEFAULT);
  // Inside: the frame takes it.
  save(screen.left + 20, screen.top + 30, screen.left + 420, screen.top + 330);
  MakeFrame();
  RECT r{};
  GetWindowRect(Frame(), &r);
  EXPECT_EQ(r.left, screen.left + 20);
  EXPECT_EQ(r.top, screen.top + 30);
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.bottom - r.top, 300);
  // The setting off: nothing is read.
  store_.SetInt("Globals.RestoreWindows", 0);
  EXPECT_EQ(LoadWindowPlacement(title).x, CW_USEDEFAULT);
}

TEST_F(MainFrameTest, ASecondInstanceHasANumberInItsTitle) {
  CProgramInstances first;
  ASSERT_GE(first.Register(), 0);
  {
    CMainFrame frame;
    EXPECT_EQ(frame.GetWindowTitle(), GetMainWindowTitle()) << "counted only when asked";
  }
  store_.SetInt("EnableMultWinSaves", 1);
  CMainFrame frame;
  EXPECT_EQ(frame.GetWindowTitle(), GetMainWindowTitle() + " 1");
}

TEST_F(MainFrameTest, ClosingAsksAboutChangesAndSavesTheWindowState) {
  MakeFrame();
  OpenSample();
  // A change: the sample's first graphic deleted with undo.
  void* at = nullptr;
  CGraphic* graphic = view_->GetEditor().GetNextGraphic(at);
  ASSERT_NE(graphic, nullptr);
  view_->GetEditor().DeleteGraphic(graphic, false, true);
  ASSERT_FALSE(view_->GetEditor().QueryHistoryState());

  // Cancel keeps the window.
  MessageBoxScript::Push(IDCANCEL);
  SendMessage(Frame(), WM_CLOSE, 0, 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].style & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
  EXPECT_TRUE(IsWindow(Frame()));
  EXPECT_FALSE(frame_->IsClosing());

  // No closes; the maximised state and the placement are saved.
  store_.SetInt("Globals.Maximized", 1);
  MessageBoxScript::Push(IDNO);
  HWND window = Frame();
  SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(frame_->IsClosing());
  EXPECT_EQ(store_.GetIntDefault("Globals.Maximized", 7), 0);
  const std::string title = GetMainWindowTitle();
  EXPECT_NE(AppGetProfileInt("Settings", (title + "-AppRight").c_str(), CW_USEDEFAULT),
            CW_USEDEFAULT);
  EXPECT_EQ(store_.GetIntDefault("Globals.ToolBarsConfigured", 0), 1);
  MSG m;
  bool quit = false;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
    if (m.message == WM_QUIT) quit = true;
  EXPECT_TRUE(quit) << "the frame's end posts the quit message";
}

TEST_F(MainFrameTest, OnlyRegularDocFilesOfTheModuleFolderAreDeleted) {
  const fs::path data = root_ / "data";
  const fs::path mod = data / "led" / "mod";
  fs::create_directories(mod / "folder.doc");
  std::ofstream(mod / "a.doc") << "a";
  std::ofstream(mod / "B.DOC") << "b";
  std::ofstream(mod / "keep.txt") << "k";
  std::ofstream(mod / "folder.doc" / "inner.doc") << "i";
  std::ofstream(root_ / "outside.doc") << "o";
  fs::create_symlink(root_ / "outside.doc", mod / "link.doc");
  const std::vector<std::string> removed = CMainFrame::DeleteModuleDocFiles(data.string());
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_FALSE(fs::exists(mod / "a.doc"));
  EXPECT_FALSE(fs::exists(mod / "B.DOC"));
  EXPECT_TRUE(fs::exists(mod / "keep.txt"));
  EXPECT_TRUE(fs::is_symlink(mod / "link.doc"));
  EXPECT_TRUE(fs::exists(root_ / "outside.doc"));
  EXPECT_TRUE(fs::exists(mod / "folder.doc" / "inner.doc"));
  // A module folder that is a link is not walked.
  fs::remove_all(data / "led");
  fs::create_directories(data / "led");
  fs::create_directories(root_ / "elsewhere");
  std::ofstream(root_ / "elsewhere" / "x.doc") << "x";
  fs::create_directory_symlink(root_ / "elsewhere", data / "led" / "mod");
  EXPECT_TRUE(CMainFrame::DeleteModuleDocFiles(data.string()).empty());
  EXPECT_TRUE(fs::exists(root_ / "elsewhere" / "x.doc"));
}

TEST_F(MainFrameTest, TheDataCabinetUnpacksOnceAndOnlyWhole) {
  const fs::path data = root_ / "data";
  fs::create_directories(data);
  const std::string fixtures = FixturesFolder() + "/cabinet/";
  // Entries outside the folder: the good ones land, no done mark.
  fs::copy_file(fixtures + "traversal.cab", data / "MUTDAT.CAB");
  EXPECT_FALSE(CMainFrame::UnpackDataCabinet(data.string()));
  EXPECT_EQ(Read(data / "good.txt"), "good1\n");
  EXPECT_FALSE(fs::exists(root_ / "evil"));
  EXPECT_FALSE(fs::exists(data / "MUTDAT.log"));
  // A whole unpack writes the mark, and the next start unpacks nothing.
  fs::copy_file(fixtures + "good.cab", data / "MUTDAT.CAB", fs::copy_options::overwrite_existing);
  fs::remove(data / "good.txt");
  EXPECT_TRUE(CMainFrame::UnpackDataCabinet(data.string()));
  EXPECT_EQ(Read(data / "MUTDAT.log"), "mutdat");
  EXPECT_EQ(Read(data / "sub" / "inner.txt"), "good2\n");
  fs::remove(data / "good.txt");
  EXPECT_FALSE(CMainFrame::UnpackDataCabinet(data.string()));
  EXPECT_FALSE(fs::exists(data / "good.txt"));
  // The mark deleted: unpacked again.
  fs::remove(data / "MUTDAT.log");
  EXPECT_TRUE(CMainFrame::UnpackDataCabinet(data.string()));
  EXPECT_TRUE(fs::exists(data / "good.txt"));
}

}  // namespace
