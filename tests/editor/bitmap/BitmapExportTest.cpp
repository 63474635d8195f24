// The layout exported as image files: each row of the export table written
// and read back at its size and depth (TIFF files checked by tiffinfo, PNG
// files by pngfix, PCX, Targa and Photoshop files read by Pillow), strips that render a feathered,
// soft-shadowed letter across their borders as one strip does, a cancel that leaves no file, the
// old file kept by a failed save, and sizes refused before anything is made.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "editor/LayoutEditor.h"
#include "editor/bitmap/RenderRectArgs.h"
#include "exchange/bitmap/BitmapExportFormats.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "tests/platform/windows/WindowTestSupport.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ProgramRasterEngine.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const std::string& SampleLm() {
  static const std::string path = FixturesFolder() + "/../../data/layouts/Sample.lm";
  return path;
}

// The output of a command line, and its exit status.
int RunTool(const std::string& command, std::string* output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return -1;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe))
    if (output) *output += buffer;
  return pclose(pipe);
}

// Files of the folder other than the named ones: temporary files left.
std::vector<std::string> OtherFiles(const fs::path& folder, const std::vector<std::string>& keep) {
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    bool kept = false;
    for (const std::string& k : keep) kept = kept || k == name;
    if (!kept) others.push_back(name);
  }
  return others;
}

class BitmapExportTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HostedLayoutViewTest::SetUp());
    ASSERT_EQ(Editor().OpenFile(SampleLm().c_str(), 0), 1);
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    SetRenderStripObserverForTest(nullptr);
    HostedLayoutViewTest::TearDown();
  }
  CGraphic* Named(const char* name) {
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (std::string(g->Name) == name) return g;
    return nullptr;
  }
  // The page of the sample at the resolution.
  int PageWidthAt(float dpi) { return static_cast<int>(dpi * Editor().GetPageWidth()); }
  int PageHeightAt(float dpi) { return static_cast<int>(dpi * Editor().GetPageHeight()); }
  // The rendering of the page into a surface width pixels wide in strips.
  void RenderPage(CDIBRenderSurface& out, int width, int strips) {
    RENDERRECTARGS args;
    args.target = &out;
    args.width = width;
    args.height = static_cast<int>(width * Editor().GetPageHeight() / Editor().GetPageWidth());
    args.strips = strips;
    Editor().RenderRect(args);
  }
};

}  // namespace

