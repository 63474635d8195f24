// The file dialogs: the program's type lists, the scripted answers, and
// the program's dialog window worked as a user would: typing a name and
// pressing Enter, changing the type, selecting a file, pressing the extra
// buttons, with the hook hearing each change.
#include "platform/dialogs/FileDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/dialogs/ProgramFileDialog.h"

namespace {

namespace fs = std::filesystem;

// Runs the action on the dialog once it shows, then answers what the
// dialog was asked and what it chose.
int WithDialog(FileDialogRequest& request, std::function<void(ProgramFileDialog&)> action) {
  // Declared before it is assigned, because the lambda captures poll by reference and hands it to
  // the next timer.
  std::function<void()> poll;
  poll = [&] {
    // The cast gives null both when no modal window is up and when the active one is of another
    // kind; either way the check is repeated after 10 ms.
    if (auto* dialog = dynamic_cast<ProgramFileDialog*>(QApplication::activeModalWidget()))
      action(*dialog);
    else
      QTimer::singleShot(10, poll);
  };
  // The timer has to be set before the dialog is shown: the next call returns only once the dialog
  // has closed, so the action runs from the dialog's own event loop. The action must therefore end
  // the dialog, by accepting or rejecting it, or the test would hang there.
  QTimer::singleShot(10, poll);
  return ShowFileDialogWindow(request);
}

// Types the name into the name box and presses Enter.
void TypeAndAccept(ProgramFileDialog& dialog, const QString& name) {
  auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  // With the old text selected, the keystrokes replace it instead of being added to it.
  edit->selectAll();
  QTest::keyClicks(edit, name);
  QTest::keyClick(edit, Qt::Key_Return);
}

QStringList TypeTexts(ProgramFileDialog& dialog) {
  QStringList texts;
  for (int i = 0; i < dialog.TypeBox()->count(); ++i) texts << dialog.TypeBox()->itemText(i);
  return texts;
}

// Gives each test an empty folder of its own and an empty dialog script. The script is static
// state shared by the whole test program, so it is cleared on both sides of a test.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // LUMAFORM_DATA must be set in the environment, since a path can't be built from the null that
    // getenv gives otherwise. The test's own name keeps the folders of different tests apart.
    root_ = fs::path(std::getenv("LUMAFORM_DATA")) /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Nothing is deleted after a test, so files from an earlier run are removed here; a leftover
    // could make a file exist that a test expects to be missing.
    fs::remove_all(root_);
    fs::create_directories(root_);
    FileDialogScript::Clear();
  }
  void TearDown() override {
    // Only one test switches the script on; the others need the real window, so it is switched off
    // after every test.
    FileDialogScript::Disable();
    FileDialogScript::Clear();
  }
  fs::path root_;
};

TEST_F(FileDialogTest, TypeListsSplitIntoPairsAndDropACutPair) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Text and pattern alternate between single bars, and the double bar ends the list without
  // adding an empty pair.
  EXPECT_EQ(SplitFileTypeList("Lumaform Files (*.lm)|*.lm||"),
            (Pairs{{"Lumaform Files (*.lm)", "*.lm"}}));
  // Semicolons separate patterns within one type and stay in the pair's second half.
  EXPECT_EQ(SplitFileTypeList("A (*.a)|*.a|B (*.b;*.c)|*.b;*.c||"),
            (Pairs{{"A (*.a)", "*.a"}, {"B (*.b;*.c)", "*.b;*.c"}}));
  // B has its text but the list ends before its pattern, so only the complete A pair is kept.
  EXPECT_EQ(SplitFileTypeList("A (*.a)|*.a|B (*.b)|"), (Pairs{{"A (*.a)", "*.a"}}));
  EXPECT_TRUE(SplitFileTypeList("").empty());
}

TEST_F(FileDialogTest, TheScriptAnswersAndRecordsUntilItRunsDry) {
  FileDialogScript::Enable();
  // One answer for two dialogs: the first takes it and returns 1 with the path and type filled in,
  // the second finds none left, returns 2 as a cancel does, and keeps its path.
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
  // A dialog is recorded even when no answer was left for it.
  ASSERT_EQ(FileDialogScript::Shown().size(), 2u);
  EXPECT_EQ(FileDialogScript::Shown()[0].title, "Open File");
}

