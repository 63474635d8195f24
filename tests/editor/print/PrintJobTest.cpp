// Print jobs into PDF files through the printer DC: where the layout lands
// on the page (read back with pdfinfo and pdftoppm), copies and black
// separations, unprintable layers, the LED summary pages, strips, and a
// cancelled job.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <initializer_list>
#include <fstream>
#include <regex>
#include <string>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/HistoryLog.h"
#include "core/undo/HistoryLogging.h"
#include "editor/print/PrintCopies.h"
#include "editor/print/PrintJob.h"
#include "editor/print/PrintOptions.h"
#include "editor/print/PrintPass.h"
#include "editor/print/PrintSizes.h"
#include "editor/print/PrinterInfo.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "graphics/groups/Group.h"
#include "render/ExportDrawing.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/dialogs/PrintDialogScript.h"
#include "services/settings/GlobalSettings.h"
#include "tests/exchange/PdfTools.h"
#include "tests/led/stats/LEDLayoutFixture.h"
#include "tests/support/ExportLayoutFixture.h"
#include "tests/support/LayoutSquare.h"
#include "tests/support/ProgramRasterEngine.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestFolder.h"
#include "services/settings/SettingsStore2.h"
#include "platform/gdi/GdiDeviceContexts.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRenderDpi = 50;

bool Near(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) < 60 && std::abs(qGreen(a) - qGreen(b)) < 60 &&
         std::abs(qBlue(a) - qBlue(b)) < 60;
}

int PageCount(const std::string& pdf) {
  int status = 0;
  const std::string info = pdf_tools::Run("pdfinfo " + pdf_tools::Quoted(pdf), status);
  std::smatch m;
  return std::regex_search(info, m, std::regex("Pages: +([0-9]+)")) ? std::stoi(m[1]) : -1;
}

QImage RenderPage(const std::string& pdf, const fs::path& folder, int page,
                  int dpi = kRenderDpi) {
  const std::string prefix = (folder / ("page" + std::to_string(page))).string();
  int status = 0;
  pdf_tools::Run("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile -f " +
                     std::to_string(page) + " -l " + std::to_string(page) + " " +
                     pdf_tools::Quoted(pdf) + " " + pdf_tools::Quoted(prefix),
                 status);
  return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
}