TEST_F(BitmapExportTest, EachFormatRowWritesItsFileAtItsSizeAndDepth) {
  constexpr float kDpi = 15;
  struct Case {
    int code;
    int bitsPerPixel;  // asked
    int stored;        // 0: the row cannot be written
  } cases[] = {
      {87, 32, 32}, {17, 24, 24}, {3, 8, 8},     {2, 24, 8},   {1, 24, 24},  {1, 8, 8},
      {6, 24, 24},  {4, 24, 24},  {262, 32, 24}, {10, 32, 24}, {76, 24, 24}, {76, 1, 1},
      {75, 32, 32}, {54, 8, 0},   {26, 1, 0},    {75, 24, 24},
  };
  const int width = PageWidthAt(kDpi), height = PageHeightAt(kDpi);
  for (const Case& c : cases) {
    const EXPORTFORMAT* row = FindExportFormat(c.code);
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(std::string(ExportFormatName(*row)) + " at " + std::to_string(c.bitsPerPixel));
    const fs::path path = root_ / (std::to_string(c.code) + "-" + std::to_string(c.bitsPerPixel) +
                                   std::string(row->pattern + 1));
    MessageBoxScript::Clear();
    const bool written = Editor().ExportToBitmapFile(path.string().c_str(), kDpi, c.bitsPerPixel,
                                                     c.code, 13, 0, nullptr, 0);
    if (c.stored == 0) {
      EXPECT_FALSE(written);
      EXPECT_FALSE(fs::exists(path));
      ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
      EXPECT_NE(MessageBoxScript::Shown()[0].text.find("cannot write"), std::string::npos);
      continue;
    }
    ASSERT_TRUE(written);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    // Files Qt does not read are opened by Pillow, which names the mode it
    // found and hands the picture on as PNG.
    fs::path readable = path;
    const std::string pattern = row->pattern;
    if (pattern == "*.pcx" || pattern == "*.tga" || pattern == "*.psd") {
      readable = path.string() + ".png";
      std::string report;
      ASSERT_EQ(RunTool("/usr/bin/python3 -c 'import sys; from PIL import Image; "
                        "im = Image.open(sys.argv[1]); "
                        "print(im.format, im.mode, im.info.get(\"compression\", \"-\")); "
                        "im.convert(\"RGB\").save(sys.argv[2])' '" +
                            path.string() + "' '" + readable.string() + "'",
                        &report),
                0)
          << report;
      const char* format = pattern == "*.pcx" ? "PCX" : pattern == "*.tga" ? "TGA" : "PSD";
      const char* mode = c.stored == 24 ? " RGB" : c.stored == 8 ? " P" : " 1";
      const char* compression = c.code == kExportTargaRle ? " tga_rle" : " -";
      EXPECT_EQ(report, std::string(format) + mode + compression + "\n");
    }
    QImageReader reader(QString::fromStdString(readable.string()));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.width(), width);
    EXPECT_EQ(image.height(), height);
    if (c.stored == 32) {
      EXPECT_TRUE(image.hasAlphaChannel());
    } else if (c.stored == 24) {
      EXPECT_FALSE(image.hasAlphaChannel());
    } else if (c.stored == 1) {
      // Black and white, both present: the letters and the page.
      std::set<QRgb> colours;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) | 0xFF000000u);
      EXPECT_EQ(colours, (std::set<QRgb>{0xFF000000u, 0xFFFFFFFFu}));
      continue;
    } else {
      // At most the 256 colours of a colour map.
      std::set<QRgb> colours;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
      EXPECT_LE(colours.size(), 256u);
      EXPECT_GT(colours.size(), 2u);
    }
    // The sample's red letters are in the picture.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        red += qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90;
      }
    EXPECT_GT(red, width * height / 50);
    std::string report;
    if (std::string(row->pattern) == "*.tif") {
      ASSERT_EQ(RunTool("tiffinfo '" + path.string() + "'", &report), 0) << report;
      EXPECT_NE(report.find("Bits/Sample: 8"), std::string::npos);
      const char* samples = c.stored == 32   ? "Samples/Pixel: 4"
                            : c.stored == 24 ? "Samples/Pixel: 3"
                                             : "Samples/Pixel: 1";
      EXPECT_NE(report.find(samples), std::string::npos) << report;
      const char* compression = c.code == 17 ? "LZW" : c.code == 87 ? "PackBits" : "None";
      EXPECT_NE(report.find(compression), std::string::npos) << report;
    }
    if (c.code == kExportPng) {
      EXPECT_EQ(RunTool("pngfix '" + path.string() + "'", &report), 0) << report;
    }
  }
  EXPECT_TRUE(OtherFiles(root_, {"75-32.png",    "75-24.png",      "87-32.tif",     "17-24.tif",
                                 "3-8.tif",      "2-24.gif",       "6-24.bmp",      "10-32.jpg",
                                 "1-24.pcx",     "1-8.pcx",        "4-24.tga",      "262-32.tga",
                                 "76-24.psd",    "76-1.psd",       "1-24.pcx.png",  "1-8.pcx.png",
                                 "4-24.tga.png", "262-32.tga.png", "76-24.psd.png", "76-1.psd.png"})
                  .empty());
}

TEST_F(BitmapExportTest, SevenStripsRenderAFeatheredSoftShadowedLetterAsOneStripDoes) {
  ProgramRasterEngine raster;
  CGraphic* l = Named("L");
  ASSERT_NE(l, nullptr);
  ASSERT_NE(l->Blender, nullptr);
  l->SetFeather(0.3f);
  l->Flags3 |= PF3_SOFTSHADOW_SOURCE;
  l->SoftShadow.Options = 1;
  l->SoftShadow.HorzShift = 0.5f;
  l->SoftShadow.VertShift = -0.5f;
  l->SoftShadow.Opacity = 0.6f;
  l->SoftShadow.Softness = 0.75f;
  l->SoftShadow.Color.InitFromCOLORREF(RGB(0, 0, 0));
  l->FlagRegen(0, 0, 0, 0);
  CDIBRenderSurface one, seven;
  ASSERT_NO_THROW(RenderPage(one, 700, 1));
  ASSERT_NO_THROW(RenderPage(seven, 700, 7));
  EXPECT_GT(Editor().GetMaxFeatherInset(), 2);
  ASSERT_EQ(one.GetWidth(), seven.GetWidth());
  ASSERT_EQ(one.GetHeight(), seven.GetHeight());
  int differing = 0, grey = 0, largest = 0;
  for (int y = 0; y < one.GetHeight(); ++y)
    for (int x = 0; x < one.GetWidth(); ++x) {
      const DWORD a = one.GetScanLine(y)[x], b = seven.GetScanLine(y)[x];
      differing += a != b;
      for (int shift = 0; shift < 32; shift += 8)
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
      // Feathered and shadowed pixels: neither white nor the letter's red.
      const int r = (a >> 16) & 0xFF, g = (a >> 8) & 0xFF;
      grey += r > 20 && r < 235 && g > 20 && g < 235;
    }
  // Identical but for anti-aliased edges that cross a strip's top: the
  // rasterizer truncates sub-pixel coordinates toward zero, so a point
  // above a strip lands up to 1/256 pixel apart from where it lands in one
  // strip, a level or two of coverage.
  EXPECT_LE(largest, 2);
  EXPECT_LT(differing, one.GetWidth() * one.GetHeight() / 2000);
  EXPECT_GT(grey, 100);
}

