// The enhanced-metafile output driver: the records its drawing makes (the
// page's extent, a filled and stroked loop, saved states, paragraph text
// and its log, bitmaps), a path that cannot be written, and layouts
// exported through the export walk that emf2svg-conv converts and
// rsvg-convert renders as QPainter draws the same outlines.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainterPath>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "editor/view/LayoutView.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/metafile/EMFImporter.h"
#include "exchange/metafile/EMFOut.h"
#include "exchange/metafile/MetafileImportGroup.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/WinMessages.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/Metafile.h"
#include "tests/exchange/PeerPicture.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// Every metafile the driver writes is one that emf2svg-conv converts.
void ExpectPeerConverts(const std::string& path) {
  // The converted picture and the error text go beside the metafile: page.emf gives page.emf.svg
  // and page.emf.err. The path stands between single quotes in the command, so it may hold spaces
  // but no single quote.
  peer::ExpectClean(peer::Command("emf2svg-conv -i '" + path + "' -o '" + path + ".svg'",
                                  path + ".err"),
                    "emf2svg-conv " + path);
}

// Answers the record types in file order, so that an index stands for a place in the drawing. The
// driver must be closed first, because the picture is written at the close. A file that cannot be
// opened marks the test failed and gives an empty list.
std::vector<std::uint32_t> RecordTypes(const std::string& path) {
  std::vector<std::uint32_t> types;
  HENHMETAFILE metafile = GetEnhMetaFileA(path.c_str());
  // EXPECT and not ASSERT, which returns without a value and so does not compile in a function
  // with a result.
  EXPECT_NE(metafile, nullptr) << path;
  if (!metafile) return types;
  ExpectPeerConverts(path);
  // The callback has to be a plain function pointer, so the lambda captures nothing and gets the
  // list through the data pointer. Its 1 asks for the next record; 0 would end the walk.
  EnumEnhMetaFile(
      nullptr, metafile,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, void* data) {
        static_cast<std::vector<std::uint32_t>*>(data)->push_back(record->iType);
        return 1;
      },
      &types, nullptr);
  DeleteEnhMetaFile(metafile);
  return types;
}

std::size_t CountOf(const std::vector<std::uint32_t>& types, std::uint32_t type) {
  return static_cast<std::size_t>(std::count(types.begin(), types.end(), type));
}

// A type that is not found answers types.size(), which is greater than every real index, so a
// caller has to rule that value out before an order means anything.
std::size_t IndexOf(const std::vector<std::uint32_t>& types, std::uint32_t type,
                    std::size_t from = 0) {
  for (std::size_t i = from; i < types.size(); ++i)
    if (types[i] == type) return i;
  return types.size();
}

class EMFOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    folder = FreshTestFolder("emfout");
  }
  void TearDown() override { MessageBoxScript::Clear(); }
  // A driver on a 10 x 5 inch page, opened on the file.
  void Open(const std::string& name) {
    // The path is kept because the tests read the file back after CloseFile. An ASSERT that fails
    // in here leaves Open only; the test body goes on.
    path = (folder / name).string();
    ASSERT_EQ(driver.OpenFile(path.c_str(), 0), 1);
    ASSERT_EQ(driver.WriteHeader(0, 0, 2000, 1000, 0, 0, 2000, 1000, ""), 1);
  }
  // Leaves the figure open: three lines join four corners and none goes back to the start.
  // Square(100, 100, 400) runs through (100,100), (500,100), (500,500) and (100,500); the fourth
  // side is left to EndLoop. Colours keep red in the low byte, so 0x0000FF is a red fill.
  void Square(LONG x, LONG y, LONG size) {
    driver.BeginPath();
    driver.SetFillColor(CColor6(nullptr, nullptr, 0x0000FF));
    driver.SetStrokeColor(CColor6(nullptr, nullptr, 0x000000));
    driver.MoveTo(x, y);
    driver.LineTo(x + size, y);
    driver.LineTo(x + size, y + size);
    driver.LineTo(x, y + size);
  }
  fs::path folder;
  std::string path;
  CEMFOut driver;
};

