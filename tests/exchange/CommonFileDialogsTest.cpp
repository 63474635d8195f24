// The open and save dialogs through the file dialog script: the remembered
// folders per type, Cancel, the save dialog's start; the type-list
// conversions; the system checks.
#include "exchange/filters/CommonFileDialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "core/help/CDHelpContext.h"
#include "document/LayoutSnapshot.h"
#include "exchange/SystemVersion.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/ProgramFileDialog.h"
#include "platform/windows/WinMessages.h"
#include "platform/system/GlobalMemory.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

namespace fs = std::filesystem;

// Drives the open and save dialogs from a script: a test pushes answers into FileDialogScript,
// calls DoOpenFileDialog or DoSaveFileDialog, then checks the returned code, the path, the type
// and the recorded requests. An answer must be pushed before the call that uses it; a call that
// finds none counts as Cancel and returns 2. The fixture swaps the global settings store and
// Globals for its own, so remembered folders do not leak between tests. Two tests also build a
// ProgramFileDialog from a recorded request, to run the hook that the call put into it.
void NoPreview(FileDialogControl&, const char*, int, CGraphic*) {}

// Labels and patterns alternate between bars, and a double bar ends the list. Types count from 1
// in answers and requests but slots count from 0, so *.fnt is type 4 and slot 3.
const char* const kOlderTypes =
    "Older Layout Files (*.lyt)|*.lyt|Backup Layout Files (*.lyb)|*.lyb|"
    "Auto Save Files (*.asl)|*.asl|Fonts (*.fnt)|*.fnt||";

class CommonFileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // LUMAFORM_DATA must be set, as the path is built straight from what getenv returns. The
    // test's name gives each test its own tree.
    root_ = fs::path(std::getenv("LUMAFORM_DATA")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // TearDown leaves the tree on disk, so a rerun has to clear it first; otherwise fs::copy_file
    // in the window test would fail on the sample it copied last time.
    fs::remove_all(root_);
    for (const char* folder : {"Program", "Fonts", "Backups", "Layouts", "Shop", "Old"})
      fs::create_directories(root_ / folder);
    // The global will point at a member of this fixture, so TearDown must put the old pointer back
    // before the fixture is destroyed.
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    globals_ = Globals;
    // Four different folders, so that a stored value shows which global it came from: slots 0 and
    // 1 start as Program, slot 2 as Fonts, slot 3 as Backups.
    Globals.ProgramFolder = (root_ / "Program").string();
    Globals.FontsPath = (root_ / "Fonts").string();
    Globals.BackupPath = (root_ / "Backups").string();
    Globals.LayoutsPath = (root_ / "Layouts").string();
    FileDialogScript::Enable();
    FileDialogScript::Clear();
  }
  void TearDown() override {
    FileDialogScript::Disable();
    FileDialogScript::Clear();
    Globals = globals_;
    CurrentSettingsStore = saved_;
  }
  std::string Dir(const char* name) const { return (root_ / name).string(); }

  fs::path root_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  GlobalSettingsRecord globals_;
};

TEST_F(CommonFileDialogsTest, AChosenFileOfTheOnlyTypeIsRememberedInSlotZero) {
  std::string path = Dir("Layouts") + "/*.lm";
  bool snapshots = true;
  int slot = 0;
  // Type 1 comes back as slot 0, and the folder part of the chosen file is what slot 0 must hold
  // afterwards.
  FileDialogScript::Push(FileDialogAnswer{Dir("Shop") + "/Sign.lm", 1});
  EXPECT_EQ(DoOpenFileDialog(nullptr, path, "Open File", "Lumaform Files (*.lm)|*.lm||", &NoPreview,
                             &snapshots, &slot, false),
            1);
  EXPECT_EQ(path, Dir("Shop") + "/Sign.lm");
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(store_.GetString("SavedOpenFolders[0]", ""), Dir("Shop"));
  // The slots that were not chosen are in the store too, filled with their default folders by the
  // same call.
  EXPECT_EQ(store_.GetString("SavedOpenFolders[1]", ""), Dir("Program"));
  EXPECT_EQ(store_.GetString("SavedOpenFolders[2]", ""), Dir("Fonts"));
  EXPECT_EQ(store_.GetString("SavedOpenFolders[3]", ""), Dir("Backups"));
  // The dialog was asked to start in the remembered folder with an empty
  // name and the snapshot pane.
  const FileDialogRequest first = FileDialogScript::Shown().front();
  // Program and not Layouts: with a preview and no keep-folder flag, the slot's folder wins over
  // the one in the path.
  EXPECT_EQ(first.initialFolder, Dir("Program"));
  EXPECT_EQ(first.path, "");
  EXPECT_EQ(first.previewTitle, "Snapshot Preview");
  ASSERT_EQ(first.checks.size(), 2u);
  EXPECT_TRUE(first.checks[0].checked);
  ASSERT_EQ(first.buttons.size(), 2u);
  EXPECT_EQ(first.buttons[1].text, "Backups");

  // The next dialog starts where the file was chosen.
  FileDialogScript::Push(std::nullopt);
  DoOpenFileDialog(nullptr, path, "Open File", "Lumaform Files (*.lm)|*.lm||", &NoPreview,
                   &snapshots, &slot, false);
  EXPECT_EQ(FileDialogScript::Shown().back().initialFolder, Dir("Shop"));
}