TEST_F(BitmapExportTest, StripCountsAreClampedAndTheLastStripTakesTheRest) {
  struct Case {
    int asked, made;
  } cases[] = {{0, 1}, {3, 3}, {80, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    int made = 0;
    SetRenderStripObserverForTest([&](int, int strips) { made = strips; });
    RENDERRECTARGS args;
    int lastRow = -1;
    args.width = 20;
    args.height = 1000;
    args.strips = c.asked;
    args.rowSink = [&](int y, const std::uint32_t*) {
      EXPECT_EQ(y, lastRow + 1);
      lastRow = y;
    };
    ASSERT_NO_THROW(Editor().RenderRect(args));
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(lastRow, 999);
  }
  SetRenderStripObserverForTest(nullptr);
  // An empty world or size is refused with its text.
  FRECT empty;
  empty.InitLBRT(0, 0, 0, 0);
  RENDERRECTARGS args;
  args.width = 10;
  args.height = 10;
  args.world = &empty;
  try {
    Editor().RenderRect(args);
    ADD_FAILURE() << "no throw";
  } catch (const std::string& text) {
    EXPECT_EQ(text, "Invalid World: 0.000000 x 0.000000");
  }
}

// The page's background colour fills what the layout leaves free, unless
// the rendering is for print, ignores the background or keeps its
// transparency.
TEST_F(BitmapExportTest, ThePageBackgroundFillsTheFreeAreaUnlessTheFlagsSayOtherwise) {
  Editor().GetLayoutPage().Background.InitFromCOLORREF(RGB(10, 120, 200));
  struct Case {
    DWORD flags;
    DWORD options;
    DWORD corner;
  } cases[] = {{0, 0, 0xFF0A78C8u},
               {DE_IGNOREBACKCOLOR, 0, 0xFFFFFFFFu},
               {DE_FORPRINT, 0, 0xFFFFFFFFu},
               {DE_TRANS, kRenderKeepTransparency, 0x00FFFFFFu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    CDIBRenderSurface out;
    RENDERRECTARGS args;
    args.target = &out;
    args.width = 300;
    args.height = static_cast<int>(300 * Editor().GetPageHeight() / Editor().GetPageWidth());
    args.drawFlags = c.flags;
    args.options = c.options;
    args.strips = 3;
    ASSERT_NO_THROW(Editor().RenderRect(args));
    for (int y : {0, args.height / 2, args.height - 1}) EXPECT_EQ(out.GetScanLine(y)[0], c.corner);
  }
  // A strip's own white start never comes back for the next rendering.
  Editor().GetLayoutPage().Background = CColor6();
  CDIBRenderSurface plain;
  RenderPage(plain, 300, 2);
  EXPECT_EQ(plain.GetScanLine(0)[0], 0xFFFFFFFFu);
}

// The grid is a help on the screen, as the guides are: a picture of the
// page (an export, a print strip, the print preview) is the same with the
// grid shown as without it.
TEST_F(BitmapExportTest, TheShownGridStaysOutOfThePicture) {
  CDIBRenderSurface plain;
  RenderPage(plain, 400, 1);
  Editor().GetGrid() = CGrid{1, 1, kGridShown};
  CDIBRenderSurface gridded;
  RenderPage(gridded, 400, 1);
  ASSERT_EQ(plain.GetHeight(), gridded.GetHeight());
  int differing = 0;
  for (int y = 0; y < plain.GetHeight(); ++y)
    for (int x = 0; x < 400; ++x) differing += plain.GetScanLine(y)[x] != gridded.GetScanLine(y)[x];
  EXPECT_EQ(differing, 0) << "grid points in the picture";
}

TEST_F(BitmapExportTest, ACancelOrAFailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  const fs::path path = root_ / "proof.png";
  {
    std::ofstream old(path, std::ios::binary);
    old << "old picture";
  }
  // Esc pressed once the second strip is out.
  SetRenderStripObserverForTest([&](int strip, int) {
    if (strip == 1) PostMessage(Editor().GetWorkWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
  });
  const CGraphic* selected = Editor().GetCurPart();
  EXPECT_FALSE(
      Editor().ExportToBitmapFile(path.string().c_str(), 30, 24, kExportPng, 0, 0, nullptr, 0));
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Cancelled by user.");
  EXPECT_EQ(Editor().GetCurPart(), selected);
  std::string content;
  std::ifstream(path, std::ios::binary) >> content;
  EXPECT_EQ(content, "old");  // the first word of "old picture"
  EXPECT_TRUE(OtherFiles(root_, {"proof.png"}).empty());
  SetRenderStripObserverForTest(nullptr);

  // A file the encoder cannot place: a folder of that name.
  MessageBoxScript::Clear();
  fs::create_directories(root_ / "taken.png");
  EXPECT_FALSE(Editor().ExportToBitmapFile((root_ / "taken.png").string().c_str(), 10, 24,
                                           kExportPng, 0, 0, nullptr, 0));
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_TRUE(fs::is_directory(root_ / "taken.png"));
  EXPECT_TRUE(OtherFiles(root_, {"proof.png", "taken.png"}).empty());
}

TEST_F(BitmapExportTest, SizesBeyondABitmapAreRefusedBeforeAnythingIsMade) {
  const fs::path path = root_ / "huge.png";
  const double before = CDIBRenderSurface::GetAccountedMegabytes();
  for (const float resolution : {100000.0f, -2000000.0f, 0.0f}) {
    SCOPED_TRACE(resolution);
    MessageBoxScript::Clear();
    EXPECT_FALSE(Editor().ExportToBitmapFile(path.string().c_str(), resolution, 24, kExportPng, 0,
                                             0, nullptr, 0));
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find("cannot be made"), std::string::npos);
    EXPECT_FALSE(fs::exists(path));
  }
  EXPECT_EQ(CDIBRenderSurface::GetAccountedMegabytes(), before);
}

TEST_F(BitmapExportTest, ANegativeResolutionGivesThePixelWidth) {
  FRECT area;
  area.InitLBRT(0, 0, 40, 10);
  const fs::path path = root_ / "wide.png";
  ASSERT_TRUE(
      Editor().ExportToBitmapFile(path.string().c_str(), -800, 24, kExportPng, 95, 0, &area, 0));
  QImageReader reader(QString::fromStdString(path.string()));
  EXPECT_EQ(reader.size(), QSize(800, 200));
  const QImage image = reader.read();
  // 20 dots per inch, in dots per metre.
  EXPECT_NEAR(image.dotsPerMeterX(), 20 / 0.0254, 1);
}

// A rendering with a progress window runs the editor's paint progress over
// the bar: its earlier stages go, the preparation and the drawing are
// stepped in full, the rows are left to the caller.
TEST_F(BitmapExportTest, AProgressWindowGetsTheRenderingsOwnThreeStages) {
  HWND bar = CreateWindowEx(0, RecorderClass(), "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr);
  ASSERT_NE(bar, nullptr);
  CPaintProgress& progress = Editor().GetPaintProgress();
  progress.AddStages(5, 1.0f, 2);  // left by some earlier work
  const int drawSteps = Editor().GetLayerList().GetCount() * Editor().GetGraphicCount();
  ASSERT_GT(drawSteps, 0);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    RecordedMessages().clear();
    CDIBRenderSurface out;
    RENDERRECTARGS args;
    args.target = &out;
    args.width = 40;
    args.height = 30;
    args.strips = 3;
    args.progressWindow = bar;
    Editor().RenderRect(args);
    EXPECT_EQ(progress.GetBarWindow(), bar);
    const std::vector<CPaintProgress::Stage>& stages = progress.GetStages();
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0].steps, 3);
    EXPECT_EQ(stages[1].steps, drawSteps * 3);
    EXPECT_EQ(stages[2].steps, 30);
    EXPECT_EQ(stages[0].done, 3);
    EXPECT_EQ(stages[1].done, drawSteps * 3);
    EXPECT_EQ(stages[2].done, 0);
    const std::vector<Recorded> ranges = Only({PBM_SETRANGE});
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].lParam, MAKELPARAM(0, 1000));
    std::vector<WPARAM> positions;
    for (const Recorded& r : Only({PBM_SETPOS})) positions.push_back(r.wParam);
    ASSERT_FALSE(positions.empty());
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // Two of the weights 0.1, 0.7 and 0.2 done: 800 of the 1000 (less the
    // floats' rounding).
    EXPECT_EQ(static_cast<int>(positions.back()), progress.GetPosition());
    EXPECT_NEAR(static_cast<double>(positions.back()), 800.0, 1.0);
  }
  // Without a window the record is left as it is.
  progress.ClearStages();
  CDIBRenderSurface plain;
  RenderPage(plain, 40, 1);
  EXPECT_TRUE(progress.GetStages().empty());
  DestroyWindow(bar);
}
