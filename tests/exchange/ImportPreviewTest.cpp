// The Import dialog's live preview over a dialog that records what it is
// shown: the page row and its wait for typing, the counts text, the box
// dragged on the picture with the objects it encloses, and a file chosen
// while the preview of another is being made.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "exchange/filters/ImportPreview.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "exchange/pdfi/PDFIDriver.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "exchange/pdfi/PDFIKit.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/exchange/MiniPdf.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// The dialog as the preview sees it.
class RecordingDialog : public FileDialogControl {
 public:
  std::string Folder() const override { return ""; }
  void GoToFolder(const std::string&) override {}
  int TypeIndex() const override { return 1; }
  void SetFieldText(int id, const std::string& text) override { fields[id] = text; }
  void SetChecked(int, bool) override {}
  void SetPreviewDib(const void* dib, std::size_t size) override {
    const auto* bytes = static_cast<const std::uint8_t*>(dib);
    picture.assign(bytes, bytes + (dib ? size : 0));
    ++pictures;
  }
  void SetThumbnailView(bool) override {}
  bool ThumbnailView() const override { return false; }
  RECT WindowRect() const override { return RECT{}; }
  void SelectNameStem() override {}
  void ClearPreviewBox() override { ++boxesCleared; }
  void RefuseChoice() override {}
  void StartTimer(int id, int ms) override { timers[id] = ms; }
  void StopTimer(int id) override { timers.erase(id); }

  // The picture's width and height from its information header.
  std::pair<int, int> PictureSize() const {
    if (picture.size() < 40) return {0, 0};
    const auto word = [&](std::size_t at) {
      return static_cast<int>(picture[at] | picture[at + 1] << 8 | picture[at + 2] << 16 |
                              picture[at + 3] << 24);
    };
    return {word(4), word(8)};
  }

  std::map<int, std::string> fields;
  std::map<int, int> timers;
  std::vector<std::uint8_t> picture;
  int pictures = 0;
  int boxesCleared = 0;
};

FileDialogNotice Note(FileDialogNote note, int id = 0, std::string text = "") {
  FileDialogNotice notice;
  notice.note = note;
  notice.id = id;
  notice.text = std::move(text);
  return notice;
}

class ImportPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshTestFolder("importpreview");
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    preview.Reset();
  }
  void TearDown() override {
    SetPDFIDriverCallObserver(nullptr);
    MessageBoxScript::Clear();
    preview.Reset();
  }
  std::string Write(const char* name, const std::string& bytes) {
    const std::string path = (folder / name).string();
    mini_pdf::Write(path, bytes);
    return path;
  }

  fs::path folder;
  CImportPreview preview;
  RecordingDialog dialog;
};

// Two squares on a 2 x 1 inch page (144 x 72 points): the left one at 10..40
// points, the right one at 100..130.
const char* kTwoSquares = "1 0 0 rg 10 10 30 30 re f 0 0 1 rg 100 10 30 30 re f";

TEST_F(ImportPreviewTest, PagesStepAndTypedPagesWaitForTheTimer) {
  // A wide first page and a tall second one, so that each shows in its
  // picture's size.
  const std::string path = Write(
      "pages.pdf", mini_pdf::BuildPages({kTwoSquares, "0 1 0 rg 10 10 40 100 re f"}, 144, 72));
  preview.Show(dialog, path);
  EXPECT_EQ(dialog.PictureSize(), std::make_pair(1000, 500));
  EXPECT_EQ(dialog.fields[kFileDialogPageCount], "of 2");
  EXPECT_EQ(dialog.fields[kFileDialogCountsText], "0 clipping paths, 0 bitmaps");

  // "<" on the first page and ">" on the last do nothing.
  const int shown = dialog.pictures;
  EXPECT_TRUE(preview.OnNotice(dialog, Note(FileDialogNote::Button, kFileDialogPagePrevious)));
  EXPECT_EQ(dialog.pictures, shown);
  EXPECT_TRUE(preview.OnNotice(dialog, Note(FileDialogNote::Button, kFileDialogPageNext)));
  EXPECT_EQ(g_PDFIImportInfo.page, 2);
  EXPECT_EQ(dialog.fields[kFileDialogPageField], "2");
  EXPECT_EQ(dialog.pictures, shown + 1);
  EXPECT_EQ(dialog.PictureSize().first, 1000) << "the page is the same size";
  EXPECT_TRUE(preview.OnNotice(dialog, Note(FileDialogNote::Button, kFileDialogPageNext)));
  EXPECT_EQ(dialog.pictures, shown + 1);

  // Typing waits: the page changes at once, the picture when the timer
  // runs out. A 0 or the same page starts nothing.
  EXPECT_TRUE(preview.OnNotice(dialog, Note(FileDialogNote::Edit, kFileDialogPageField, "1")));
  EXPECT_EQ(g_PDFIImportInfo.page, 1);
  EXPECT_EQ(dialog.timers[CImportPreview::kPageTimer], 500);
  EXPECT_EQ(dialog.pictures, shown + 1);
  EXPECT_TRUE(preview.OnNotice(dialog, Note(FileDialogNote::Timer, CImportPreview::kPageTimer)));
  EXPECT_EQ(dialog.pictures, shown + 2);
  EXPECT_TRUE(dialog.timers.empty());
  for (const char* typed : {"0", "1"}) {
    preview.OnNotice(dialog, Note(FileDialogNote::Edit, kFileDialogPageField, typed));
    EXPECT_TRUE(dialog.timers.empty()) << typed;
  }
  // Notices that are not the preview's are left to the dialog.
  EXPECT_FALSE(preview.OnNotice(dialog, Note(FileDialogNote::Button, 195)));
  EXPECT_FALSE(preview.OnNotice(dialog, Note(FileDialogNote::Edit, 407, "5")));
}

