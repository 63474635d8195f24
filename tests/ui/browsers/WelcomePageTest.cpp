// The welcome page driven as the user would while it runs modally from the
// layout view's command 4600: it names the recent files, a click on one
// loads it, the check box turns the page off, and the page is not shown
// without a recent file or with the setting off.
#include "ui/browsers/WelcomePageDlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/view/LayoutView.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "tests/support/ScriptedInput.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/RecentFileList.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestPaths.h"
#include "ui/frame/AppLink.h"

namespace {

namespace fs = std::filesystem;

std::function<void(HWND)> g_script;
bool g_scriptRan = false;

void RunScript(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  CWelcomePageDlg* page = CWelcomePageDlg::Current();
  ASSERT_NE(page, nullptr);
  g_scriptRan = true;
  const HWND dialog = page->GetHwnd();
  g_script(dialog);
  // A script whose clicks went astray ends the dialog rather than leave it
  // waiting for input; one that ended it has made this message go nowhere.
  PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
}

std::string Text(HWND dialog, int id) {
  char buffer[300] = {};
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

bool Shown(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control && IsWindowVisible(control);
}

// A click of the mouse on a control of the page: on the mark and text of a
// radio button or check box, in the middle of a push button.
void Click(HWND dialog, int id) {
  QWidget* widget = DialogControlWidget(GetDlgItem(dialog, id));
  ASSERT_NE(widget, nullptr);
  const QPoint middle = widget->rect().center();
  const bool marked = widget->inherits("QRadioButton") || widget->inherits("QCheckBox");
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                    marked ? QPoint(12, middle.y()) : middle);
}

class WelcomePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(std::getenv("LUMAFORM_DATA")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    fs::create_directories(root_);
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    savedShow_ = Globals.ShowWelcomeDlg;
    Globals.ShowWelcomeDlg = 1;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    FileDialogScript::Enable();
    FileDialogScript::Clear();
    g_RecentFiles.RemoveAll();
    g_scriptRan = false;
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 640, 400));
    Pump();
  }
  void TearDown() override {
    frame_.reset();
    Pump();
    g_RecentFiles.RemoveAll();
    g_script = nullptr;
    Globals.ShowWelcomeDlg = savedShow_;
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
  }
  static void Pump() {
    MSG m;
    for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i)
      DispatchMessage(&m);
  }
  // Copies of the sample layout, the first name the most recent.
  std::vector<std::string> Layouts(const std::vector<const char*>& names) {
    const fs::path sample = fs::path(FixturesFolder()) / "../../data/samples/sample.lyt";
    std::vector<std::string> paths;
    for (const char* name : names) {
      paths.push_back((root_ / name).string());
      fs::copy_file(sample, paths.back(), fs::copy_options::overwrite_existing);
    }
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) g_RecentFiles.Add(it->c_str());
    return paths;
  }
  INT_PTR Run(std::function<void(HWND)> script) {
    g_script = std::move(script);
    SetTimer(nullptr, 0, 0, &RunScript);
    return view_->OnWelcomePage();
  }

  fs::path root_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::int32_t savedShow_ = 1;
  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
};

TEST_F(WelcomePageTest, ButtonTextIsThePathFromItsLastBackslash) {
  EXPECT_EQ(CWelcomePageDlg::ButtonText("C:\\Work\\Shop.lyt"), "...\\Shop.lyt");
  EXPECT_EQ(CWelcomePageDlg::ButtonText("Shop.lyt"), "...Shop.lyt");
  EXPECT_EQ(CWelcomePageDlg::ButtonText("/home/sign/Shop.lyt"), ".../Shop.lyt");
}

// Two recent files: their buttons name them, the first is checked, the
// other three are hidden; a click on the second loads it.
TEST_F(WelcomePageTest, AClickOnARecentFileLoadsIt) {
  const std::vector<std::string> files = Layouts({"Shop.lyt", "Bakery.lyt"});
  const INT_PTR result = Run([&](HWND page) {
    EXPECT_EQ(Text(page, kWelcomeFirstFile), CWelcomePageDlg::ButtonText(files[0]));
    EXPECT_EQ(Text(page, kWelcomeFirstFile + 1), CWelcomePageDlg::ButtonText(files[1]));
    EXPECT_EQ(IsDlgButtonChecked(page, kWelcomeFirstFile), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page, kWelcomeDoNotShow), BST_UNCHECKED);
    char caption[100] = {};
    GetWindowText(page, caption, sizeof caption);
    EXPECT_STREQ(caption, "Welcome to Lumaform 7");
    EXPECT_TRUE(Shown(page, kWelcomeFirstFile + 1));
    for (int id = kWelcomeFirstFile + 2; id < kWelcomeFirstFile + kWelcomeFileCount; ++id)
      EXPECT_FALSE(Shown(page, id)) << id;
    if (const char* shots = std::getenv("LUMAFORM_SCREENSHOTS")) {
      QWidget* window = ScriptedInputWidget(page);
      if (window) window->grab().save((fs::path(shots) / "welcome-page.png").string().c_str());
    }
    Click(page, kWelcomeFirstFile + 1);
  });
  EXPECT_TRUE(g_scriptRan);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(view_->GetEditor().GetWindowPath(), files[1]);
  EXPECT_GT(view_->GetEditor().GetGraphicCount(), 0);
  EXPECT_EQ(Globals.ShowWelcomeDlg, 1);
  EXPECT_EQ(store_.GetIntDefault("Globals.ShowWelcomeDlg", -1), 1);
}

// Ticking the box and pressing "More files..." turns the page off, loads
// nothing and leaves the Open command for after the page.
TEST_F(WelcomePageTest, MoreFilesWithTheBoxTickedTurnsThePageOffAndAsksForOpen) {
  Layouts({"Shop.lyt"});
  const INT_PTR result = Run([&](HWND page) {
    Click(page, kWelcomeDoNotShow);
    EXPECT_EQ(IsDlgButtonChecked(page, kWelcomeDoNotShow), BST_CHECKED);
    Click(page, IDOK);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(view_->GetEditor().GetWindowPath().empty());
  EXPECT_EQ(Globals.ShowWelcomeDlg, 0);
  EXPECT_EQ(store_.GetIntDefault("Globals.ShowWelcomeDlg", -1), 0);
  MSG m{};
  EXPECT_TRUE(PeekMessage(&m, view_->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(m.wParam), kWelcomeOpenCommand);
}

// Escape closes the page; with the box left clear the page stays on.
TEST_F(WelcomePageTest, EscapeClosesWithoutLoading) {
  Layouts({"Shop.lyt"});
  const INT_PTR result = Run([&](HWND page) {
    QWidget* widget = DialogControlWidget(GetDlgItem(page, kWelcomeFirstFile));
    ASSERT_NE(widget, nullptr);
    QTest::keyClick(widget, Qt::Key_Escape);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(view_->GetEditor().GetWindowPath().empty());
  EXPECT_EQ(store_.GetIntDefault("Globals.ShowWelcomeDlg", -1), 1);
}

// Without a recent file, or with the setting off, command 4600 shows
// nothing.
TEST_F(WelcomePageTest, IsSkippedWithAnEmptyListOrTheSettingOff) {
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, kWelcomeCommand, 0);
  EXPECT_EQ(view_->OnWelcomePage(), 0);
  Layouts({"Shop.lyt"});
  Globals.ShowWelcomeDlg = 0;
  EXPECT_EQ(view_->OnWelcomePage(), 0);
  EXPECT_FALSE(g_scriptRan);
  EXPECT_TRUE(view_->GetEditor().GetWindowPath().empty());
}

}  // namespace