TEST_F(EMFOutTest, PageOfTenByFiveInchesIsTwoThousandByThousandUnits) {
  Open("page.emf");
  EXPECT_EQ(driver.GetUnitsPerInch(), 200);
  SIZE window{}, viewport{};
  // Equal window and viewport extents mean that one logical unit is one device unit.
  GetWindowExtEx(driver.GetMetafileDC(), &window);
  GetViewportExtEx(driver.GetMetafileDC(), &viewport);
  EXPECT_EQ(window.cx, 2000);
  EXPECT_EQ(window.cy, 1000);
  EXPECT_EQ(viewport.cx, 2000);
  EXPECT_EQ(viewport.cy, 1000);
  EXPECT_EQ(GetMapMode(driver.GetMetafileDC()), MM_ANISOTROPIC);
  // The file exists, empty, until the picture is written at the close.
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  // The close also gives up the device context, so its extents and map mode have to be asked for
  // before this line.
  ASSERT_EQ(driver.CloseFile(), 1);
  EXPECT_EQ(driver.GetMetafileDC(), nullptr);
  ExpectPeerConverts(path);
  HENHMETAFILE metafile = GetEnhMetaFileA(path.c_str());
  ASSERT_NE(metafile, nullptr);
  ENHMETAHEADER header;
  ASSERT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), sizeof header);
  // rclFrame counts hundredths of a millimetre, 2540 to the inch: 10 x 2540 = 25400 and 5 x 2540 =
  // 12700.
  EXPECT_EQ(header.rclFrame.right - header.rclFrame.left, 25400);
  EXPECT_EQ(header.rclFrame.bottom - header.rclFrame.top, 12700);
  // rclBounds includes its last unit: 2000 units from 0 end at 1999, and 1000 units at 999.
  EXPECT_EQ(header.rclBounds.right, 1999);
  EXPECT_EQ(header.rclBounds.bottom, 999);
  // The description "EMF Export" and its two NULs.
  EXPECT_EQ(header.nDescription, 12u);
  // nDescription counts UTF-16 characters and not bytes, hence 10 + 2 = 12. The text begins at
  // byte 108, straight after the full ENHMETAHEADER.
  EXPECT_EQ(header.offDescription, 108u);
  DeleteEnhMetaFile(metafile);
}

TEST_F(EMFOutTest, FilledAndStrokedLoopFillsInsideSavedStateThenStrokes) {
  Open("loop.emf");
  driver.SetLineWidth(5.0);  // not followed: the thinnest pen
  Square(100, 100, 400);
  driver.EndLoop(1, PSLOOP_FILL | PSLOOP_STROKE | PSLOOP_END);
  // The bracket was ended once, though both the fill and the stroke use it.
  EXPECT_EQ(driver.GetPathEndCount(), 1);
  ASSERT_EQ(driver.CloseFile(), 1);
  // The recording keeps one path, filled and then stroked, inside the
  // state saved for the fill.
  const std::vector<std::uint32_t> t = RecordTypes(path);
  const std::size_t save = IndexOf(t, EMR_SAVEDC);
  const std::size_t both = IndexOf(t, EMR_STROKEANDFILLPATH);
  const std::size_t restore = IndexOf(t, EMR_RESTOREDC);
  // Only the restore is checked against the size. The two comparisons below then put the save and
  // the drawing before it, so all three records are known to exist. An empty list stops here too
  // (0 is not below 0), before t.back() is reached.
  ASSERT_LT(restore, t.size());
  EXPECT_LT(save, both);
  EXPECT_LT(both, restore);
  EXPECT_EQ(CountOf(t, EMR_BEGINPATH), 1u);
  EXPECT_EQ(CountOf(t, EMR_STROKEANDFILLPATH), 1u);
  // No separate fill or stroke record may stand beside the combined one, or the loop would be
  // painted twice.
  EXPECT_EQ(CountOf(t, EMR_FILLPATH) + CountOf(t, EMR_STROKEPATH), 0u);
  // Square draws no closing side, so this record is what joins the last corner to the first.
  EXPECT_EQ(CountOf(t, EMR_CLOSEFIGURE), 1u);
  EXPECT_EQ(t.back(), EMR_EOF);
}