class PrintJobTest : public ExportLayoutFixture {
 protected:
  void SetUp() override {
    ExportLayoutFixture::SetUp();
    folder = FreshTestFolder("print");
    pdf = (folder / "job.pdf").string();
    PrintDialogScript::Enable();
    PrintDialogScript::Clear();
    options = PrintOptions();
    PrintOptions() = CPrintOptions();
    CurrentPrinterName().clear();
    PrinterRecord().Reset();
    ClearPrinterRecords();
  }
  void TearDown() override {
    SetPrintStripObserverForTest(nullptr);
    WaitForPrintJob();
    PrintOptions() = options;
    PrinterRecord().Reset();
    PrinterRecord().OutputFile.clear();
    CurrentPrinterName().clear();
    ClearPrinterRecords();
    PrintDialogScript::Clear();
    PrintDialogScript::Disable();
    ExportLayoutFixture::TearDown();
  }
  CGraphic* Filled(const char* name, float x, float y, float side, COLORREF color,
                   CLayer* on = nullptr) {
    CGraphic* g = AddSquare(editor, name, x, y, side, on);
    g->FillColor = CColor6(nullptr, nullptr, color);
    return g;
  }
  // A 2 by 2 picture of half-transparent magenta as the graphic's bitmap.
  static bool GiveHalfClearMagentaPicture(CGraphic* photo) {
    CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
    if (bitmap->Create(2, 2, 32) != LEAD_SUCCESS) return false;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) bitmap->SetPixel(x, y, 0x80FF00FFu);
    photo->Blender->SetBitmap(bitmap);
    photo->SetBitmapDimensions(0, 0, true, false);
    return true;
  }
  // Makes the letter an LED letter with one run of blue modules 0.3 by 0.15
  // at the letter's own x and y; the run's start module is marked. The
  // module type is this test's own: the drawing other tests cached for their
  // types does not fit its wires.
  static void AddPrintModules(CGraphic* letter, std::initializer_list<float> xs, float y) {
    letter->Flags3 |= PF3_LED;
    letter->LEDParams.Runs = new CLEDRuns;
    CLEDRun& run = letter->LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
    for (float x : xs) {
      CLEDModule m;
      m.x = x;
      m.y = y;
      m.Length = 0.3f;
      m.Width = 0.15f;
      m.Color = RGB(0, 0, 255);
      m.Max_Center_To_Center = 0.5f;
      std::strcpy(m.Brand, "PRINTLED");
      std::strcpy(m.Module_Name, "Print Cell");
      std::strcpy(m.Part_Number, "PC-1");
      run.AddModule(m);
    }
    run.MarkStartModule(true);
  }
  // Runs a job into the PDF file with the copies; the error the main frame
  // shows at its end.
  std::string Print(int copies = 1) {
    PrintDialogScript::Push(PrintDialogChoice{"", pdf, copies});
    EXPECT_EQ(StartPrintJob(editor, nullptr), 1);
    WaitForPrintJob();
    return FinishPrintJob();
  }
  // The pixel of a page pdftoppm rendered at the dpi at the layout point.
  QPoint PixelOf(float x, float y, int dpi = kRenderDpi) {
    const CPrinterInfo& printer = PrinterRecord();
    const FRECT world =
        PrintPageWorld(PrintJob(), PrintOptions(), printer.OffsetX, printer.OffsetY, 1, true);
    const double ppi = PrintJob().PrintableWidth / world.Width();
    const double dx = (x - world.left) * ppi + printer.OffsetX;
    const double dy = (world.top - y) * ppi + printer.OffsetY;
    const double k = static_cast<double>(dpi) / printer.ResolutionX;
    return QPoint(static_cast<int>(dx * k), static_cast<int>(dy * k));
  }
  // The colour pdftoppm shows at the layout point on the page.
  QRgb At(const QImage& page, float x, float y) { return page.pixel(PixelOf(x, y)); }
  // The pixels of the layout rectangle (left, bottom, right, top) of a page
  // rendered at the dpi that pass the test.
  int CountIn(const QImage& page, int dpi, float left, float bottom, float right, float top,
              const std::function<bool(QRgb)>& test) {
    const QPoint from = PixelOf(left, top, dpi), to = PixelOf(right, bottom, dpi);
    int n = 0;
    for (int y = std::max(0, from.y()); y <= std::min(page.height() - 1, to.y()); ++y)
      for (int x = std::max(0, from.x()); x <= std::min(page.width() - 1, to.x()); ++x)
        n += test(page.pixel(x, y)) ? 1 : 0;
    return n;
  }
  std::string PrintLogText() {
    std::ifstream in(GetPrintLog().GetPath());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path folder;
  std::string pdf;
  CPrintOptions options;
};

}  // namespace

