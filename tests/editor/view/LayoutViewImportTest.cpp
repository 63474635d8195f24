// Files and data dropped on the layout view through Qt: a layout opens
// alone, an importable file is imported and placed with the mouse, files
// dropped together lie side by side in one group and one undo step, data
// without files is taken and imports nothing, and every file list the data
// offers runs the drop handler; the plotted file handed over by name is
// imported the same way, and a scanned page becomes a bitmap graphic.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/startup/LibWindowClasses.h"
#include "editor/LayoutDisplay.h"
#include "editor/modes/EditorMode.h"
#include "editor/view/LayoutView.h"
#include "exchange/filters/ArtPreview.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/pdfi/PDFIImportInfo.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Timers.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/DropDataObject.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/DialogActor.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ModalScript.h"
#include "tests/support/SaneTestConfig.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDxfRow = 17;
int g_imports = 0;

// A 3 x 2 rectangle, as a DXF reader would give it.
int ReadsRectangle(CPartEditor*, CGraphic* target, const char*, std::uint64_t) {
  ++g_imports;
  target->AddRectLoop(1, 3, 4, 1);
  target->RecalcBoundsAndOrigin(0, 0, nullptr);
  return 1;
}

class LayoutViewImportTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    PrepareHost();
    g_FileFilter = CFileFilter();
    g_imports = 0;
    old_ = ReplaceImportEntryForTest(kDxfRow, &ReadsRectangle);
    ASSERT_NO_FATAL_FAILURE(HostView());
  }
  void TearDown() override {
    ReplaceImportEntryForTest(kDxfRow, old_);
    CloseHost();
    g_FileFilter = CFileFilter();
  }
  std::string File(const char* name) {
    const std::string path = (root_ / name).string();
    std::ofstream(path) << "artwork";
    return path;
  }
  // A Qt drag entering the editor's work window and dropping there, handed
  // to its widget (the application's drag routing needs a real drag);
  // whether the entry and the drop were accepted.
  std::pair<bool, bool> Drop(QMimeData& data) {
    QObject* widget = WindowWidget(Editor().GetWorkWindow());
    EXPECT_NE(widget, nullptr);
    if (!widget) return {false, false};
    const QPoint at(40, 40);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    widget->event(&enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    widget->event(&drop);
    Pump();
    return {enter.isAccepted(), drop.isAccepted()};
  }
  std::pair<bool, bool> DropFiles(const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(path.c_str()));
    data.setUrls(urls);
    return Drop(data);
  }
  void Click(int x, int y) {
    SendMessage(Editor().GetWorkWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    Pump();
  }
  std::vector<CGraphic*> Graphics() {
    std::vector<CGraphic*> all;
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at)) all.push_back(g);
    return all;
  }

  ImportEntry old_ = nullptr;
};

TEST_F(LayoutViewImportTest, AQtDropOpensALayoutAloneAndImportsAnImportableFile) {
  const std::string layout = FixturesFolder() + "/../../data/samples/sample.lyt";
  const std::string logo = File("Logo.DXF");
  EXPECT_EQ(DropFiles({layout, logo}), std::make_pair(true, true));
  EXPECT_EQ(Editor().GetWindowPath(), layout);
  EXPECT_EQ(Editor().GetGraphicCount(), 6);
  EXPECT_EQ(g_imports, 0);

  EXPECT_EQ(DropFiles({logo}), std::make_pair(true, true));
  EXPECT_EQ(g_imports, 1);
  // The imported part follows the mouse until the click puts it down.
  EXPECT_EQ(Editor().GetGraphicCount(), 6);
  Click(60, 60);
  ASSERT_EQ(Editor().GetGraphicCount(), 7);
  EXPECT_EQ(Editor().GetWindowPath(), layout);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  EXPECT_TRUE(FileDialogScript::Shown().empty());
}

