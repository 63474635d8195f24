// The Directories page of the Options sheet in a running layout: its rows
// with their settings, limited-user mode and the copy of the settings files
// into the per-user folder, the Apply steps, Browse through the scripted
// folder browser, and the refusal of folders that cannot be used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "editor/LayoutEditor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/FolderDialogScript.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/dialogs/PropertySheet.h"
#include "platform/files/PlatformFolders.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/ApplicationFolders.h"
#include "services/settings/GlobalSettings.h"
#include "tests/app/UserFoldersForTest.h"
#include "tests/support/HostedLayoutView.h"
#include "ui/options/PPPrefsDirs.h"
#include "ui/options/UserDataFolders.h"

namespace {

namespace fs = std::filesystem;

// Opens the Directories page in a property sheet, drives it by typing into fields and sending
// button commands, and checks the global settings, the settings store, the fields and the disk.
// The fixture first points the program folder and the per-user data folder below the test's root,
// then puts the old values back. Settings to be shown are set before Open(), because the page
// fills its fields from them. Folder choices and message box answers are queued before the press
// that asks for them, since the dialogs run inside that call. One test calls the copying function
// directly, without a page.
std::string ItemText(HWND dialog, int id) {
  char text[600] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// Makes missing parent folders first. The stream is a temporary that closes at the end of the
// statement, so the file is complete on disk when the function returns. Binary mode keeps the
// bytes as given.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so comparing with expected text also
// fails when the file is missing.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The page in a sheet beside a running layout; the program folder, its
// data set (the main folder) and the per-user data folder are the test's
// own, and the settings record is put back afterwards.
class DirectoriesPageTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    // The whole record is copied before anything is changed, because the page's buttons rewrite
    // many folder settings at once and TearDown can then put them back together.
    saved_ = Globals;
    savedProgram_ = ApplicationFolders::ProgramFolder();
    const char* data = std::getenv("LUMAFORM_DATA");
    savedData_ = data ? data : "";
    // The function takes the path of the program file and keeps its folder, which is why a file
    // name is added here and again in TearDown.
    ApplicationFolders::SetProgramFolderFromPath((root_ / "program" / "lumaform").string());
    setenv("LUMAFORM_DATA", (root_ / "appdata").string().c_str(), 1);
    main_ = root_ / "program" / "data";
    fs::create_directories(main_);
    FolderDialogScript::Enable();
    FolderDialogScript::Clear();
    // Each test starts outside limited-user mode with no stored folder, whatever the settings held
    // before.
    Globals.LimitedUserMode = 0;
    Globals.AppDataFolder.clear();
  }
  void TearDown() override {
    // The window goes first, then the sheet, then the page: the sheet was given a plain pointer to
    // the page, so the page has to outlive it.
    if (sheet_ && sheet_->GetSafeHwnd()) DestroyWindow(sheet_->GetSafeHwnd());
    sheet_.reset();
    page_.reset();
    FolderDialogScript::Clear();
    FolderDialogScript::Disable();
    setenv("LUMAFORM_DATA", savedData_.c_str(), 1);
    ApplicationFolders::SetProgramFolderFromPath(savedProgram_ + "/lumaform");
    Globals = saved_;
    HostedLayoutViewTest::TearDown();
  }
  // Builds a new page and sheet and returns the page's window, which is where the controls are
  // looked up. The fixture keeps both objects, so they stay alive for the rest of the test.
  HWND Open() {
    page_ = std::make_unique<CPPPrefsDirs>();
    sheet_ = std::make_unique<CPropertySheet>("Options", nullptr, 0);
    sheet_->AddPage(page_.get());
    EXPECT_NE(sheet_->Create(), nullptr);
    return page_->GetSafeHwnd();
  }
  // Sends the Apply button's command straight to the sheet. The call returns after the page has
  // dealt with it, so results can be checked on the next line.
  void Apply() {
    SendMessage(sheet_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kSheetApplyId, BN_CLICKED), 0);
  }
  void Press(int id) {
    HWND page = page_->GetSafeHwnd();
    // The control's handle goes along as in a real click's notification. For a check box such as
    // limited-user mode, each press switches the state.
    SendMessage(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
  }
  // Changes the field alone; the setting follows only when the text is applied.
  void Type(int id, const std::string& text) {
    SetDlgItemText(page_->GetSafeHwnd(), id, text.c_str());
  }
  // Whether the layout editor was asked to rebuild its font list (the
  // request is taken from the queue).
  bool FontListRequested() {
    // The loop empties the queue of command messages even after a match, so each call reports only
    // requests made since the one before.
    MSG m;
    bool found = false;
    while (PeekMessage(&m, Editor().GetWorkWindow(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
      found = found || LOWORD(m.wParam) == kIdmUpdateFonts;
    return found;
  }
  fs::path AppData() const { return root_ / "appdata"; }

  UserFoldersForTest folders_;
  fs::path main_;
  std::unique_ptr<CPropertySheet> sheet_;
  std::unique_ptr<CPPPrefsDirs> page_;

 private:
  GlobalSettingsRecord saved_;
  std::string savedProgram_;
  std::string savedData_;
};

// Each row ties a control to the global setting it edits, so the same table fills the settings
// before the page opens and checks the fields afterwards. The folder names differ, which would
// reveal two rows that had been swapped.
TEST_F(DirectoriesPageTest, EveryRowShowsItsSettingAndImageFillsTravelsHidden) {
  const fs::path base = root_ / "folders";
  struct Row {
    int id;
    std::string* setting;
    const char* name;
  } rows[] = {{kDirsFonts, &Globals.FontsPath, "Fonts"},
              {kDirsLayouts, &Globals.LayoutsPath, "Layouts"},
              {kDirsGraphics, &Globals.GraphicsPath, "Graphics"},
              {kDirsClipart, &Globals.ClipartPath, "Clipart"},
              {kDirsPlots, &Globals.PlotsPath, "Plots"},
              {kDirsScratch, &Globals.ScratchPath, "Scratch"},
              {kDirsBackups, &Globals.BackupPath, "Backups"},
              {kDirsImageFills, &Globals.ImageFillsPath, "Tiles"}};
  for (const Row& row : rows) {
    fs::create_directories(base / row.name);
    *row.setting = (base / row.name).string();
  }
  HWND page = Open();
  // The main folder is the one the data files are read from, under which
  // the other folders lie by default.
  EXPECT_EQ(ItemText(page, kDirsMain), DataFilesFolder());
  // The data files folder follows the environment variable set by the fixture and not the "data"
  // folder beside the program.
  EXPECT_EQ(DataFilesFolder(), (root_ / "appdata").string());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ItemText(page, row.id), *row.setting);
  }
  for (int hidden : {kDirsImageFills, kDirsBrowseImageFills, kDirsImageFillsLabel})
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, hidden)));
  // Typed with a trailing separator, kept without one; the hidden field
  // still reaches its setting.
  fs::create_directories(base / "Other");
  Type(kDirsGraphics, (base / "Other").string() + "/");
  Type(kDirsImageFills, (base / "Other").string());
  Apply();
  EXPECT_EQ(Globals.GraphicsPath, (base / "Other").string());
  EXPECT_EQ(Globals.ImageFillsPath, (base / "Other").string());
  // Apply must reach the settings store too, not just the record in memory.
  EXPECT_EQ(CurrentSettingsStore->GetString("Globals.GraphicsPath", ""), (base / "Other").string());
}