// A 4 x 2 layout fitted on letter paper: the page turns to landscape and the
// squares print where the page's world puts them, in their colours.
TEST_F(PrintJobTest, APdfPageShowsTheLayoutFittedAndTurned) {
  Filled("red", 0.5f, 0.5f, 1, RGB(255, 0, 0));
  Filled("blue", 2.5f, 0.5f, 1, RGB(0, 0, 255));
  ASSERT_EQ(Print(), "");
  EXPECT_EQ(PrintOptions().ScaleType, kPrintFitToPage);
  EXPECT_EQ(PrinterRecord().DevMode.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(PageCount(pdf), 1);
  EXPECT_EQ(pdf_tools::PageSize(pdf), "792 x 612");
  // Fitted: 95 % of the printable width.
  EXPECT_EQ(PrintJob().PrintoutPixelWidth, static_cast<unsigned>(PrintJob().PrintableWidth * 0.95));
  const QImage page = RenderPage(pdf, folder, 1);
  ASSERT_FALSE(page.isNull());
  EXPECT_TRUE(Near(At(page, 1.0f, 1.0f), qRgb(255, 0, 0)));
  EXPECT_TRUE(Near(At(page, 3.0f, 1.0f), qRgb(0, 0, 255)));
  EXPECT_TRUE(Near(At(page, 2.0f, 1.0f), qRgb(255, 255, 255)));
  EXPECT_TRUE(Near(At(page, 1.0f, 1.7f), qRgb(255, 255, 255)));
}

TEST_F(PrintJobTest, PassesAreTitledByCopyAndSeparationColour) {
  struct Case {
    int copies;
    bool separations;
    int colours;
    std::vector<std::string> titles;
  } cases[] = {
      {3, true, 2,
       {"L - Black Separation Color 1, Copy 1", "L - Black Separation Color 1, Copy 2",
        "L - Black Separation Color 1, Copy 3", "L - Black Separation Color 2, Copy 1",
        "L - Black Separation Color 2, Copy 2", "L - Black Separation Color 2, Copy 3"}},
      {2, true, 0, {"L - Color 1, Copy 1", "L - Color 1, Copy 2"}},
      {2, false, 2, {"L - Copy 1", "L - Copy 2"}},
      {0, false, 0, {"L - Copy 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titles.front());
    std::vector<std::string> titles;
    for (const CPassPlan& p : PlanPrintPasses("L", c.copies, c.separations, c.colours))
      titles.push_back(p.title);
    EXPECT_EQ(titles, c.titles);
  }
}

// Three copies in black separations of two fills: six pages, each colour's
// graphic in black on its own pages, the unfilled outline on every page.
TEST_F(PrintJobTest, BlackSeparationsPrintEachFillInBlackOnItsOwnPasses) {
  Filled("red", 0.5f, 0.5f, 1, RGB(255, 0, 0));
  Filled("blue", 2.5f, 0.5f, 1, RGB(0, 0, 255));
  CGraphic* outline = AddSquare(editor, "outline", 1.75f, 0.25f, 0.5f);
  outline->FillColor = CColor6();
  outline->Stroke.Color = CColor6(nullptr, nullptr, RGB(0, 160, 0));
  outline->Stroke.Width = 0.05f;
  PrintOptions().BlackSeparations = 1;
  ASSERT_EQ(Print(3), "");
  ASSERT_EQ(PageCount(pdf), 6);
  for (int page : {1, 4}) {
    SCOPED_TRACE(page);
    const QImage image = RenderPage(pdf, folder, page);
    const bool first = page == 1;
    EXPECT_TRUE(Near(At(image, 1.0f, 1.0f), first ? qRgb(0, 0, 0) : qRgb(255, 255, 255)));
    EXPECT_TRUE(Near(At(image, 3.0f, 1.0f), first ? qRgb(255, 255, 255) : qRgb(0, 0, 0)));
    EXPECT_TRUE(Near(At(image, 1.75f, 0.5f), qRgb(0, 160, 0)));
  }
}

TEST_F(PrintJobTest, AnUnprintableLayerIsLeftOutAndLogged) {
  CLayer* hidden = GetGlobalLayerList(false)->FindLayer("Hidden", true);
  ASSERT_NE(hidden, nullptr);
  hidden->Flags = LF_VIEW | LF_EDIT | LF_EXPORT;
  Filled("red", 0.5f, 0.5f, 1, RGB(255, 0, 0));
  Filled("blue", 2.5f, 0.5f, 1, RGB(0, 0, 255), hidden);
  ASSERT_EQ(Print(), "");
  const QImage page = RenderPage(pdf, folder, 1);
  EXPECT_TRUE(Near(At(page, 1.0f, 1.0f), qRgb(255, 0, 0)));
  EXPECT_TRUE(Near(At(page, 3.0f, 1.0f), qRgb(255, 255, 255)));
  EXPECT_NE(PrintLogText().find("Layer Hidden is flagged not printable"), std::string::npos)
      << GetPrintLog().GetPath() << "\n" << PrintLogText();
}

// The LED summary prints on the pages after the graphics page; alone, it
// starts at page 1.
TEST_F(PrintJobTest, TheLedSummaryFollowsTheGraphicsPageOrPrintsAlone) {
  const ledtest::ModuleFields module{"P-1", 0.5f, "Cell"};
  CGraphic* letter = editor.EmplaceGraphic<CGraphic>();
  ledtest::FillLetter(*letter, "A", 0.5f, 0.5f, {3, 2}, &module);
  letter->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
  CurrentSettingsStore->SetInt("PrintEngine.SumTable.Include", 1);
  ASSERT_EQ(Print(), "");
  CurrentSettingsStore->SetInt("PrintEngine.SumTable.Include", 0);
  EXPECT_EQ(PrintOptions().SummaryTable.Kind, CSummaryTable::kLED);
  const int pages = PageCount(pdf);
  ASSERT_GE(pages, 2);
  int status = 0;
  const std::string text = pdf_tools::Run("pdftotext -f 2 -l 2 " + pdf_tools::Quoted(pdf) + " -",
                                          status);
  EXPECT_NE(text.find("Cell"), std::string::npos) << text;

  // Summary Only: the same pass without its graphics page.
  PrintOptions().SummaryTable.Only = 1;
  CPrintPass pass(editor);
  HDC dc = CreatePrinterDCWithMode(nullptr, (folder / "only.pdf").string().c_str(),
                                   &PrinterRecord().DevMode);
  const CPrintedPass only = pass.PrintWorkSpace(dc, true, 1.0);
  DeleteDC(dc);
  ASSERT_EQ(static_cast<int>(only.pages.size()), pages - 1);
  EXPECT_FALSE(only.pages.front().graphics);
  EXPECT_EQ(only.pages.front().summaryPage, 1);
}

TEST_F(PrintJobTest, StripsCoverThePageToItsLastRow) {
  struct Case {
    int height, strips;
    std::vector<int> tops;
  } cases[] = {
      {100, 0, {0}},
      {100, 3, {0, 33, 66}},
      {1000, 80, {}},  // 50 strips of 20
      {10, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strips);
    const std::vector<RECT> bands = StripBands(640, c.height, c.strips);
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.back().bottom, c.height);
    for (std::size_t i = 1; i < bands.size(); ++i) EXPECT_EQ(bands[i].top, bands[i - 1].bottom);
    if (!c.tops.empty()) {
      std::vector<int> tops;
      for (const RECT& b : bands) tops.push_back(b.top);
      EXPECT_EQ(tops, c.tops);
    } else {
      EXPECT_EQ(bands.size(), 50u);
    }
  }
  EXPECT_EQ(ClampPrintStrips(0), 1);
  EXPECT_EQ(ClampPrintStrips(80), 50);
}

// Cancel during a strip: the document is aborted (no PDF left) and the main
// frame shows "Cancelled.".
TEST_F(PrintJobTest, CancelDuringAStripAbortsTheDocument) {
  Filled("red", 0.5f, 0.5f, 1, RGB(255, 0, 0));
  PrintOptions().BlackSeparations = 0;
  SetPrintStripObserverForTest([](int) { PrintState().Abort = true; });
  PrintDialogScript::Push(PrintDialogChoice{"", pdf, 2});
  ASSERT_EQ(StartPrintJob(editor, nullptr), 1);
  WaitForPrintJob();
  EXPECT_EQ(FinishPrintJob(), "Cancelled.");
  EXPECT_FALSE(fs::exists(pdf));
  bool shown = false;
  for (const MessageBoxRecord& box : MessageBoxScript::Shown())
    shown = shown || std::string(box.text).find("Cancelled.") != std::string::npos;
  EXPECT_TRUE(shown);
  EXPECT_FALSE(PrintState().JobRunning);
}

// The job prints the layout as it was when it started: a square moved while
// the worker prints stays where it was on the page.
TEST_F(PrintJobTest, EditsDuringTheJobDoNotReachItsPages) {
  CGraphic* red = Filled("red", 0.5f, 0.5f, 1, RGB(255, 0, 0));
  PrintDialogScript::Push(PrintDialogChoice{"", pdf, 1});
  ASSERT_EQ(StartPrintJob(editor, nullptr), 1);
  red->Org = FPOINT(2.5f, 0.5f);
  red->FillColor = CColor6(nullptr, nullptr, RGB(0, 0, 255));
  WaitForPrintJob();
  ASSERT_EQ(FinishPrintJob(), "");
  const QImage page = RenderPage(pdf, folder, 1);
  EXPECT_TRUE(Near(At(page, 1.0f, 1.0f), qRgb(255, 0, 0)));
  EXPECT_TRUE(Near(At(page, 3.0f, 1.0f), qRgb(255, 255, 255)));
}

// Zoom to selection prints the selected square over the page; the graphics
// stay where they are, also when the job is cancelled.
TEST_F(PrintJobTest, ZoomToSelectionLeavesTheGraphicsInPlace) {
  CGraphic* red = Filled("red", 0.5f, 0.5f, 1, RGB(255, 0, 0));
  Filled("blue", 2.5f, 0.5f, 1, RGB(0, 0, 255));
  editor.SelectGraphic(red);
  PrintOptions().PrintSelection = 1;
  CurrentSettingsStore->SetInt("PrintEngine.ZoomToSelection", 1);
  ASSERT_EQ(Print(), "");
  CurrentSettingsStore->SetInt("PrintEngine.ZoomToSelection", 0);
  EXPECT_NEAR(PrintJob().AreaWidth, 1.06f, 1e-4);
  const QImage page = RenderPage(pdf, folder, 1);
  EXPECT_TRUE(Near(At(page, 1.0f, 1.0f), qRgb(255, 0, 0)));
  EXPECT_TRUE(Near(At(page, 0.52f, 0.52f), qRgb(255, 0, 0)));
  EXPECT_FLOAT_EQ(red->Org.x, 0.5f);
  EXPECT_FLOAT_EQ(red->Org.y, 0.5f);
}

// The raster path of a layout with a pixel feature: "Globals.PrintStrips"
// clamped to 1..50, and the last strip reaching the page's bottom row,
// which the black layout behind the page fills.
TEST_F(PrintJobTest, TheRasterPathPrintsEveryRowInItsStrips) {
  editor.m_PageWidth = 20;
  editor.m_PageHeight = 20;
  Filled("black", 0, 0, 20, RGB(0, 0, 0));
  CGraphic* photo = AddSquare(editor, "photo", 9, 9, 1);
  ASSERT_TRUE(GiveHalfClearMagentaPicture(photo));
  ASSERT_TRUE(HasPixelFeatures(editor, true));

  CurrentPrinterName() = kPrintToFilePrinter;
  PrinterRecord().OutputFile = (folder / "strips.pdf").string();
  PrintOptions().AutoOrientation = 0;
  ASSERT_NE(GetPrinterInfo(kPrintToFilePrinter), nullptr);
  PrintJob().SetArea(editor, false);
  PrintOptions().ScaleType = kPrintActualSize;
  ASSERT_TRUE(ComputePrintoutSize(PrintJob(), PrintOptions(), PrinterRecord()));
  const int pageHeight = static_cast<int>(PrintJob().PrintableHeight);
  struct Case {
    int setting;
    int strips;
  } cases[] = {{0, 1}, {80, 50}, {7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    ScopedGlobal strips(Globals.PrintStrips, c.setting);
    CPrintPass pass(editor);
    const CPrintedPass printed = pass.PrintWorkSpace(PrinterRecord().DC, true, 1.0);
    EXPECT_FALSE(pass.UsedVectorPath());
    ASSERT_FALSE(printed.pages.empty());
    const std::vector<CPrintedStrip>& bands = printed.pages.front().strips;
    ASSERT_EQ(static_cast<int>(bands.size()), c.strips);
    const CPrintedStrip& last = bands.back();
    EXPECT_EQ(last.band.bottom, pageHeight);
    // The page's bottom row is printed: black, not the strip's white.
    const std::uint32_t bottom =
        last.pixels[static_cast<std::size_t>(last.Height() - 1) * last.Width() + last.Width() / 2];
    EXPECT_EQ(bottom & 0x00FFFFFFu, 0u);
  }
}


// What of an LED letter prints: its modules, the wires between them and
// its density label, each while its display switch is on and, when the
// layout has the part's LED layer, while that layer prints; nothing of a
// letter whose own layer does not print.
TEST_F(PrintJobTest, LedModulesWiresAndLabelsPrintByTheirSwitchesAndLayers) {
  constexpr int kDpi = 150;
  CGraphic* letter = Filled("L", 0.5f, 0.25f, 1.5f, RGB(255, 0, 0));
  // Three modules across the letter's middle, 0.45 apart (layout x 0.8,
  // 1.25 and 1.7 at y 1): the wires lie between x 0.95 and 1.1.
  AddPrintModules(letter, {0.3f, 0.75f, 1.2f}, 0.75f);
  ASSERT_TRUE(letter->IsLED());
  CLayerList* layers = GetGlobalLayerList(false);
  CLayer* own = layers->GetAt(0);
  const DWORD ownFlags = own->Flags;

  struct Case {
    const char* what;
    const char* unprinted;  // a layer without LF_PRINT
    std::int32_t* setting;  // a display switch turned off
    bool modules, wires, label;
  } cases[] = {
      {"every part", nullptr, nullptr, true, true, true},
      {"LED Modules not printed", "LED Modules", nullptr, false, true, true},
      {"LED Wires not printed", "LED Wires", nullptr, true, false, true},
      {"no modules shown", nullptr, &Globals.DrawLEDModulesOnDemand, false, true, true},
      {"no connecting wires", nullptr, &Globals.ShowConnectingWires, true, false, true},
      {"no density labels", nullptr, &Globals.ShowDensityAndLettersForAll, true, true, false},
      {"the letter's layer not printed", "own", nullptr, false, false, false},
  };
  const auto blue = [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80; };
  // The wires' grey on the red letter (not the white of a page without it).
  const auto grey = [](QRgb c) {
    return qGreen(c) > 60 && qRed(c) > 60 && !(qGreen(c) > 240 && qBlue(c) > 240);
  };
  const auto dark = [](QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedGlobal modules(Globals.DrawLEDModulesOnDemand, 1);
    ScopedGlobal wires(Globals.ShowConnectingWires, 1);
    ScopedGlobal labels(Globals.ShowDensityAndLettersForAll, 1);
    ScopedGlobal onPaper(Globals.IncludeWiresInMetaFiles, 1);
    std::optional<ScopedGlobal> off;
    if (c.setting) off.emplace(*c.setting, 0);
    for (const char* name : {"LED Modules", "LED Wires", "Power Supply Wires"}) {
      CLayer* layer = layers->FindLayer(name, true);
      // A new layer's flags, without LF_PRINT for the case's layer.
      constexpr DWORD kNewLayer = 0x2DF;
      layer->Flags = c.unprinted && std::strcmp(c.unprinted, name) == 0 ? kNewLayer & ~LF_PRINT
                                                                         : kNewLayer;
    }
    own->Flags = c.unprinted && std::strcmp(c.unprinted, "own") == 0 ? ownFlags & ~LF_PRINT
                                                                      : ownFlags;
    ASSERT_EQ(Print(), "");
    own->Flags = ownFlags;
    const QImage page = RenderPage(pdf, folder, 1, kDpi);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(CountIn(page, kDpi, 0.7f, 0.9f, 1.8f, 1.1f, blue) > 10, c.modules);
    EXPECT_EQ(CountIn(page, kDpi, 0.97f, 0.8f, 1.08f, 1.2f, grey) > 3, c.wires);
    EXPECT_EQ(CountIn(page, kDpi, 0.5f, 1.77f, 2.0f, 2.0f, dark) > 20, c.label);
  }
}

// A strip leaves out the graphics that cannot reach its rows: a page of
// ten strips with, each close to a strip's edge, graphics that draw past
// their outline (a plain square's anti-aliased edge, a wide mitred stroke,
// a feather, a soft shadow placed by its source, an LED letter's modules
// and density label, the members of a clipping group, a bitmap) prints
// the same bytes as with every graphic drawn in every strip.
TEST_F(PrintJobTest, StripsLeavingOutGraphicsBeyondTheirRowsPrintTheSameBytes) {
  ProgramRasterEngine raster;
  ScopedGlobal precalc(Globals.PreCalcMode, 1);
  ScopedGlobal strips(Globals.PrintStrips, 10);
  ScopedGlobal modules(Globals.DrawLEDModulesOnDemand, 1);
  ScopedGlobal wires(Globals.ShowConnectingWires, 1);
  ScopedGlobal labels(Globals.ShowDensityAndLettersForAll, 1);
  editor.m_PageWidth = 4;
  editor.m_PageHeight = 10;
  CurrentPrinterName() = kPrintToFilePrinter;
  PrinterRecord().OutputFile = (folder / "strips.pdf").string();
  PrintOptions().AutoOrientation = 0;
  ASSERT_NE(GetPrinterInfo(kPrintToFilePrinter), nullptr);
  Filled("corner", 0, 0, 0.01f, RGB(255, 255, 255));
  Filled("corner2", 3.99f, 9.99f, 0.01f, RGB(255, 255, 255));
  PrintJob().SetArea(editor, false);
  PrintOptions().ScaleType = kPrintFitToPage;
  ASSERT_TRUE(ComputePrintoutSize(PrintJob(), PrintOptions(), PrinterRecord()));
  const CPrinterInfo& printer = PrinterRecord();
  const FRECT world =
      PrintPageWorld(PrintJob(), PrintOptions(), printer.OffsetX, printer.OffsetY, 1, true);
  const int pageW = static_cast<int>(PrintJob().PrintableWidth);
  const int pageH = static_cast<int>(PrintJob().PrintableHeight);
  const double ppi = pageW / world.Width();
  const std::vector<RECT> bands = StripBands(pageW, pageH, 10);
  ASSERT_EQ(bands.size(), 10u);
  // The layout height of the top of strip k, and a pixel in layout units.
  const auto edge = [&](int k) { return static_cast<float>(world.top - bands[k].top / ppi); };
  const float pixel = static_cast<float>(1 / ppi);

  // Each one's outline ends just below strip k's top: what it draws beyond
  // it falls in strip k - 1.
  CGraphic* plain = Filled("plain", 0.2f, edge(1) - 0.5f - 0.3f * pixel, 0.5f, RGB(255, 0, 0));
  CGraphic* stroked = Filled("stroked", 1.2f, edge(2) - 0.5f - 2 * pixel, 0.5f, RGB(0, 128, 0));
  stroked->SetStroke(CColor6(nullptr, nullptr, RGB(0, 0, 255)), false, 0);
  stroked->SetStrokeWidth(0.08f, true, false);
  CGraphic* feathered = Filled("feathered", 2.2f, edge(3) - 0.5f - pixel, 0.5f, RGB(0, 0, 255));
  feathered->SetFeather(0.3f);
  CGraphic* source = Filled("shadowed", 0.2f, edge(4) - 0.6f - 2 * pixel, 0.5f, RGB(255, 0, 255));
  source->Flags3 |= PF3_SOFTSHADOW_SOURCE;
  source->SoftShadow.Options = 1;
  source->SoftShadow.HorzShift = 0.2f;
  source->SoftShadow.VertShift = 0.3f;
  source->SoftShadow.Opacity = 0.6f;
  source->SoftShadow.Softness = 0.75f;
  source->SoftShadow.Color.InitFromCOLORREF(RGB(0, 0, 0));
  CGraphic* letter = Filled("L", 1.2f, edge(5) - 1.0f - 2 * pixel, 1.0f, RGB(255, 0, 0));
  AddPrintModules(letter, {0.2f, 0.5f, 0.8f}, 0.95f);
  ASSERT_TRUE(letter->IsLED());
  // A clipping group: its clip path in strip 6, its member reaching into 5.
  CGraphic* clip = Filled("clip", 2.2f, edge(6) - 0.4f, 0.6f, RGB(0, 0, 0));
  CGraphic* member = Filled("member", 2.3f, edge(6) - 0.3f, 0.4f, RGB(0, 200, 200));
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(clip, group, false, false);
  CBaseGraphic::SetOwner(member, group, false, false);
  group->Rebuild(true);
  clip->SetClipPath(true);
  ASSERT_TRUE(CBaseGraphic::ClipsWithinGroup(clip));
  CGraphic* photo = AddSquare(editor, "photo", 0.2f, edge(7) - 0.5f - 0.5f * pixel, 0.5f);
  ASSERT_TRUE(GiveHalfClearMagentaPicture(photo));
  for (CGraphic* g : {plain, stroked, feathered, source, letter, clip, member, photo})
    g->FlagRegen(0, 0, 0, 0);

  const auto page = [&]() {
    CPrintPass pass(editor);
    const CPrintedPass printed = pass.PrintWorkSpace(PrinterRecord().DC, true, 1.0);
    EXPECT_FALSE(pass.UsedVectorPath());
    std::vector<std::uint32_t> pixels;
    if (!printed.pages.empty())
      for (const CPrintedStrip& strip : printed.pages.front().strips)
        pixels.insert(pixels.end(), strip.pixels,
                      strip.pixels + static_cast<std::size_t>(strip.Width()) * strip.Height());
    return pixels;
  };
  const std::vector<std::uint32_t> skipping = page();
  SetStripRowSkipForTest(false);
  const std::vector<std::uint32_t> every = page();
  SetStripRowSkipForTest(true);
  ASSERT_EQ(skipping.size(), static_cast<std::size_t>(pageW) * pageH);
  ASSERT_EQ(every.size(), skipping.size());
  std::size_t differing = 0, firstRow = 0;
  for (std::size_t i = 0; i < every.size(); ++i)
    if (every[i] != skipping[i] && differing++ == 0) firstRow = i / pageW;
  EXPECT_EQ(differing, 0u) << "first at row " << firstRow;
  // The page holds the drawing: the plain square's red, the letter's modules.
  EXPECT_NE(std::count(every.begin(), every.end(), 0xFFFF0000u) +
                std::count(every.begin(), every.end(), 0x00FF0000u),
            0);
}