TEST_F(FileDialogTest, TheOpenWindowStartsInThePathsFolderAndGivesTheTypedFile) {
  std::ofstream(root_ / "Sign.lm") << "x";
  FileDialogRequest request;
  request.title = "Open File";
  request.typeList = "Layout Files (*.lyt;*.lm)|*.lyt;*.lm|Backup Layout Files (*.lyb)|*.lyb||";
  // The wildcard is not a file name: only the part before it counts, as the folder to start in.
  request.path = (root_ / "*.lm").string();
  // The request counts types from 1 while the combo box counts from 0, so 2 starts on the backup
  // type, and choosing index 0 below comes back as 1.
  request.typeIndex = 2;
  QStringList types;
  QString folder, selected;
  const int answer = WithDialog(request, [&](ProgramFileDialog& dialog) {
    types = TypeTexts(dialog);
    folder = QString::fromStdString(dialog.Folder());
    selected = dialog.TypeBox()->currentText();
    dialog.TypeBox()->setCurrentIndex(0);
    TypeAndAccept(dialog, "Sign.lm");
  });
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(types, (QStringList{"Layout Files (*.lyt;*.lm)", "Backup Layout Files (*.lyb)"}));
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
  EXPECT_EQ(WithDialog(request, [](ProgramFileDialog& dialog) { TypeAndAccept(dialog, "Shop"); }),
            1);
  // The typed name had no extension, so it was given the one from the chosen type's pattern.
  EXPECT_EQ(request.path, (root_ / "Shop.lm").string());

  FileDialogRequest cancelled = request;
  EXPECT_EQ(WithDialog(cancelled, [](ProgramFileDialog& dialog) { dialog.reject(); }), 2);
  EXPECT_EQ(cancelled.path, request.path);

  // A file that is not there is not chosen by an open dialog.
  MessageBoxScript::Enable();
  // With message boxes scripted, the complaint about the missing file is recorded and can be read
  // afterwards.
  FileDialogRequest open;
  open.typeList = "Lumaform 7 (*.lm)|*.lm||";
  open.path = (root_ / "*.lm").string();
  bool stillOpen = false;
  EXPECT_EQ(WithDialog(open,
                       [&](ProgramFileDialog& dialog) {
                         TypeAndAccept(dialog, "Missing.lm");
                         // Read before the reject, which hides the dialog whatever Enter did.
                         stillOpen = dialog.isVisible();
                         dialog.reject();
                       }),
            2);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("File not found"), std::string::npos);
  MessageBoxScript::Clear();
}