TEST_F(DirectoriesPageTest, OnlyAChangedFontsFolderRebuildsTheFontList) {
  const fs::path clipart = root_ / "Clip", fonts = root_ / "MyFonts";
  fs::create_directories(clipart);
  fs::create_directories(fonts);
  Open();
  // Throws away requests left from opening the layout and the page, so that the checks below see
  // only what Apply causes.
  FontListRequested();
  Type(kDirsClipart, clipart.string());
  Apply();
  EXPECT_EQ(Globals.ClipartPath, clipart.string());
  // The clipart setting has changed, as checked above, so the missing request is due to which
  // folder changed and not to an Apply that did nothing.
  EXPECT_FALSE(FontListRequested());
  Type(kDirsFonts, fonts.string());
  Apply();
  EXPECT_EQ(Globals.FontsPath, fonts.string());
  EXPECT_TRUE(FontListRequested());
  // Applied again unchanged: no second rebuild.
  Apply();
  EXPECT_FALSE(FontListRequested());
}

TEST_F(DirectoriesPageTest, OutsideLimitedUserModeTheAppDataFolderIsEmptyAndDisabled) {
  // A stored folder shows that the page leaves the field empty in this mode, and that Apply then
  // clears the setting and the store as well. The "?" default tells a stored empty string from a
  // missing entry.
  Globals.AppDataFolder = "/somewhere/stored";
  HWND page = Open();
  EXPECT_EQ(ItemText(page, kDirsAppData), "");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kDirsAppData)));
  Apply();
  EXPECT_EQ(Globals.AppDataFolder, "");
  EXPECT_EQ(CurrentSettingsStore->GetString("Globals.AppDataFolder", "?"), "");
}