TEST_F(LayoutViewImportTest, FilesDroppedTogetherArePlacedAsOneRowWithTheMouseInOneUndoStep) {
  // An artwork file among them: together they skip the Import dialog.
  const std::vector<std::string> paths = {File("a.dxf"), File("b.DXF"), File("c.pdf")};
  EXPECT_EQ(DropFiles(paths), std::make_pair(true, true));
  EXPECT_EQ(g_imports, 2);
  // The PDF has no reader: it is refused with the front end's message and
  // left out of the row.
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_TRUE(FileDialogScript::Shown().empty());
  const std::vector<CGraphic*> parts = Graphics();
  ASSERT_EQ(parts.size(), 2u);
  ASSERT_EQ(Editor().GetGroupCount(), 1);
  // The row follows the mouse, hidden in the layout, until a click puts
  // its lower-left corner on the point.
  ASSERT_NE(Editor().m_pMode, nullptr);
  EXPECT_STREQ(
      reinterpret_cast<const char*>(Editor().m_pMode->proc(nullptr, &Editor(), 1041, 0, 0)),
      "GroupPlacer");
  const FPOINT at = Editor().WindowToReal(80, 90);
  Click(80, 90);
  SendMessage(Editor().GetWorkWindow(), WM_LBUTTONUP, 0, MAKELPARAM(80, 90));
  Pump();
  EXPECT_EQ(Editor().m_pMode, nullptr);
  std::vector<float> lefts;
  // (The sign layout keeps no import group once it has landed.)
  for (CGraphic* part : parts) {
    EXPECT_FALSE(part->Type & EO_NODRAW);
    FRECT bounds;
    part->GetRotatedBoundsRect(bounds);
    EXPECT_NEAR(std::min(bounds.top, bounds.bottom), at.y, 1e-3);
    lefts.push_back(bounds.left);
  }
  std::sort(lefts.begin(), lefts.end());
  EXPECT_NEAR(lefts[0], at.x, 1e-3);
  EXPECT_NEAR(lefts[1] - lefts[0], 3 * 1.05, 1e-4);

  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, kCmdUndo, 0);
  Pump();
  EXPECT_EQ(Editor().GetGraphicCount(), 0);
}

TEST_F(LayoutViewImportTest, DataWithoutFilesIsTakenAndEveryFileListRunsTheDropHandler) {
  QMimeData text;
  text.setText("a line of a mail");
  EXPECT_EQ(Drop(text), std::make_pair(true, true));
  EXPECT_EQ(Editor().GetGraphicCount(), 0);

  const std::string logo = File("logo.dxf");
  DropDataObject data({DropDataFormat{CF_HDROP, "text/uri-list", {logo}},
                       DropDataFormat{CF_OTHERDROPDATA, "text/plain", {}},
                       DropDataFormat{CF_HDROP, "text/uri-list", {logo}}});
  EXPECT_EQ(view_->OnDropEx(&data, DROPEFFECT_COPY, DROPEFFECT_COPY, POINT{1, 1}), DROPEFFECT_COPY);
  EXPECT_EQ(g_imports, 2);
  // Each list imported its file; the second placing took over from the
  // first, and its click adds one part.
  EXPECT_EQ(Editor().GetGraphicCount(), 0);
  Click(60, 60);
  EXPECT_EQ(Editor().GetGraphicCount(), 1);
  EXPECT_EQ(view_->OnDropEx(nullptr, DROPEFFECT_COPY, DROPEFFECT_COPY, POINT{1, 1}),
            DROPEFFECT_NONE);
  EXPECT_EQ(view_->OnDragOver(nullptr, 0, POINT{1, 1}), DROPEFFECT_NONE);
  EXPECT_EQ(view_->OnDragEnter(&data, 0, POINT{1, 1}), DROPEFFECT_COPY);
}

}  // namespace

namespace {

TEST_F(LayoutViewImportTest, ThePlottedFileIsImportedByItsName) {
  store_.SetString("PlottedFileName", File("plot.dxf").c_str());
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, 905, 0);
  Pump();
  EXPECT_EQ(g_imports, 1);
  EXPECT_EQ(Editor().GetGraphicCount(), 1);
  // A name that no file has: nothing is read, nothing added, nothing said.
  store_.SetString("PlottedFileName", (root_ / "gone.dxf").string().c_str());
  SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, 905, 0);
  Pump();
  EXPECT_EQ(g_imports, 1);
  EXPECT_EQ(Editor().GetGraphicCount(), 1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

}  // namespace