// Choosing another type in a save dialog gives a name with a listed type's
// extension the new type's; other names are left as typed.
TEST_F(FileDialogTest, AnotherTypeInASaveDialogChangesTheNamesExtension) {
  struct Case {
    const char* start;
    const char* saved;
  };
  // The extension is matched without regard to case, so .LM counts as the listed .lm; .txt belongs
  // to neither type and stays.
  const Case cases[] = {
      {"Sign.lm", "Sign.kvq"}, {"Sign.LM", "Sign.kvq"}, {"Notes.txt", "Notes.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    FileDialogRequest request;
    request.typeList = "Lumaform 7 (*.lm)|*.lm|Layout Database (*.kvq)|*.kvq||";
    // The path names a file this time, so the name box starts out filled and Enter alone is enough
    // to accept it.
    request.path = (root_ / c.start).string();
    request.save = true;
    EXPECT_EQ(WithDialog(request,
                         [](ProgramFileDialog& dialog) {
                           dialog.TypeBox()->setCurrentIndex(1);
                           auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
                           ASSERT_NE(edit, nullptr);
                           QTest::keyClick(edit, Qt::Key_Return);
                         }),
              1);
    EXPECT_EQ(request.path, (root_ / c.saved).string());
    EXPECT_EQ(request.typeIndex, 2);
  }
}

TEST_F(FileDialogTest, TheHookHearsTheUserAndFillsThePreviewPane) {
  std::ofstream(root_ / "Sign.lm") << "layout";
  fs::create_directories(root_ / "Other");
  // Filled by the hook in the order the notices arrive, so back() is always the latest one.
  std::vector<FileDialogNotice> heard;
  FileDialogRequest request;
  request.typeList = "A (*.lm)|*.lm|B (*.lyt)|*.lyt||";
  request.initialFolder = root_.string();
  request.previewTitle = "Snapshot Preview";
  // The number is the control's id and also ends its object name, as in check426; the last value
  // is the starting state, so the one click below turns the box off.
  request.checks = {{426, "&Use Snapshots", true}};
  request.buttons = {{1570, "Backups"}};
  request.hook = [&](FileDialogControl& dialog, const FileDialogNotice& notice) {
    heard.push_back(notice);
    if (notice.note == FileDialogNote::SelChange) {
      dialog.SetFieldText(kFileDialogSizeField, "6 bytes");
      // A 1 x 1 24-bit packed bitmap: red.
      unsigned char dib[44] = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};
      // The pixel follows the 40-byte header in blue, green, red order; the 44th byte only pads
      // the row to a multiple of four.
      dib[40] = 0, dib[41] = 0, dib[42] = 255;
      dialog.SetPreviewDib(dib, sizeof dib);
    }
    // Changing the folder sends a notice of its own while the button's is still being handled, so
    // after the click the last one heard is FolderChange, not Button.
    if (notice.note == FileDialogNote::Button) dialog.GoToFolder((root_ / "Other").string());
  };
  // Shown without a modal loop, so the test keeps control and can check the dialog between steps.
  ProgramFileDialog dialog(request, nullptr);
  dialog.show();
  QApplication::processEvents();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().note, FileDialogNote::Init);

  // The model lists the folder on its own time.
  for (int i = 0; i < 200 && !dialog.SelectInList("Sign.lm"); ++i) QTest::qWait(10);
  EXPECT_EQ(dialog.NameEdit()->text(), "Sign.lm");
  EXPECT_EQ(heard.back().note, FileDialogNote::SelChange);
  EXPECT_EQ(heard.back().path, (root_ / "Sign.lm").string());
  EXPECT_EQ(dialog.Field(kFileDialogSizeField)->text(), "6 bytes");
  const QImage shown = dialog.PreviewPicture().toImage();
  ASSERT_FALSE(shown.isNull());
  // The middle is sampled because the picture may be scaled to the pane, so its size is not known
  // here.
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2).red(), 255);

  dialog.TypeBox()->setCurrentIndex(1);
  EXPECT_EQ(heard.back().note, FileDialogNote::TypeChange);
  EXPECT_EQ(heard.back().typeIndex, 2);
  auto* box = dialog.findChild<QCheckBox*>("check426");
  ASSERT_NE(box, nullptr);
  box->click();
  EXPECT_EQ(heard.back().note, FileDialogNote::Check);
  EXPECT_FALSE(heard.back().checked);
  auto* button = dialog.findChild<QPushButton*>("button1570");
  ASSERT_NE(button, nullptr);
  button->click();
  EXPECT_EQ(dialog.Folder(), (root_ / "Other").string());
  EXPECT_EQ(heard.back().note, FileDialogNote::FolderChange);
  dialog.SetThumbnailView(true);
  EXPECT_TRUE(dialog.ThumbnailView());
  // A null bitmap of size 0 empties the preview.
  dialog.SetPreviewDib(nullptr, 0);
  EXPECT_TRUE(dialog.PreviewPicture().isNull());
  dialog.reject();
}