TEST_F(DirectoriesPageTest, SwitchingOnTwiceCopiesOnlyTheFilesNotYetPresent) {
  // Options.dat is this run's settings file, which the switch saves into
  // the per-user folder: the copies are shown on other settings files.
  WriteFile(main_ / "Words.lex", "program words");
  // The upper-case extension checks that settings files are recognised whatever their letter case.
  WriteFile(main_ / "Colors.CLR", "colours");
  WriteFile(main_ / "HELVM.FNT", "font");
  WriteFile(main_ / "sub" / "Deep.dat", "deep");
  WriteFile(root_ / "outside" / "Secret.dat", "outside");
  // A link with a settings file's extension that leads out of the main folder. By its name alone
  // it would be copied.
  fs::create_symlink(root_ / "outside" / "Secret.dat", main_ / "Linked.dat");
  HWND page = Open();

  Press(kDirsLimitedUser);
  EXPECT_EQ(Globals.LimitedUserMode, 1);
  EXPECT_EQ(Globals.AppDataFolder, AppData().string());
  EXPECT_EQ(ItemText(page, kDirsAppData), AppData().string());
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, kDirsAppData)));
  EXPECT_EQ(ReadFile(AppData() / "Words.lex"), "program words");
  EXPECT_TRUE(fs::exists(AppData() / "Colors.CLR"));
  for (const char* skipped : {"HELVM.FNT", "Linked.dat", "sub", "Deep.dat"}) {
    SCOPED_TRACE(skipped);
    // symlink_status looks at the entry itself, so a link copied as a link would be noticed even
    // if its target were gone; a plain exists() follows the link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(AppData() / skipped)));
  }
  // Switching on also moves the working folders: layouts and their backups go under the user's
  // documents, plots under the per-user data folder. The layouts folder is created as well.
  const fs::path layouts = fs::path(PlatformDocumentsFolder()) / "Layouts";
  EXPECT_EQ(Globals.LayoutsPath, layouts.string());
  EXPECT_TRUE(fs::is_directory(layouts));
  EXPECT_EQ(Globals.BackupPath, (layouts / "Backups").string());
  EXPECT_EQ(Globals.PlotsPath, (AppData() / "Plots").string());
  EXPECT_EQ(ItemText(page, kDirsLayouts), layouts.string());
  // Saved at once.
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.LimitedUserMode", -1), 1);

  // Sets up both sides of the rule before the second switch: Words.lex now differs in the user's
  // folder and must survive, while New.pal exists only in the main folder and must arrive.
  WriteFile(AppData() / "Words.lex", "the user's words");
  WriteFile(main_ / "New.pal", "palette");
  // The first press turns the mode off and the next one turns it on again, which runs the copy a
  // second time.
  Press(kDirsLimitedUser);
  EXPECT_EQ(Globals.LimitedUserMode, 0);
  EXPECT_EQ(ItemText(page, kDirsAppData), "");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, kDirsAppData)));
  Press(kDirsLimitedUser);
  EXPECT_EQ(Globals.LimitedUserMode, 1);
  EXPECT_EQ(ReadFile(AppData() / "Words.lex"), "the user's words");
  EXPECT_EQ(ReadFile(AppData() / "New.pal"), "palette");
  // A failed copy or a question to the user would have shown a box.
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST(CopySettingsToAppFolderTest, CopiesSettingsFilesOnlyAndReportsAFailedCopy) {
  UserFoldersForTest folders;
  const fs::path main = folders.Root() / "main", app = folders.Root() / "app";
  WriteFile(main / "HELVM.FNT", "font");
  WriteFile(main / "Options.dat", "options");
  // The target folder is not made by the test, so the copy has to create it. Of the two files only
  // Options.dat counts as a settings file, hence a count of 1.
  DataSeedResult copied = CopySettingsToAppFolder(main.string(), app.string());
  EXPECT_EQ(copied.copied, 1);
  EXPECT_TRUE(copied.failedFile.empty());
  EXPECT_TRUE(fs::exists(app / "Options.dat"));
  EXPECT_FALSE(fs::exists(app / "HELVM.FNT"));

  // A target that is a file cannot take copies, also for root.
  WriteFile(folders.Root() / "blocked", "a file");
  DataSeedResult failed =
      CopySettingsToAppFolder(main.string(), (folders.Root() / "blocked").string());
  EXPECT_EQ(failed.copied, 0);
  // The failure names the source file by its full path, not the target, and comes with a non-empty
  // reason.
  EXPECT_EQ(failed.failedFile, (main / "Options.dat").string());
  EXPECT_FALSE(failed.reason.empty());
}