namespace {

TEST_F(LayoutViewImportTest, AScannedPageBecomesABitmapAThirdOfThePageHigh) {
  float width = 0, height = 0, gridX = 0, gridY = 0;
  Editor().GetLayoutSizeAndGrid(width, height, gridX, gridY);
  {
    SaneTestConfig test(root_ / "test", 1);
    // File > Select Source keeps the source chosen in its list.
    {
      ModalScript select([](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDOK, 0); });
      SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, 31164, 0);
      Pump();
    }
    if (!MessageBoxScript::Shown().empty())
      GTEST_SKIP() << "SANE's test backend is not installed: " << MessageBoxScript::Shown()[0].text;
    EXPECT_EQ(store_.GetString("ScannerSource", ""), "test:0");
    ASSERT_EQ(store_.GetString("UseLeadTWAIN", "missing"), "missing");
    {
      // The scan dialog, then Scan.
      ModalScript scan([](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDOK, 0); });
      SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, 1163, 0);
      Pump();
    }
    EXPECT_EQ(store_.GetString("UseLeadTWAIN", "missing"), "0");
    if (!MessageBoxScript::Shown().empty())
      GTEST_SKIP() << "SANE's test backend is not installed: " << MessageBoxScript::Shown()[0].text;
    ASSERT_EQ(Editor().GetGraphicCount(), 1);
    void* at = nullptr;
    CGraphic* scan = Editor().GetNextGraphic(at);
    ASSERT_TRUE(scan->Blender && scan->Blender->GetLeadBitmap());
    const int pixelsWide = scan->Blender->GetLeadBitmap()->GetWidth();
    const int pixelsHigh = scan->Blender->GetLeadBitmap()->GetHeight();
    // 80 by 100 mm at 50 dots per inch.
    EXPECT_NEAR(pixelsWide, 157, 2);
    EXPECT_NEAR(pixelsHigh, 197, 2);
    FRECT bounds;
    scan->GetRotatedBoundsRect(bounds);
    EXPECT_NEAR(std::fabs(bounds.Height()), height / 3, 1e-3);
    EXPECT_NEAR(std::fabs(bounds.Width()), height / 3 * pixelsWide / pixelsHigh, 1e-3);
  }
}

}  // namespace

namespace {

// The modal dialogs to come, each answered by its step in turn.
class DialogChain {
 public:
  explicit DialogChain(std::vector<std::function<void(HWND)>> steps) : steps_(std::move(steps)) {
    Next();
  }