// The preview's page row and box: typing a page and the page buttons are
// heard, a box dragged on the picture is told as fractions of the picture
// (a click clears it), a timer runs out once, and an Ok the hook refuses
// keeps the dialog open.
TEST_F(FileDialogTest, ThePreviewsPageRowBoxAndTimerAreHeard) {
  std::ofstream(root_ / "Logo.pdf") << "pdf";
  std::vector<FileDialogNotice> heard;
  // Captured by reference, so the test can change the hook's verdict between two attempts.
  bool refuse = true;
  FileDialogRequest request;
  request.typeList = "PDF (*.pdf)|*.pdf||";
  request.initialFolder = root_.string();
  request.previewTitle = "Preview";
  request.pages = true;
  request.previewBoxHint = "Click and drag a box";
  request.hook = [&](FileDialogControl& dialog, const FileDialogNotice& notice) {
    heard.push_back(notice);
    if (notice.note == FileDialogNote::Init) {
      // A 2 x 1 white picture fills the pane's width.
      unsigned char dib[56] = {40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0};
      for (int i = 40; i < 46; ++i) dib[i] = 255;
      dialog.SetPreviewDib(dib, sizeof dib);
      dialog.SetFieldText(kFileDialogPageCount, "of 3");
      dialog.StartTimer(1, 20);
    }
    // The refusal is made from within the Ok notice, before the dialog has settled on a path.
    if (notice.note == FileDialogNote::Ok && refuse) dialog.RefuseChoice();
  };
  ProgramFileDialog dialog(request, nullptr);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.Field(kFileDialogPageCount)->text(), "of 3");
  ASSERT_NE(dialog.PageEdit(), nullptr);
  EXPECT_EQ(dialog.PageEdit()->text(), "1");

  // Searches from the newest notice back, so that others arriving in between, such as the timer's,
  // don't disturb a check. If there is none of that kind, it gives a default notice.
  const auto last = [&](FileDialogNote note) {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
      if (it->note == note) return *it;
    return FileDialogNotice{};
  };
  for (int i = 0; i < 100 && last(FileDialogNote::Timer).id != 1; ++i) QTest::qWait(10);
  EXPECT_EQ(last(FileDialogNote::Timer).id, 1);

  // The box already holds 1; without the selection the typed 2 would join it instead of replacing
  // it.
  dialog.PageEdit()->selectAll();
  QTest::keyClicks(dialog.PageEdit(), "2");
  EXPECT_EQ(last(FileDialogNote::Edit).id, kFileDialogPageField);
  EXPECT_EQ(last(FileDialogNote::Edit).text, "2");
  dialog.PressButton(kFileDialogPageNext);
  EXPECT_EQ(last(FileDialogNote::Button).id, kFileDialogPageNext);
  dialog.PressButton(kFileDialogPagePrevious);
  EXPECT_EQ(last(FileDialogNote::Button).id, kFileDialogPagePrevious);

  // A box from a quarter to three quarters of the picture's width, over
  // its whole height.
  QWidget* picture = dialog.Field(kFileDialogPreview);
  const QRect area = dialog.PreviewArea();
  ASSERT_FALSE(area.isEmpty());
  // With an area 200 pixels wide starting at 10, the drag runs from x 60 to x 160, which is 0.25
  // to 0.75 of the width.
  const QPoint from(area.left() + area.width() / 4, area.top());
  // QRect's bottom() is the last row inside the area, so one more reaches the true lower edge and
  // the fraction 1.0.
  const QPoint to(area.left() + 3 * area.width() / 4, area.bottom() + 1);
  QTest::mousePress(picture, Qt::LeftButton, {}, from);
  QTest::mouseMove(picture, (from + to) / 2);
  QTest::mouseRelease(picture, Qt::LeftButton, {}, to);
  FileDialogNotice box = last(FileDialogNote::Box);
  // The box is left, top, right, bottom; the tolerance takes up the rounding to whole pixels.
  EXPECT_NEAR(box.box[0], 0.25, 0.02);
  EXPECT_NEAR(box.box[1], 0.0, 0.02);
  EXPECT_NEAR(box.box[2], 0.75, 0.02);
  EXPECT_NEAR(box.box[3], 1.0, 0.02);
  // Emptied so that the box found next can't be the one from the drag.
  heard.clear();
  QTest::mouseClick(picture, Qt::LeftButton, {}, from);
  box = last(FileDialogNote::Box);
  EXPECT_EQ(box.note, FileDialogNote::Box);
  EXPECT_EQ(box.box[2], 0.0f) << "a click clears the box";

  dialog.NameEdit()->setText("Logo.pdf");
  dialog.TakeName();
  EXPECT_EQ(last(FileDialogNote::Ok).note, FileDialogNote::Ok);
  EXPECT_TRUE(dialog.isVisible()) << "the refused choice keeps the dialog";
  EXPECT_TRUE(dialog.ChosenPath().isEmpty());
  // The same name is taken again with only the hook's verdict changed, so the hook alone decides
  // whether the dialog closes.
  refuse = false;
  dialog.TakeName();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.ChosenPath().isEmpty());
}

}  // namespace
