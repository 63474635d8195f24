// The file dialogs: the program's type lists as Qt name filters, the
// scripted answers, and the real (non-native) dialog window worked as a
// user would, typing a name and pressing Enter.
#include "platform/dialogs/FileDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/dialogs/FileDialogScript.h"

namespace {

namespace fs = std::filesystem;

// Runs the action on the dialog once it shows, then answers what the
// dialog was asked and what it chose.
int WithDialog(FileDialogRequest& request, std::function<void(QFileDialog&)> action) {
  std::function<void()> poll;
  poll = [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
      action(*dialog);
    else
      QTimer::singleShot(10, poll);
  };
  QTimer::singleShot(10, poll);
  return ShowFileDialogWindow(request);
}

void TypeAndAccept(QFileDialog& dialog, const QString& name) {
  auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  edit->setText(name);
  static_cast<QDialog&>(dialog).accept();
}

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(std::getenv("LUMAFORM_DATA")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root_);
    fs::create_directories(root_);
    FileDialogScript::Clear();
  }
  void TearDown() override {
    FileDialogScript::Disable();
    FileDialogScript::Clear();
  }
  fs::path root_;
};

TEST_F(FileDialogTest, TypeListsSplitIntoPairsAndDropACutPair) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(SplitFileTypeList("Lumaform Files (*.lm)|*.lm||"),
            (Pairs{{"Lumaform Files (*.lm)", "*.lm"}}));
  EXPECT_EQ(SplitFileTypeList("A (*.a)|*.a|B (*.b;*.c)|*.b;*.c||"),
            (Pairs{{"A (*.a)", "*.a"}, {"B (*.b;*.c)", "*.b;*.c"}}));
  EXPECT_EQ(SplitFileTypeList("A (*.a)|*.a|B (*.b)|"), (Pairs{{"A (*.a)", "*.a"}}));
  EXPECT_TRUE(SplitFileTypeList("").empty());
}

TEST_F(FileDialogTest, TheScriptAnswersAndRecordsUntilItRunsDry) {
  FileDialogScript::Enable();
  FileDialogScript::Push(FileDialogAnswer{"/signs/a.lm", 2});
  FileDialogRequest request;
  request.title = "Open File";
  request.path = "/signs/*.lm";
  EXPECT_EQ(RunFileDialog(request), 1);
  EXPECT_EQ(request.path, "/signs/a.lm");
  EXPECT_EQ(request.typeIndex, 2);
  FileDialogRequest cancelled;
  cancelled.path = "/signs/*.lm";
  EXPECT_EQ(RunFileDialog(cancelled), 2);
  EXPECT_EQ(cancelled.path, "/signs/*.lm");
  ASSERT_EQ(FileDialogScript::Shown().size(), 2u);
  EXPECT_EQ(FileDialogScript::Shown()[0].title, "Open File");
}

TEST_F(FileDialogTest, TheOpenWindowStartsInThePathsFolderAndGivesTheTypedFile) {
  std::ofstream(root_ / "Sign.lm") << "x";
  FileDialogRequest request;
  request.title = "Open File";
  request.typeList = "Layout Files (*.lyt;*.lm)|*.lyt;*.lm|Backup Layout Files (*.lyb)|*.lyb||";
  request.path = (root_ / "*.lm").string();
  request.typeIndex = 2;
  QStringList filters;
  QString folder, selected;
  const int answer = WithDialog(request, [&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    folder = dialog.directory().absolutePath();
    selected = dialog.selectedNameFilter();
    dialog.selectNameFilter(filters.front());
    TypeAndAccept(dialog, "Sign.lm");
  });
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(filters, (QStringList{"Layout Files (*.lyt *.lm)", "Backup Layout Files (*.lyb)"}));
  EXPECT_EQ(folder.toStdString(), root_.string());
  EXPECT_EQ(selected.toStdString(), "Backup Layout Files (*.lyb)");
  EXPECT_EQ(request.path, (root_ / "Sign.lm").string());
  EXPECT_EQ(request.typeIndex, 1);
}

TEST_F(FileDialogTest, TheSaveWindowNamesTheFileByItsTypeAndCancelKeepsTheRequest) {
  FileDialogRequest request;
  request.typeList = "Lumaform 7 (*.lm)|*.lm||";
  request.path = (root_ / "*.lm").string();
  request.save = true;
  EXPECT_EQ(WithDialog(request, [](QFileDialog& dialog) { TypeAndAccept(dialog, "Shop"); }), 1);
  EXPECT_EQ(request.path, (root_ / "Shop.lm").string());

  FileDialogRequest cancelled = request;
  EXPECT_EQ(WithDialog(cancelled, [](QFileDialog& dialog) { dialog.reject(); }), 2);
  EXPECT_EQ(cancelled.path, request.path);
}

}  // namespace