TEST_F(ImportPreviewTest, TheBoxCountsTheObjectsItEnclosesAndRefusesAnEmptyOne) {
  preview.Show(dialog, Write("two.pdf", mini_pdf::Build(kTwoSquares, 144, 72)));
  ASSERT_EQ(g_PDFIImportInfo.objectBounds.size(), 2u);
  struct Case {
    const char* name;
    float box[4];  // left, top, right, bottom fractions
    int inside;
  };
  for (const Case& c : {Case{"no box", {0, 0, 0, 0}, 1},
                        Case{"the left square", {0.0f, 0.0f, 0.4f, 1.0f}, 1},
                        Case{"both", {0.0f, 0.0f, 1.0f, 1.0f}, 2},
                        Case{"between them", {0.35f, 0.0f, 0.65f, 1.0f}, 0},
                        Case{"cutting both", {0.2f, 0.0f, 0.8f, 1.0f}, 0},
                        Case{"above them", {0.0f, 0.0f, 1.0f, 0.3f}, 0}}) {
    SCOPED_TRACE(c.name);
    FileDialogNotice notice = Note(FileDialogNote::Box);
    for (int i = 0; i < 4; ++i) notice.box[i] = c.box[i];
    ASSERT_TRUE(preview.OnNotice(dialog, notice));
    EXPECT_EQ(g_PDFIImportInfo.CountInSelection(), c.inside);
    MessageBoxScript::Clear();
    EXPECT_EQ(preview.AcceptChoice(), c.inside != 0);
    const std::vector<MessageBoxRecord> shown = MessageBoxScript::Shown();
    ASSERT_EQ(shown.size(), c.inside != 0 ? 0u : 1u);
    if (!shown.empty())
      EXPECT_NE(shown[0].text.find("This contains 0 bitmaps, 2 polygons and 0 clipping paths"),
                std::string::npos)
          << shown[0].text;
  }
  // A new file forgets the box.
  preview.Show(dialog, Write("again.pdf", mini_pdf::Build(kTwoSquares, 144, 72)));
  EXPECT_EQ(g_PDFIImportInfo.CountInSelection(), 1);
}

// The user picks another file while the first is still being read: the
// first preview stops at its next drawing call, its picture is never
// shown, and the second file is previewed.
TEST_F(ImportPreviewTest, AFileChosenDuringAPreviewStopsItAndIsShownInstead) {
  std::string content;
  for (int i = 0; i < 40; ++i) content += std::to_string(i * 3) + " 0 2 2 re f ";
  static std::string second;
  static CImportPreview* running = nullptr;
  static RecordingDialog* shownIn = nullptr;
  static int calls = 0;
  second = Write("tall.pdf", mini_pdf::Build(kTwoSquares, 72, 144));
  running = &preview;
  shownIn = &dialog;
  calls = 0;
  SetPDFIDriverCallObserver([](CPDFIDriver&, int) {
    if (++calls == 3) running->Show(*shownIn, second);
  });
  preview.Show(dialog, Write("long.pdf", mini_pdf::Build(content, 144, 72)));
  SetPDFIDriverCallObserver(nullptr);
  EXPECT_EQ(dialog.pictures, 1) << "only the second file's picture";
  EXPECT_EQ(dialog.PictureSize(), std::make_pair(500, 1000));
  EXPECT_EQ(preview.File(), second);
  EXPECT_FALSE(preview.Rendering());
  EXPECT_FALSE(KitPreviewCancelled()) << "the next preview starts afresh";
  // A file that is gone clears the pane.
  preview.Show(dialog, (folder / "missing.pdf").string());
  EXPECT_TRUE(dialog.picture.empty());
  EXPECT_EQ(dialog.fields[kFileDialogCountsText], "");
}

