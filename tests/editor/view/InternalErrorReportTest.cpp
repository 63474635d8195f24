// The backup offered after an internal error: an untitled layout with undo
// steps is saved as "Backup of Untitled.lyt" in the backup folder on OK and
// opens again; a backup that cannot be written is never thrown on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "document/binary/LayoutFile7.h"
#include "editor/view/InternalErrorReport.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"

namespace {

class InternalErrorReportTest : public BareLayoutEditorWithHistoryTest {
 protected:
  void SetUp() override {
    BareLayoutEditorWithHistoryTest::SetUp();
    savedBackupPath_ = Globals.BackupPath;
    Globals.BackupPath = folder.string();
  }
  void TearDown() override {
    Globals.BackupPath = savedBackupPath_;
    BareLayoutEditorWithHistoryTest::TearDown();
  }
  std::string savedBackupPath_;
};

TEST_F(InternalErrorReportTest, AThrownErrorOffersABackupOfTheUntitledLayoutThatOpensAgain) {
  CGraphic* a = Square("A", 1, 1, 2);
  a->SetFillColorWithUndo(CColor6("", "", RGB(255, 0, 0)), 0);
  ASSERT_TRUE(history.CanUndo());
  MessageBoxScript::Push(IDOK);
  try {
    throw std::runtime_error("boom");
  } catch (const std::exception& error) {
    ReportInternalError(error.what());
  }
  ASSERT_FALSE(Boxes().empty());
  EXPECT_NE(Boxes()[0].find("boom"), std::string::npos);
  const std::string backup = (folder / "Backup of Untitled.lyt").string();
  ASSERT_TRUE(std::filesystem::exists(backup)) << Boxes()[0];

  editor.DeleteAllData();
  CLayoutFile7 file;
  file.Open(backup, DBFILE::readExisting, &editor);
  ASSERT_TRUE(file.IsOpen());
  ASSERT_EQ(file.DBF_ReadHeader(), 1);
  ASSERT_EQ(file.Load(&editor, backup), 1);
  EXPECT_EQ(Names(), std::vector<std::string>{"A"});
}

TEST_F(InternalErrorReportTest, ABackupThatCannotBeWrittenIsReportedNotThrown) {
  CGraphic* a = Square("A", 1, 1, 2);
  a->SetFillColorWithUndo(CColor6("", "", RGB(255, 0, 0)), 0);
  // The backup folder is a file: nothing can be written under it.
  const std::filesystem::path blocker = folder / "blocker";
  std::FILE* f = std::fopen(blocker.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  Globals.BackupPath = blocker.string();
  MessageBoxScript::Push(IDOK);
  EXPECT_NO_THROW(ReportInternalError("boom"));
  EXPECT_TRUE(std::filesystem::is_regular_file(blocker));
}

}  // namespace