TEST_F(CommonFileDialogsTest, TheFourthTypeLeavesSlotThreeToTheBackupsFolder) {
  std::string path = Dir("Old") + "/*.lyt";
  int slot = 0;
  FileDialogScript::Push(FileDialogAnswer{Dir("Old") + "/Sign.fnt", 4});
  EXPECT_EQ(
      DoOpenFileDialog(nullptr, path, "Open File", kOlderTypes, &NoPreview, nullptr, &slot, false),
      1);
  // Answer 4 gives slot 3, but Old, the folder of the chosen file, is not stored there: the slot
  // still holds Backups.
  EXPECT_EQ(slot, 3);
  EXPECT_EQ(store_.GetString("SavedOpenFolders[3]", ""), Dir("Backups"));
  EXPECT_EQ(store_.GetString("SavedOpenFolders[0]", ""), Dir("Program"));
  // The slot's type and folder open the next dialog.
  FileDialogScript::Push(std::nullopt);
  DoOpenFileDialog(nullptr, path, "Open File", kOlderTypes, &NoPreview, nullptr, &slot, false);
  // The slot passed in selects the type, 3 + 1 = 4.
  EXPECT_EQ(FileDialogScript::Shown().back().typeIndex, 4);
  EXPECT_EQ(FileDialogScript::Shown().back().initialFolder, Dir("Backups"));
  // The second type remembers its folder in slot 1.
  FileDialogScript::Push(FileDialogAnswer{Dir("Old") + "/Sign.lyb", 2});
  DoOpenFileDialog(nullptr, path, "Open File", kOlderTypes, &NoPreview, nullptr, &slot, false);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(store_.GetString("SavedOpenFolders[1]", ""), Dir("Old"));
}

TEST_F(CommonFileDialogsTest, CancelAnswersTwoAndKeepsThePath) {
  std::string path = Dir("Layouts") + "/*.lm";
  // Starts at 2 and not 0, so that a reset to the first slot would show.
  int slot = 2;
  EXPECT_EQ(
      DoOpenFileDialog(nullptr, path, "Open File", kOlderTypes, &NoPreview, nullptr, &slot, false),
      2);
  EXPECT_EQ(path, Dir("Layouts") + "/*.lm");
  EXPECT_EQ(slot, 2);
  // The fallback "none" tells a missing setting from a written one: even a cancelled call stores
  // the default folders.
  EXPECT_EQ(store_.GetString("SavedOpenFolders[0]", "none"), Dir("Program"));
  // With the keep-folder flag, or without a preview, the dialog starts in
  // the path's own folder; only the keep-folder flag remembers nothing.
  struct Case {
    FilePreviewCallback preview;
    bool keep;
    // What slot 1 must hold after the round.
    std::string remembered;
  };
  // The order matters because both rounds share store_: the keep-folder round expects the Program
  // that the cancelled call left in slot 1, and the other round then overwrites it with Shop.
  for (const Case& c :
       {Case{&NoPreview, true, Dir("Program")}, Case{nullptr, false, Dir("Shop")}}) {
    FileDialogScript::Clear();
    // The previous round replaced the path with the chosen file, so the folder and pattern are set
    // again.
    path = Dir("Layouts") + "/*.lm";
    FileDialogScript::Push(FileDialogAnswer{Dir("Shop") + "/a.lyb", 2});
    slot = 0;
    EXPECT_EQ(DoOpenFileDialog(nullptr, path, "Open File", kOlderTypes, c.preview, nullptr, &slot,
                               c.keep),
              1);
    EXPECT_EQ(FileDialogScript::Shown()[0].initialFolder, Dir("Layouts"));
    EXPECT_EQ(FileDialogScript::Shown()[0].previewTitle.empty(), c.preview == nullptr);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(store_.GetString("SavedOpenFolders[1]", ""), c.remembered);
  }
}