TEST_F(ImportPreviewTest, TheKitsRasterStopsWhenAsked) {
  std::string content;
  for (int i = 0; i < 60; ++i) content += std::to_string(i * 2) + " 0 2 2 re f ";
  const std::string path = Write("one.pdf", mini_pdf::Build(content, 144, 72));
  static int asked = 0;
  CPDFIKit kit;
  ASSERT_EQ(kit.Open(path), 1);
  kit.SelectPage(0);
  std::vector<std::uint8_t> rgb;
  int w = 0, h = 0;
  EXPECT_FALSE(kit.Rasterize(72, rgb, w, h, [] { return true; }));
  // Stopped in the middle of the page.
  asked = 0;
  EXPECT_FALSE(kit.Rasterize(72, rgb, w, h, [] { return ++asked > 1; }));
  asked = 0;
  EXPECT_TRUE(kit.Rasterize(72, rgb, w, h, [] { return ++asked < 0; }));
  EXPECT_GT(asked, 2) << "asked between the operators too";
  EXPECT_EQ(w, 144);
  EXPECT_EQ(h, 72);
  kit.Close();
}

}  // namespace

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "exchange/filters/FileFilter.h"
#include "platform/dialogs/ProgramFileDialog.h"

namespace {

// The Import command's own dialog window: selecting a two-page PDF shows
// its first page with the page count and counts text; ">" shows the second
// page; "&Show Preview" off clears the pane.
TEST_F(ImportPreviewTest, TheImportDialogPreviewsTheChosenFile) {
  Write("pages.pdf", mini_pdf::BuildPages({kTwoSquares, "0 1 0 rg 10 10 40 40 re f"}, 144, 72));
  std::vector<std::string> seen;
  FileDialogRunner old = SetFileDialogRunner([&](FileDialogRequest& request) {
    ProgramFileDialog window(request, nullptr);
    window.show();
    QApplication::processEvents();
    // The row's first pattern is "*.eps": the list is asked for PDFs.
    window.NameEdit()->setText("*.pdf");
    window.TakeName();
    for (int i = 0; i < 200 && !window.SelectInList("pages.pdf"); ++i) QTest::qWait(10);
    // The filter's stored settings may have the preview off: turning it on
    // previews the selected file at once.
    auto* show = window.findChild<QCheckBox*>("check406");
    if (!show) return 2;
    if (!show->isChecked()) show->click();
    seen.push_back(window.Field(kFileDialogPageCount)->text().toStdString());
    seen.push_back(window.Field(kFileDialogCountsText)->text().toStdString());
    const QImage first = window.PreviewPicture().toImage();
    window.PressButton(kFileDialogPageNext);
    seen.push_back(window.PageEdit()->text().toStdString());
    const QImage second = window.PreviewPicture().toImage();
    seen.push_back(!first.isNull() && !second.isNull() && first != second ? "pages differ"
                                                                          : "same");
    show->click();
    seen.push_back(window.PreviewPicture().isNull() ? "cleared" : "shown");
    window.reject();
    return 2;
  });
  g_FileFilter = CFileFilter();
  g_FileFilter.importerIndex = 2;
  std::string name = (folder / "*.pdf").string();
  EXPECT_EQ(g_FileFilter.DoImportFileDialog(nullptr, name, "Import",
                                            g_FileFilter.BuildFilterString(true), false),
            2);
  SetFileDialogRunner(old);
  g_FileFilter = CFileFilter();
  EXPECT_EQ(seen, (std::vector<std::string>{"of 2", "0 clipping paths, 0 bitmaps", "2",
                                            "pages differ", "cleared"}));
}

}  // namespace