TEST_F(DirectoriesPageTest, BrowseOpensOnTheFolderAndTakesTheChoiceAtOnce) {
  const fs::path layouts = root_ / "Layouts", chosen = root_ / "Chosen";
  fs::create_directories(layouts);
  fs::create_directories(chosen);
  Globals.LayoutsPath = layouts.string();
  HWND page = Open();
  // Text typed into another field and not applied is replaced.
  Type(kDirsPlots, "typed, not applied");
  // Queued before the press, because the browser opens and takes its answer while Press() is still
  // running.
  FolderDialogScript::Push(chosen.string());
  Press(kDirsBrowseLayouts);
  const auto shown = FolderDialogScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].request.title, "Select Layouts Folder");
  EXPECT_EQ(shown[0].request.flags, 85u);
  EXPECT_EQ(shown[0].initialSelection, layouts.string());
  EXPECT_EQ(shown[0].initialStatus, layouts.string());
  // The choice reaches the setting without an Apply.
  EXPECT_EQ(Globals.LayoutsPath, chosen.string());
  EXPECT_EQ(ItemText(page, kDirsLayouts), chosen.string());
  EXPECT_EQ(ItemText(page, kDirsPlots), Globals.PlotsPath);

  // Cancelled: nothing changes.
  FolderDialogScript::Push(std::nullopt);
  Press(kDirsBrowseLayouts);
  EXPECT_EQ(Globals.LayoutsPath, chosen.string());
}

// The first case needs two new levels, New and New/Clip, and a Yes. The second is declined. The
// third is agreed to but lies below a plain file, so making it must fail whatever rights the user
// has.
TEST_F(DirectoriesPageTest, AMissingFolderIsOfferedToBeMadeAndOneThatCannotBeIsRefused) {
  const fs::path fonts = root_ / "Fonts";
  fs::create_directories(fonts);
  Globals.FontsPath = fonts.string();
  Globals.ClipartPath = fonts.string();
  Globals.GraphicsPath = fonts.string();
  WriteFile(root_ / "plain-file", "x");
  Open();
  struct Case {
    int field;
    std::string typed;
    int answer;
    std::string* setting;
    bool taken;
  } cases[] = {
      {kDirsClipart, (root_ / "New" / "Clip").string(), IDYES, &Globals.ClipartPath, true},
      {kDirsGraphics, (root_ / "Declined").string(), IDNO, &Globals.GraphicsPath, false},
      {kDirsFonts, (root_ / "plain-file" / "Fonts").string(), IDYES, &Globals.FontsPath, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Drops the boxes and unused answers of the case before, so that boxes[0] is this case's
    // question.
    MessageBoxScript::Clear();
    MessageBoxScript::Push(c.answer);
    const std::string before = *c.setting;
    Type(c.field, c.typed);
    Apply();
    // A folder that was made becomes the setting exactly as typed; otherwise the value from before
    // Apply stays.
    EXPECT_EQ(*c.setting, c.taken ? c.typed : before);
    EXPECT_EQ(fs::is_directory(c.typed), c.taken);
    // A refused folder gives the field its old folder back.
    EXPECT_EQ(ItemText(page_->GetSafeHwnd(), c.field), *c.setting);
    const auto boxes = MessageBoxScript::Shown();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes[0].text.find("does not exist"), std::string::npos);
    // A folder that could not be made says so.
    if (c.answer == IDYES && !c.taken) {
      // Two boxes in order: the question whether to make the folder, then the message that it
      // failed. A declined folder skips this check.
      ASSERT_EQ(boxes.size(), 2u);
      EXPECT_NE(boxes[1].text.find("could not be created"), std::string::npos);
    }
  }
}

TEST_F(DirectoriesPageTest, UseMainDirectoryAsBaseKeepsEachFoldersLastPart) {
  Globals.LayoutsPath = (root_ / "home" / "Documents").string();
  Globals.FontsPath = (root_ / "x" / "Fonts").string();
  HWND page = Open();
  // Works at once, without Apply: each folder keeps its last name and moves under the data folder,
  // so home/Documents becomes Documents below it.
  Press(kDirsUseMainAsBase);
  const fs::path data = DataFilesFolder();
  EXPECT_EQ(Globals.LayoutsPath, (data / "Documents").string());
  EXPECT_EQ(Globals.FontsPath, (data / "Fonts").string());
  EXPECT_EQ(ItemText(page, kDirsLayouts), (data / "Documents").string());
  // The root path has no last part to keep, so the result is the base itself with no separator
  // added.
  EXPECT_EQ(RebaseFolder("/main", "/"), "/main");
}

}  // namespace