TEST_F(EMFOutTest, OnlyTheLastSavedStateIsKept) {
  Open("states.emf");
  HDC dc = driver.GetMetafileDC();
  // The first of two saves. The second replaces it in the driver, so the colour from before this
  // line cannot be brought back by GRestore.
  driver.GSave();
  SetTextColor(dc, 0x000011);
  driver.GSave();
  SetTextColor(dc, 0x000022);
  driver.GRestore();
  // Back to the state saved by the second GSave.
  EXPECT_EQ(GetTextColor(dc), 0x000011u);
  EXPECT_EQ(driver.GetSavedState(), 0);
  // With no state kept (0), a further GRestore changes nothing and writes no record, which is why
  // two saves stand against one restore below.
  driver.GRestore();
  EXPECT_EQ(GetTextColor(dc), 0x000011u);
  ASSERT_EQ(driver.CloseFile(), 1);
  const std::vector<std::uint32_t> t = RecordTypes(path);
  EXPECT_EQ(CountOf(t, EMR_SAVEDC), 2u);
  EXPECT_EQ(CountOf(t, EMR_RESTOREDC), 1u);
}

TEST_F(EMFOutTest, ParagraphTextIsOneDrawingAndTwoLogLines) {
  const std::string log = GetDataFilePath("logs/emf.log");
  // An old log is removed first, so that lines from an earlier run cannot satisfy the searches
  // below.
  std::remove(log.c_str());
  Open("text.emf");
  ASSERT_EQ(driver.ShowTextLines(200, 200, "DejaVu Sans", 60, "First\nSecond"), 1);
  ASSERT_EQ(driver.CloseFile(), 1);
  const std::string text = ReadFileToString(log.c_str());
  // The newline in front ties the match to the start of a log line.
  EXPECT_NE(text.find("\nParaText: size 60  pos 200,200 "), std::string::npos) << text;
  // The line break of the text is logged as a backslash and an n, which keeps the entry on one
  // line.
  EXPECT_NE(text.find("text [First\\nSecond]"), std::string::npos) << text;
  EXPECT_NE(text.find("  ParaText points: pos 2.778,2.778 "), std::string::npos) << text;
  // One DrawText breaks the two lines: the glyphs of each line are one fill.
  const std::vector<std::uint32_t> t = RecordTypes(path);
  EXPECT_EQ(CountOf(t, EMR_FILLPATH), 2u);
}

TEST_F(EMFOutTest, BitmapBecomesOneStretchedDib) {
  Open("bitmap.emf");
  CLeadBitmap bitmap;
  ASSERT_EQ(bitmap.Create(3, 2, 32), 1);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) bitmap.SetPixel(x, y, 0xFF00FF00u);
  ASSERT_EQ(driver.DrawBitmap(100, 100, 400, 300, &bitmap, 0, "", "b", 0, 0, 0, 0), 1);
  ASSERT_EQ(driver.CloseFile(), 1);
  const std::vector<std::uint32_t> t = RecordTypes(path);
  // Six pixels make one record, so the bitmap is neither split into bands nor drawn pixel by
  // pixel. The pixels' colours are not checked here.
  EXPECT_EQ(CountOf(t, EMR_STRETCHDIBITS), 1u);
}

TEST_F(EMFOutTest, PathThatCannotBeWrittenThrowsTheSystemText) {
  // The folder is fresh and nothing creates "missing" in it, so the file cannot be created.
  const std::string bad = (folder / "missing" / "x.emf").string();
  try {
    driver.OpenFile(bad.c_str(), 0);
    FAIL() << "no error";
  } catch (const CPSOutError& error) {
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the prefix.
    EXPECT_EQ(std::string(error.what()).rfind("Export EMF : ", 0), 0u) << error.what();
    EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos) << error.what();
  }
}

// Layouts exported through the export walk.
class EMFExportTest : public ExportLayoutFixture {
 protected:
  // Call it once the last vector is in, since the bounds come from the vectors. Org is set
  // afterwards, so it ends at (0, 0) whatever the calculation does to it.
  static void Done(CGraphic* g) {
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(0, 0);
  }
  std::string Export(const std::string& name) {
    const std::string file = (FreshTestFolder("emfexport") / name).string();
    CPartEditor::ExportRequest request;
    request.driver = new CEMFOut;
    EXPECT_EQ(editor.ExportWithDriver(file.c_str(), request), 1);
    return file;
  }
};