 private:
  void Next() {
    if (at_ >= steps_.size()) return;
    std::function<void(HWND)> step = steps_[at_++];
    // The script that ran goes before the next is armed: its end disarms.
    script_.reset();
    script_ = std::make_unique<ModalScript>([this, step](HWND dialog) {
      Next();
      step(dialog);
    });
  }
  std::vector<std::function<void(HWND)>> steps_;
  std::size_t at_ = 0;
  std::unique_ptr<ModalScript> script_;
};

// The progress dialog's percent, as its text shows it; -1 without one.
int ShownPercent(HWND progress) {
  char text[200] = {};
  if (!progress || !GetDlgItemText(progress, 1001, text, sizeof text)) return -1;
  const char* at = std::strchr(text, '(');
  return at ? std::atoi(at + 1) : -1;
}

// Presses the progress dialog's Cancel once a third page has begun, seen
// as the second time its percent falls back.
int g_pageStarts = 0;
int g_lastPercent = -1;
void CancelOnTheThirdPage(HWND, UINT, UINT_PTR id, DWORD) {
  HWND progress = GetActiveWindow();
  const int percent = ShownPercent(progress);
  if (percent < 0) return;
  if (g_lastPercent >= 0 && percent < g_lastPercent) ++g_pageStarts;
  g_lastPercent = percent;
  if (g_pageStarts < 2) return;
  KillTimer(nullptr, id);
  SendMessage(progress, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(LayoutViewImportTest, AWiaScanPlacesEveryFeederPageAndCancelSaysHowManyWerePlaced) {
  SaneTestConfig test(root_ / "test", 1);
  // Slow reads, so that the progress dialog shows each page a while. The
  // backend's reader runs ahead of the scan into a pipe of 64 KB, so a page
  // smaller than that could be read whole while the test's process waits for
  // the processor and then pass between two looks of the cancelling timer:
  // at 150 dpi a page is 279 KB, most of it read at the backend's pace.
  std::ofstream(root_ / "test" / "test.conf", std::ios::app)
      << "resolution 150.0\nread-limit true\nread-limit-size 1024\nread-delay true\n"
         "read-delay-duration 500\n";
  const auto chooseTestScanner = [](HWND dialog) {
    HWND list = GetDlgItem(dialog, 1010);
    const LRESULT row = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>("test:0"));
    SendMessage(list, LB_SETCURSEL, row < 0 ? 0 : row, 0);
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  };
  const auto scanFromTheFeeder = [](HWND dialog) {
    HWND source = GetDlgItem(dialog, 1002);
    const LRESULT row = SendMessage(source, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>("Automatic Document Feeder"));
    SendMessage(source, CB_SETCURSEL, row, 0);
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
  };
  {
    DialogChain dialogs({chooseTestScanner, scanFromTheFeeder});
    SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, 23825, 0);
    Pump();
  }
  if (!MessageBoxScript::Shown().empty())
    GTEST_SKIP() << "SANE's test backend is not installed: " << MessageBoxScript::Shown()[0].text;
  // The test backend's feeder holds ten pages of 80 by 100 mm at 150 dpi.
  std::vector<CGraphic*> placed = Graphics();
  ASSERT_EQ(placed.size(), 10u);
  for (CGraphic* page : placed) {
    ASSERT_TRUE(page->Blender && page->Blender->GetLeadBitmap());
    EXPECT_NEAR(page->Blender->GetLeadBitmap()->GetWidth(), 472, 2);
    EXPECT_NEAR(page->Blender->GetLeadBitmap()->GetHeight(), 591, 2);
  }

  g_pageStarts = 0;
  g_lastPercent = -1;
  {
    DialogChain dialogs({chooseTestScanner, [&scanFromTheFeeder](HWND dialog) {
                           SetTimer(nullptr, 0, 10, &CancelOnTheThirdPage);
                           scanFromTheFeeder(dialog);
                         }});
    SendMessage(frame_->GetSafeHwnd(), WM_COMMAND, 23825, 0);
    Pump();
  }
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "WIA Scan: cancelled; 2 page(s) placed.");
  EXPECT_EQ(Graphics().size(), 12u);
}

}  // namespace