TEST_F(CommonFileDialogsTest, TheOpenDialogsWindowShowsTheFileAndFollowsTypesAndButtons) {
  const std::string sample = FixturesFolder() + "/../../data/samples/sample.lyt";
  fs::copy_file(sample, root_ / "Shop" / "sample.lyt");
  // Slot 1 would otherwise default to Program; with Old in it, the type change below proves that
  // the stored folder is read.
  store_.SetString("SavedOpenFolders[1]", Dir("Old").c_str());
  std::string path = Dir("Shop") + "/*.lyt";
  bool snapshots = true;
  int slot = 0;
  // The script cancels; the request keeps the dialog's hook, whose state
  // the call has set up.
  DoOpenFileDialog(nullptr, path, "Open File", kOlderTypes, &ShowLayoutSnapshotPreview, &snapshots,
                   &slot, true);
  // The hook acts on this test's variables: the click on check426 below changes snapshots, which
  // therefore has to outlive the dialog.
  FileDialogRequest request = FileDialogScript::Shown().front();
  ASSERT_EQ(request.initialFolder, Dir("Shop"));
  ProgramFileDialog dialog(request, nullptr);
  dialog.show();
  QApplication::processEvents();

  // The list may not hold the file at once, so selecting it is retried while events run, for at
  // most 200 x 10 ms = 2 seconds. If it never appears, the size check below fails.
  for (int i = 0; i < 200 && !dialog.SelectInList("sample.lyt"); ++i) QTest::qWait(10);
  EXPECT_EQ(dialog.Field(kFileDialogSizeField)->text().toStdString(),
            std::to_string(fs::file_size(sample)) + " bytes");
  EXPECT_FALSE(dialog.Field(kFileDialogDateField)->text().isEmpty());
  // Reads the same preview without the dialog, so the pane must have a picture exactly when the
  // sample has one.
  HGLOBAL picture = ReadLayoutPreview(sample, true);
  EXPECT_EQ(!dialog.PreviewPicture().isNull(), picture != nullptr);
  // The returned memory is the caller's to free.
  if (picture) GlobalFree(picture);
  // Snapshots off: the pane is cleared.
  dialog.findChild<QCheckBox*>("check426")->click();
  EXPECT_FALSE(snapshots);
  EXPECT_TRUE(dialog.PreviewPicture().isNull());

  // The second type goes to the folder remembered for it.
  dialog.TypeBox()->setCurrentIndex(1);
  EXPECT_EQ(dialog.Folder(), Dir("Old"));
  dialog.findChild<QPushButton*>("button1570")->click();
  EXPECT_EQ(dialog.Folder(), Dir("Backups"));
  dialog.findChild<QPushButton*>("button1569")->click();
  EXPECT_EQ(dialog.Folder(), Dir("Layouts"));
  dialog.findChild<QCheckBox*>("check427")->click();
  EXPECT_TRUE(dialog.ThumbnailView());
  EXPECT_EQ(store_.GetString("Globals.CDThumbnailViewAsDefault", ""), "1");
  dialog.move(40, 30);
  // The move has to be delivered before the hook can store the window's position.
  QApplication::processEvents();
  // Compared with the dialog's own rectangle and not with 40, as a window frame may shift the
  // position.
  EXPECT_EQ(store_.GetString("OpenDlgWindowRect.left", ""),
            std::to_string(dialog.WindowRect().left));
  dialog.reject();
}