TEST_F(EMFExportTest, Emf2svgConvertsWhatRsvgDrawsAsQPainterDrawsTheOutlines) {
  CGraphic* o = Part("O");
  o->AddRectLoop(0.25f, 1.25f, 1.25f, 0.25f);
  // The second loop lies inside the first, 0.5 to 1.0 within 0.25 to 1.25 inches, so the result
  // depends on how nested loops are filled.
  o->AddVector(VEC(VT_START, 0.5f, 0.5f), true, true, true);
  o->AddVector(VEC(VT_LINE, 1.0f, 0.5f), true, true, true);
  o->AddVector(VEC(VT_LINE, 1.0f, 1.0f), true, true, true);
  o->AddVector(VEC(VT_LINE, 0.5f, 1.0f), true, true, true);
  o->AddVector(VEC(VT_LINE | VT_END, 0.5f, 0.5f), true, true, true);
  o->FillColor = CColor6(nullptr, nullptr, 0x0000FF);
  Done(o);
  CGraphic* d = Part("D");
  d->AddVector(VEC(VT_START, 2.0f, 0.25f), true, true, true);
  d->AddVector(VEC(VT_LINE, 3.5f, 0.25f), true, true, true);
  VEC curve;
  // Two control points, then an end point equal to the start (2.0, 0.25), which closes the shape.
  // VT_END is added with OR to keep the flags already set.
  curve.SetBezier(FPOINT(3.5f, 1.5f), FPOINT(2.5f, 1.75f), FPOINT(2.0f, 0.25f));
  curve.flags |= VT_END;
  d->AddVector(curve, true, true, true);
  d->FillColor = CColor6(nullptr, nullptr, 0xFF0000);
  Done(d);

  const std::string emf = Export("layout.emf");
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  const std::string svg = emf + ".svg";
  const std::string png = emf + ".png";
  peer::ExpectClean(peer::Command("emf2svg-conv -i '" + emf + "' -o '" + svg + "'", svg + ".err"),
                    "emf2svg-conv");
  // The white background stands in for the unpainted parts of the SVG. 576 x 288 pixels are two
  // for each of the 288 x 144 points given to Expected.
  peer::ExpectClean(peer::Command("rsvg-convert -b white -w 576 -h 288 -o '" + png + "' '" + svg +
                                      "'",
                                  png + ".err"),
                    "rsvg-convert");
  const QImage picture = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
  peer::Expected e(288, 144);
  // The fills read the other way round here: 0x0000FF in the layout is QColor(255, 0, 0), and
  // 0xFF0000 is QColor(0, 0, 255).
  e.painter.fillPath(peer::OutlineInPoints(*o), QColor(255, 0, 0));
  e.painter.fillPath(peer::OutlineInPoints(*d), QColor(0, 0, 255));
  const QImage expected = e.Finish();
  // Saved before the comparison, so that the picture is there to look at when it fails.
  picture.save(QString::fromStdString(emf + "-rsvg.png"));
  // rsvg-convert smooths the edges: a half-tone there is within half the
  // range of one side.
  peer::ExpectSamePicture(picture, expected, 128, 3, 0.04);
}

// The sample layout exported from the File menu as an enhanced metafile:
// emf2svg-conv converts it and the EMF reader reads its letters back.
class EMFExportCommandTest : public HostedLayoutViewTest {};

TEST_F(EMFExportCommandTest, SampleExportedFromTheFileMenuConvertsAndReadsBack) {
  const std::string sample = FixturesFolder() + "/../../data/samples/sample.lyt";
  ASSERT_EQ(SendMessage(view_->GetSafeHwnd(), kMsgLoadLayout, 0,
                        reinterpret_cast<LPARAM>(sample.c_str())),
            1);
  view_->GetEditor().NoSelection();
  const std::string base = (FreshTestFolder("emfmenu") / "sample").string();
  // The command offers every exporter and adds the extension.
  constexpr int kEmfRow = 20;
  // The answer has to be waiting before the command is sent, because SendMessage returns only
  // after the command, dialog included, has been handled. The dialog takes a position among the
  // offered filters and not a table row, so row 20 is converted.
  FileDialogScript::Push(FileDialogAnswer{base, g_FileFilter.OrdinalFromFilter(kEmfRow, false)});
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 153, 0);
  const std::string emf = base + ".emf";
  ASSERT_TRUE(fs::exists(emf)) << "no file written";
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  peer::ExpectClean(peer::Command("emf2svg-conv -i '" + emf + "' -o '" + emf + ".svg'", emf + ".err"),
                    "emf2svg-conv");
  CEMFImporter importer;
  CMetafileImportGroup group(nullptr);
  importer.Init(nullptr);
  // With no metafile handle given, the importer works from the file name.
  ASSERT_TRUE(importer.Import(nullptr, group, emf.c_str()));
  EXPECT_GE(group.Count(), 6);
}

}  // namespace