namespace {

// The artwork row ("*.eps;*.ai;*.pdf") stands in for its reader: it notes
// the flags and the crop it was given and reads the 3 x 2 rectangle; a
// preview is counted apart (with the page it shows) and finds one object,
// the rectangle's left half, on the first of two 3 x 2 inch pages.
constexpr int kArtworkRow = 2;
std::uint64_t g_artworkFlags = 0;
FRECT g_artworkCrop;
int g_artworkPreviews = 0;
std::vector<int> g_previewedPages;

int ReadsArtwork(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags) {
  if (flags & FLT_PREVIEW) {
    ++g_artworkPreviews;
    g_previewedPages.push_back(g_PDFIImportInfo.page);
    g_PDFIImportInfo.pageCount = 2;
    g_PDFIImportInfo.pageWidth = 3;
    g_PDFIImportInfo.pageHeight = 2;
    FRECT object;
    object.InitLBRT(0.2f, 0.2f, 1.4f, 1.8f);
    g_PDFIImportInfo.objectBounds = {object};
    target->AddRectLoop(0, 2, 3, 0);
    target->RecalcBoundsAndOrigin(0, 0, nullptr);
    return kImportIntoTarget;
  }
  g_artworkFlags = flags;
  g_artworkCrop = g_PDFIImportInfo.cropFractions;
  return ReadsRectangle(editor, target, path, flags);
}

constexpr int kFullScale = 223, kOriginalPosition = 224, kShowFilterOptions = 1468,
              kSkipBitmaps = 1979, kSkipGradients = 1982;

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

class DropImportDialogTest : public LayoutViewImportTest {
 protected:
  void SetUp() override {
    LayoutViewImportTest::SetUp();
    oldArtwork_ = ReplaceImportEntryForTest(kArtworkRow, &ReadsArtwork);
    g_artworkFlags = 0;
    g_artworkCrop = FRECT();
    g_artworkPreviews = 0;
    g_previewedPages.clear();
    InstallArtPreviewClass();
    RegisterLibWindowClasses(nullptr, kLibClassesFirst);
  }
  void TearDown() override {
    ReplaceImportEntryForTest(kArtworkRow, oldArtwork_);
    LayoutViewImportTest::TearDown();
  }
  ImportEntry oldArtwork_ = nullptr;
  DialogActor user_;
};

TEST_F(DropImportDialogTest, AnUpperCasePdfOpensTheImportDialogAndCancelImportsNothing) {
  const std::string art = File("ART.PDF");
  std::string selected, okText;
  bool droppedMode = false, running = false;
  user_.OnNext("Import", [&](HWND dialog) {
    selected = g_FileFilter.selectedFile;
    droppedMode = g_FileFilter.droppedFileMode;
    running = view_->IsImportDialogRunning();
    char text[64] = {};
    GetDlgItemText(dialog, IDOK, text, sizeof text);
    okText = text;
    // The stored options: full scale, and the three skip boxes on.
    EXPECT_TRUE(IsChecked(dialog, kFullScale));
    EXPECT_FALSE(IsChecked(dialog, kOriginalPosition));
    EXPECT_TRUE(IsChecked(dialog, kSkipBitmaps));
    // A drop while the dialog is up is refused with a warning.
    DropFiles({File("late.dxf")});
    SendDlgItemMessage(dialog, IDCANCEL, BM_CLICK, 0, 0);
  });
  EXPECT_EQ(DropFiles({art}), std::make_pair(true, true));
  ASSERT_TRUE(user_.Acted());
  EXPECT_EQ(selected, art);
  EXPECT_TRUE(droppedMode);
  EXPECT_TRUE(running);
  EXPECT_EQ(okText, "Import");
  EXPECT_FALSE(view_->IsImportDialogRunning());
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Error: Drop files started during Import dialog.");
  EXPECT_EQ(g_artworkFlags, 0u);
  EXPECT_EQ(g_imports, 0);
  Click(60, 60);
  EXPECT_EQ(Editor().GetGraphicCount(), 0);
  EXPECT_TRUE(FileDialogScript::Shown().empty());
}

TEST_F(DropImportDialogTest, ImportReadsTheFileWithTheOptionsTheDialogLeaves) {
  struct Case {
    std::vector<int> clicks;
    std::uint64_t set, clear;
  } cases[] = {
      {{}, FLT_SKIPBITMAPS | FLT_SKIPGRADIENTS | FLT_SKIPCLIPPATHS, FLT_SHOWOPTIONS},
      {{kSkipBitmaps, kShowFilterOptions}, FLT_SKIPGRADIENTS | FLT_SHOWOPTIONS, FLT_SKIPBITMAPS},
      {{kSkipGradients}, FLT_SKIPBITMAPS, FLT_SKIPGRADIENTS},
  };
  int placed = 0;
  for (const Case& c : cases) {
    g_FileFilter = CFileFilter();
    g_artworkFlags = 0;
    user_.OnNext("Import", [&](HWND dialog) {
      for (int id : c.clicks) SendDlgItemMessage(dialog, id, BM_CLICK, 0, 0);
      SendDlgItemMessage(dialog, IDOK, BM_CLICK, 0, 0);
    });
    DropFiles({File("Logo.Pdf")});
    ASSERT_TRUE(user_.Acted());
    EXPECT_EQ(g_artworkFlags & c.set, c.set) << c.clicks.size();
    EXPECT_EQ(g_artworkFlags & c.clear, 0u) << c.clicks.size();
    // The part follows the mouse until the click puts it down.
    EXPECT_EQ(Editor().GetGraphicCount(), placed);
    Click(60, 60);
    EXPECT_EQ(Editor().GetGraphicCount(), ++placed);
  }
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// The preview is asked for by the dialog itself once it is up: the acts
// wait for it.
CGraphic* AwaitPreview() {
  for (int i = 0; i < 200 && !GetArtPreviewGraphic(); ++i) DispatchQueuedMessages();
  return GetArtPreviewGraphic();
}

void DragOn(HWND window, POINT from, POINT to) {
  SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
  SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

TEST_F(DropImportDialogTest, TheDroppedFileIsPreviewedAtOnceAndTheBoxOnItCropsTheImport) {
  ArtPreviewImage image;
  bool previewed = false;
  user_.OnNext("Import", [&](HWND dialog) {
    previewed = AwaitPreview() != nullptr;
    image = GetArtPreviewImage();
    // The box over the left half of the picture, which holds the object.
    DragOn(GetDlgItem(dialog, 423), {image.x + 2, image.y + 2},
           {image.x + image.width / 2 + 10, image.y + image.height - 2});
    SendDlgItemMessage(dialog, IDOK, BM_CLICK, 0, 0);
  });
  DropFiles({File("Logo.pdf")});
  ASSERT_TRUE(user_.Acted());
  EXPECT_TRUE(previewed);
  EXPECT_EQ(g_artworkPreviews, 1);
  ASSERT_GT(image.width, 0);
  // A 3 x 2 picture fitted into the pane.
  EXPECT_NEAR(static_cast<double>(image.height) / image.width, 2.0 / 3, 0.05);
  // The import read the box as fractions of the picture.
  EXPECT_NEAR(g_artworkCrop.left, 2.0f / image.width, 1e-4);
  EXPECT_NEAR(g_artworkCrop.top, 2.0f / image.height, 1e-4);
  EXPECT_NEAR(g_artworkCrop.right, (image.width / 2 + 10.0f) / image.width, 1e-4);
  EXPECT_NEAR(g_artworkCrop.bottom, (image.height - 2.0f) / image.height, 1e-4);
  EXPECT_EQ(g_imports, 1);
  // The box was for that import: the next one reads the whole file.
  EXPECT_EQ(g_PDFIImportInfo.cropFractions.Width(), 0);
  EXPECT_EQ(GetArtPreviewGraphic(), nullptr);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(DropImportDialogTest, ABoxThatEnclosesNoObjectKeepsTheDialogOpen) {
  bool stayed = false;
  user_.OnNext("Import", [&](HWND dialog) {
    AwaitPreview();
    const ArtPreviewImage image = GetArtPreviewImage();
    // The right half holds no object.
    DragOn(GetDlgItem(dialog, 423), {image.x + image.width / 2 + 10, image.y + 2},
           {image.x + image.width - 2, image.y + image.height - 2});
    SendDlgItemMessage(dialog, IDOK, BM_CLICK, 0, 0);
    stayed = IsWindowVisible(dialog);
    SendDlgItemMessage(dialog, IDCANCEL, BM_CLICK, 0, 0);
  });
  DropFiles({File("Logo.pdf")});
  ASSERT_TRUE(user_.Acted());
  EXPECT_TRUE(stayed);
  EXPECT_EQ(g_imports, 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("no objects entirely enclosed"), std::string::npos);
  EXPECT_EQ(g_PDFIImportInfo.cropFractions.Width(), 0);
}

TEST_F(DropImportDialogTest, ThePageButtonsPreviewTheOtherPageAtOnceAndStopAtTheEnds) {
  std::string count, field;
  user_.OnNext("Import", [&](HWND dialog) {
    AwaitPreview();
    SendDlgItemMessage(dialog, 1990, BM_CLICK, 0, 0);  // "<" on page 1
    SendDlgItemMessage(dialog, 1991, BM_CLICK, 0, 0);  // ">" to page 2
    SendDlgItemMessage(dialog, 1991, BM_CLICK, 0, 0);  // ">" on the last page
    char text[64] = {};
    GetDlgItemText(dialog, 1989, text, sizeof text);
    count = text;
    GetDlgItemText(dialog, 408, text, sizeof text);
    field = text;
    SendDlgItemMessage(dialog, IDCANCEL, BM_CLICK, 0, 0);
  });
  DropFiles({File("Logo.pdf")});
  ASSERT_TRUE(user_.Acted());
  EXPECT_EQ(g_previewedPages, (std::vector<int>{1, 2}));
  EXPECT_EQ(count, "of 2");
  EXPECT_EQ(field, "2");
  EXPECT_EQ(g_imports, 0);
}

TEST_F(DropImportDialogTest, TheOriginalPositionBoxTakesFullScaleAlong) {
  bool fullScale = false, original = true;
  user_.OnNext("Import", [&](HWND dialog) {
    SendDlgItemMessage(dialog, kFullScale, BM_CLICK, 0, 0);  // off: nothing under it
    SendDlgItemMessage(dialog, kOriginalPosition, BM_CLICK, 0, 0);
    fullScale = IsChecked(dialog, kFullScale);
    SendDlgItemMessage(dialog, kFullScale, BM_CLICK, 0, 0);
    original = IsChecked(dialog, kOriginalPosition);
    SendDlgItemMessage(dialog, IDCANCEL, BM_CLICK, 0, 0);
  });
  DropFiles({File("logo.eps")});
  ASSERT_TRUE(user_.Acted());
  EXPECT_TRUE(fullScale);
  EXPECT_FALSE(original);
}

TEST_F(DropImportDialogTest, AFileHandedOverByTheLoaderBecomesALayoutOfItsSizeOnImportOnly) {
  const std::string art = File("sign.ai");
  HWND view = view_->GetSafeHwnd();
  user_.OnNext("Import", [](HWND dialog) { SendDlgItemMessage(dialog, IDCANCEL, BM_CLICK, 0, 0); });
  EXPECT_EQ(SendMessage(view, kMsgImportFilePath, 0, reinterpret_cast<LPARAM>(art.c_str())), 0);
  EXPECT_TRUE(user_.Acted());
  EXPECT_EQ(g_imports, 0);
  EXPECT_EQ(Editor().GetGraphicCount(), 0);

  user_.OnNext("Import", [](HWND dialog) { SendDlgItemMessage(dialog, IDOK, BM_CLICK, 0, 0); });
  EXPECT_EQ(SendMessage(view, kMsgImportFilePath, 0, reinterpret_cast<LPARAM>(art.c_str())), 1);
  EXPECT_EQ(g_imports, 1);
  ASSERT_EQ(Editor().GetGraphicCount(), 1);
  float width = 0, height = 0, gridX = 0, gridY = 0;
  Editor().GetLayoutSizeAndGrid(width, height, gridX, gridY);
  EXPECT_NEAR(width, 3, 1e-4);
  EXPECT_NEAR(height, 2, 1e-4);
}

}  // namespace

namespace {

// The logo of tests/fixtures/pdf (a red circle on the left of its 2 x 1.25
// inch page, a blue "CutContour" square on the right) through the real
// PDF import.
class DropImportPdfTest : public LayoutViewImportTest {
 protected:
  void SetUp() override {
    LayoutViewImportTest::SetUp();
    InstallArtPreviewClass();
    RegisterLibWindowClasses(nullptr, kLibClassesFirst);
  }
  DialogActor user_;
};

TEST_F(DropImportPdfTest, ABoxOverTheCircleOnThePreviewImportsTheCircleAlone) {
  const std::string logo = (root_ / "logo.pdf").string();
  fs::copy_file(FixturesFolder() + "/pdf/logo.pdf", logo,
                fs::copy_options::overwrite_existing);
  ArtPreviewImage image;
  bool bitmapShown = false;
  user_.OnNext("Import", [&](HWND dialog) {
    CGraphic* preview = AwaitPreview();
    bitmapShown = preview && preview->GetLeadBitmap() != nullptr;
    image = GetArtPreviewImage();
    DragOn(GetDlgItem(dialog, 423), {image.x + 2, image.y + 2},
           {image.x + image.width * 58 / 100, image.y + image.height - 2});
    SendDlgItemMessage(dialog, IDOK, BM_CLICK, 0, 0);
  });
  DropFiles({logo});
  ASSERT_TRUE(user_.Acted());
  // The page raster, fitted by the page's 2 x 1.25 inches.
  EXPECT_TRUE(bitmapShown);
  ASSERT_GT(image.width, 0);
  EXPECT_NEAR(static_cast<double>(image.height) / image.width, 1.25 / 2, 0.03);
  std::vector<CGraphic*> all = Graphics();
  ASSERT_EQ(all.size(), 1u);
  FRECT bounds;
  all[0]->GetRotatedBoundsRect(bounds);
  // The circle is 60 points across.
  EXPECT_NEAR(std::fabs(bounds.Width()), 60.0 / 72, 0.03);
  // The cut-contour square was left out, so nothing asked about it.
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

}  // namespace