TEST_F(CommonFileDialogsTest, TheSaveDialogShowsOnlyTheNameAndStartsInItsFolder) {
  std::string path = Dir("Shop") + "/Sign.lm";
  int type = 2;
  FileDialogScript::Push(FileDialogAnswer{Dir("Old") + "/Other.lyt", 3});
  EXPECT_EQ(
      DoSaveFileDialog(nullptr, "Save As", path, 260, "lm", "A|*.lm|B|*.lyt|C|*.lyt||", &type), 1);
  const FileDialogRequest request = FileDialogScript::Shown().front();
  // The path is split: the name goes into the field, the folder becomes the start folder. The type
  // is passed on as it is, counted from 1 both ways.
  EXPECT_EQ(request.path, "Sign.lm");
  EXPECT_EQ(request.initialFolder, Dir("Shop"));
  EXPECT_EQ(request.typeIndex, 2);
  EXPECT_TRUE(request.save);
  EXPECT_TRUE(request.help);
  EXPECT_EQ(path, Dir("Old") + "/Other.lyt");
  EXPECT_EQ(type, 3);
  // Cancel: the path as it was.
  EXPECT_EQ(DoSaveFileDialog(nullptr, "Save As", path, 260, "lm", "A|*.lm||", &type), 2);
  EXPECT_EQ(path, Dir("Old") + "/Other.lyt");
  // Stays 3 although the second list has a single type: Cancel does not fit the type to the list.
  EXPECT_EQ(type, 3);
}

TEST_F(CommonFileDialogsTest, TheSystemChecksAnswerAModernSystemAndFoldersExist) {
  // The first call reads "ForceWin95Mode" and writes it back.
  EXPECT_TRUE(IsNTPlatform());
  EXPECT_TRUE(IsWindowsXP(true));
  // On the same system the argument alone turns the answer.
  EXPECT_FALSE(IsWindowsXP(false));
  EXPECT_TRUE(IsExistingFolder(Dir("Shop").c_str()));
  // A bare drive counts as an existing folder, while an empty name does not.
  EXPECT_TRUE(IsExistingFolder("C:"));
  EXPECT_FALSE(IsExistingFolder((Dir("Shop") + "/missing").c_str()));
  EXPECT_FALSE(IsExistingFolder(""));
}

}  // namespace

namespace pane_test {
// Proc is a plain function and cannot capture, so its counts live outside the test, which sets
// them to zero itself.
int inits = 0, destroys = 0;
// TRUE for WM_INITDIALOG leaves the first focus to the system; FALSE for the rest marks them as
// not handled.
INT_PTR Proc(HWND, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) ++inits;
  if (msg == WM_DESTROY) ++destroys;
  return msg == WM_INITDIALOG ? TRUE : FALSE;
}
}  // namespace pane_test

TEST_F(CommonFileDialogsTest, TheSaveDialogsPaneShowsItsTemplateBesideTheFilesAndGoesWithIt) {
  std::string path = Dir("Shop") + "/Sign.eps";
  int type = 1;
  int oks = 0;
  SaveDialogPane pane;
  pane.templateName = "EPSOPTIONS";
  pane.proc = &pane_test::Proc;
  // Captures oks by reference; both are declared before the dialog and outlive it.
  pane.hook = [&](FileDialogControl&, const FileDialogNotice& notice) {
    if (notice.note == FileDialogNote::Ok) ++oks;
  };
  EXPECT_EQ(DoSaveFileDialog(nullptr, "Export", path, 260, "eps", "A|*.eps||", &type, &pane), 2);
  FileDialogRequest request = FileDialogScript::Shown().front();
  EXPECT_EQ(request.paneTemplate, "EPSOPTIONS");
  // Reset after the scripted call, so that only the dialog built below is counted.
  pane_test::inits = pane_test::destroys = 0;
  {
    // The inner scope destroys the dialog before the last check, which needs the pane's WM_DESTROY
    // to have arrived.
    ProgramFileDialog dialog(request, nullptr);
    dialog.show();
    QApplication::processEvents();
    QWidget* shown = dialog.findChild<QWidget*>("fileDialogPane");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_GT(shown->width(), 100);
    EXPECT_EQ(pane_test::inits, 1);
    // The pane's controls are the template's, by their ids.
    EXPECT_NE(shown->findChild<QCheckBox*>(), nullptr);
    FileDialogNotice ok;
    ok.note = FileDialogNote::Ok;
    // Calls the request's hook directly, as a press of OK would; it must pass the notice on to the
    // pane's own hook.
    request.hook(dialog, ok);
    EXPECT_EQ(oks, 1);
    dialog.reject();
  }
  // Exactly one: reject and the destructor together must not end the pane twice.
  EXPECT_EQ(pane_test::destroys, 1);
}
