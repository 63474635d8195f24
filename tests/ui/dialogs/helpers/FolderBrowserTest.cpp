// The folder browser through the platform's scripted answerer: the folder
// chooser's initial selection and status line, a cancelled browse, the
// wrapper's rules while the browser is open, and the font import's Browse
// button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FolderDialogScript.h"
#include "platform/files/PlatformFolders.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "tests/platform/dialogs/TemplateFiles.h"
#include "ui/dialogs/ImportFontFileDlg.h"
#include "ui/dialogs/helpers/SBDestination.h"

namespace {

namespace fs = std::filesystem;

// Answers the folder chooser from a script, so no real browser waits for a user. The script's
// state is static and shared between tests, hence the clearing on both sides of each one.
class FolderBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FolderDialogScript::Enable();
    FolderDialogScript::Clear();
    // The folder has to exist, because the browser treats a missing initial folder differently
    // from one that is there.
    fs::create_directories(folder_.Path() / "Data");
  }
  void TearDown() override {
    FolderDialogScript::Clear();
    FolderDialogScript::Disable();
  }
  std::string Data() const { return (folder_.Path() / "Data").string(); }

  TemplateFolder folder_;
};

TEST_F(FolderBrowserTest, TheInitialFolderIsSelectedAndShownUnlessItIsMissing) {
  const std::string missing = (folder_.Path() / "Nowhere").string();
  struct Case {
    std::string initial;
    std::string selection;
  } cases[] = {{Data(), Data()}, {missing, PlatformHomeFolder()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial);
    // Drops the record of the previous case, so that exactly one shown browser is expected each
    // time.
    FolderDialogScript::Clear();
    CSBDestination browser(nullptr, "Select Layouts Folder");
    browser.SetBrowseFlags(kBrowseOnlyFileSystemDirs | kBrowseStatusText | kBrowseEditBox |
                           kBrowseNewDialogStyle);
    browser.SetInitialFolder(c.initial);
    // No answer was pushed, and the browse then ends as if cancelled. What the request held is
    // recorded all the same.
    EXPECT_FALSE(browser.ShowDialog());
    const auto shown = FolderDialogScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].request.title, "Select Layouts Folder");
    // The four flags set above or-ed together, with none added or lost on the way to the platform.
    EXPECT_EQ(shown[0].request.flags, 85u);
    EXPECT_EQ(shown[0].initialSelection, c.selection);
    // The text is shown either way.
    EXPECT_EQ(shown[0].initialStatus, c.initial);
  }
}

TEST_F(FolderBrowserTest, AChosenFolderIsKeptAndCancelLeavesIt) {
  CSBDestination browser(nullptr, "Pick");
  browser.SetBrowseFlags(kBrowseStatusText);
  FolderDialogScript::Push(Data());
  ASSERT_TRUE(browser.ShowDialog());
  EXPECT_EQ(browser.GetChosenFolder(), Data());
  // The selection's path is the status text.
  EXPECT_EQ(FolderDialogScript::Shown().back().status, Data());

  // An empty optional stands for Cancel. The same browser object is used again, so the folder
  // chosen before must survive the cancelled browse.
  FolderDialogScript::Push(std::nullopt);
  EXPECT_FALSE(browser.ShowDialog());
  EXPECT_EQ(browser.GetChosenFolder(), Data());
  EXPECT_FALSE(browser.IsOpen());
}

// A browser whose hooks try the setters while it is open.
class ProbingBrowser : public CBrowseForFolder {
 public:
  ProbingBrowser() : CBrowseForFolder(nullptr, std::string(), "Before") {}
  UINT flagsSeen = 0;

 protected:
  // Runs while the browser is open. The new flags must be ignored, which reading them back at once
  // shows, whereas the status text is accepted and becomes the initial status.
  void OnInit() override {
    SetBrowseFlags(kBrowseEditBox);
    flagsSeen = GetBrowseFlags();
    SetStatusText("open");
  }
};

TEST_F(FolderBrowserTest, TheRequestCannotChangeWhileTheBrowserIsOpen) {
  ProbingBrowser browser;
  // Set before opening, so this value takes effect and is the one the hook must still see.
  browser.SetBrowseFlags(kBrowseStatusText);
  // Nothing is sent to a browser that is not open.
  browser.SetStatusText("closed");
  browser.ShowDialog();
  EXPECT_EQ(browser.flagsSeen, static_cast<UINT>(kBrowseStatusText));
  const auto shown = FolderDialogScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].request.title, "Before");
  // The text from the hook; "closed", set before the browser opened, has left nothing behind.
  EXPECT_EQ(shown[0].initialStatus, "open");
}

TEST_F(FolderBrowserTest, TheFontImportBrowsesForAFolder) {
  // Browsing imports nothing: no editor is needed.
  CImportFontFileDlg dialog(nullptr, nullptr, true);
  HWND window = dialog.Create();
  ASSERT_NE(window, nullptr);
  // Written before the browse, since the list is filled from the chosen folder. Its content is no
  // font, yet the file is expected in the list.
  folder_.Write("Data/Sans.ttf", "not a font");
  FolderDialogScript::Push(Data());
  // The scripted answer makes the whole browse finish inside this call, so the results can be
  // checked straight after it.
  SendMessage(window, WM_COMMAND, MAKEWPARAM(kImportFontBrowse, BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(window, kImportFontBrowse)));
  EXPECT_EQ(dialog.GetFolder(), Data());
  char text[400] = {};
  GetDlgItemText(window, kImportFontFolder, text, sizeof text);
  EXPECT_EQ(std::string(text), Data());
  ASSERT_EQ(dialog.GetListLines().size(), 1u);
  // A prefix test: the line must begin with the file name, and whatever follows it is left open.
  EXPECT_EQ(dialog.GetListLines()[0].rfind("Sans.ttf", 0), 0u);
  ASSERT_EQ(FolderDialogScript::Shown().size(), 1u);
  EXPECT_EQ(FolderDialogScript::Shown()[0].request.title, "Browse For Font Files Folder");
  DestroyWindow(window);
}

}  // namespace
