// Rendering graphics and layout rectangles into bitmaps through the layout
// editor: the pixel sizes, the margin, the limit of a surface, and the
// layout put back after a cancelled rendering.
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "core/logs/LogFile.h"
#include "exchange/GraphicsMetafile.h"
#include "exchange/PackedDib.h"
#include "geometry/vec.h"
#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/system/GlobalMemory.h"
#include "platform/system/ThreadId.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "raster/AGG2DrawingEngine.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/DrawingEngineSelection.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/ProgramRasterEngine.h"

namespace {

struct DibSize {
  int width;
  int height;
};

DibSize SizeOf(HGLOBAL dib) {
  BITMAPINFOHEADER header{};
  std::memcpy(&header, GlobalLock(dib), sizeof header);
  GlobalUnlock(dib);
  return DibSize{header.biWidth, header.biHeight < 0 ? -header.biHeight : header.biHeight};
}

// The colour (0x00RRGGBB) of pixel (x, y), row 0 at the top, of a packed
// DIB of 24 or 32 bits.
std::uint32_t DibPixel(HGLOBAL dib, int x, int y) {
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(dib));
  BITMAPINFOHEADER header{};
  std::memcpy(&header, bytes, sizeof header);
  const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  const int row = header.biHeight < 0 ? y : height - 1 - y;
  const std::size_t stride = ((static_cast<std::size_t>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
  // The pixels follow the header (whose size field says 44 for a surface's
  // copy, which keeps one colour entry).
  const std::uint8_t* p = bytes + header.biSize + stride * row + x * (header.biBitCount / 8);
  const std::uint32_t value = p[0] | (p[1] << 8) | (p[2] << 16);
  GlobalUnlock(dib);
  return value;
}

// The pixels of the DIB that are not white.
int InkedPixels(HGLOBAL dib) {
  const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(dib));
  BITMAPINFOHEADER header{};
  std::memcpy(&header, bytes, sizeof header);
  const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  const int step = header.biBitCount / 8;
  const std::size_t stride = ((static_cast<std::size_t>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
  int inked = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = bytes + header.biSize + stride * y;
    for (int x = 0; x < header.biWidth; ++x) {
      const std::uint8_t* p = row + x * step;
      if (p[0] != 0xFF || p[1] != 0xFF || p[2] != 0xFF) ++inked;
    }
  }
  GlobalUnlock(dib);
  return inked;
}

}  // namespace

class RenderToDIBTest : public BareLayoutEditorTest {
 protected:
  // A filled rectangle of width x height inches at (1, 1).
  CGraphic* Rect(const char* name, float width, float height) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &editor, false);
    g->SetName(name);
    g->AddRectLoop(0, height, width, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(1, 1);
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    return g;
  }
};

namespace {

TEST_F(RenderToDIBTest, PixelSizesFromResolutionHeightAndMargin) {
  CGraphic* g = Rect("Wide", 2, 1);
  FRECT bounds;
  g->CalcTrueBounds(bounds, 1, 1, 0, 0);
  ASSERT_NEAR(bounds.Width(), 2 * bounds.Height(), 1e-4);

  struct Case {
    int resolution;
    int pixelHeight;
    float margin;
    int width;
    int height;
  };
  // A margin of 0.1 of the 1-inch height on each side: 2.2 x 1.2 inches.
  for (const Case& c : {Case{0, 200, 0, 400, 200}, Case{100, 0, 0.1f, 220, 120},
                        Case{50, 0, 0, 100, 50}}) {
    int width = 0;
    int height = 0;
    HGLOBAL dib = g->RenderToDIB(c.resolution, c.pixelHeight, 0, &width, &height, false,
                                 c.margin, 0);
    ASSERT_NE(dib, nullptr) << c.resolution;
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    const DibSize size = SizeOf(dib);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    GlobalFree(dib);
  }
  EXPECT_FALSE(g_bRenderingForOutput);
  EXPECT_FALSE(g_bRenderingBitmap);
}

TEST_F(RenderToDIBTest, TooLargeABitmapIsAnErrorNotACrash) {
  CGraphic* g = Square("Big", 0, 0, 10);
  ASSERT_TRUE(g->CanRenderDirect());
  // The raster route, then the metafile route.
  for (const bool forceRaster : {true, false}) {
    SCOPED_TRACE(forceRaster ? "raster" : "metafile");
    const std::size_t before = Boxes().size();
    int width = 0;
    int height = 0;
    EXPECT_EQ(g->RenderToDIB(100000, 0, 0, &width, &height, forceRaster, 0, 0), nullptr);
    ASSERT_EQ(Boxes().size(), before + 1);
    EXPECT_NE(Boxes().back().find("Out of memory rendering DIB bitmap"), std::string::npos);
  }
}

TEST_F(RenderToDIBTest, RendersOnlyTheGraphicAndPutsTheSelectionBack) {
  CGraphic* a = Square("A", 0, 0, 1);
  CGraphic* b = Square("B", 0.5f, 0, 1);
  editor.SwapCurrentObject(b);
  int width = 0;
  HGLOBAL dib = a->RenderToDIB(40, 0, 0, &width, nullptr, true, 0.05f, 0);
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(width, 44);  // 1.1 inches at 40 pixels
  EXPECT_GT(InkedPixels(dib), 0);
  GlobalFree(dib);
  EXPECT_EQ(editor.GetCurrentObject(), b);
  editor.SwapCurrentObject(nullptr);
}

TEST_F(RenderToDIBTest, CancelledRenderingPutsTheLayoutBack) {
  CGraphic* a = Square("A", 0, 0, 1);
  Square("B", 2, 0, 1);
  editor.SwapCurrentObject(a);
  const FRECT world = editor.m_World;
  HDC dc = editor.m_hDC;
  const ImageBitmap before = editor.PaintToBitmap(80, false, nullptr);
  PostThreadMessage(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
  int width = 0;
  HGLOBAL dib = a->RenderToDIB(20, 0, 0, &width, nullptr, true, 0, 0);
  // The drawing stopped at the Esc.
  {
    CLogFile probe("draw-for-export.log");
    std::ifstream in(probe.GetPath());
    std::string line, last;
    while (std::getline(in, line))
      if (!line.empty()) last = line;
    EXPECT_EQ(last, "User cancel");
  }
  // The partial picture comes back; the editor is as it was.
  ASSERT_NE(dib, nullptr);
  GlobalFree(dib);
  EXPECT_EQ(editor.GetCurrentObject(), a);
  EXPECT_EQ(editor.m_hDC, dc);
  EXPECT_EQ(editor.m_World.left, world.left);
  EXPECT_EQ(editor.m_World.right, world.right);
  EXPECT_FALSE(g_bRenderingForOutput);
  EXPECT_FALSE(g_bRenderingBitmap);
  // The layout paints as before, pixel for pixel.
  const ImageBitmap after = editor.PaintToBitmap(80, false, nullptr);
  ASSERT_TRUE(before.IsAllocated());
  ASSERT_EQ(after.Width(), before.Width());
  ASSERT_EQ(after.Height(), before.Height());
  int differing = 0;
  for (int y = 0; y < before.Height(); ++y)
    for (int x = 0; x < before.Width(); ++x)
      if (after.GetPixel(x, y) != before.GetPixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
  editor.SwapCurrentObject(nullptr);
}

}  // namespace

namespace {

// A rendering larger than one band of the raster engine is drawn whole:
// every pixel of a filled rectangle rendered without margin is inked.
TEST_F(RenderToDIBTest, RasterEngineDrawsLargeRenderingsInBandsWithoutGaps) {
  ProgramRasterEngine raster;
  CGraphic* g = Rect("Large", 10, 6);
  // 10.6 x 6.6 inches at 300 pixels: 3180 x 1980, over one band.
  int width = 0;
  int height = 0;
  HGLOBAL dib = g->RenderToDIB(300, 0, 0, &width, &height, true, 0.05f, 0);
  ASSERT_NE(dib, nullptr);
  ASSERT_EQ(width, 3180);
  ASSERT_EQ(height, 1980);
  const double inside = 3000.0 * 1800.0;
  EXPECT_NEAR(InkedPixels(dib) / inside, 1.0, 0.01);
  GlobalFree(dib);
}

}  // namespace

namespace {

int ChannelDifference(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16})
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                     static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

class MetafileRouteTest : public RenderToDIBTest {
 protected:
  // A filled "L", 1 x 1.5 inches, in dark red.
  CGraphic* Letter() {
    CGraphic* g = Rect("L", 1, 1.5f);
    g->ClearVectors();
    const std::vector<FPOINT> points{{0, 0}, {1, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.5f},
                                     {0, 1.5f}};
    g->AddVector(VEC(VT_START, points[0].x, points[0].y), false, false, true);
    for (std::size_t i = 1; i < points.size(); ++i)
      g->AddVector(VEC(VT_LINE, points[i].x, points[i].y), false, false, true);
    g->AddVector(VEC(VT_LINE | VT_END, points[0].x, points[0].y), false, false, true);
    g->CalcBoundsFromVectors();
    g->FillColor.SetRGB(RGB(160, 20, 20));
    g->Type |= EO_REGEN;
    return g;
  }
  std::string Run(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
      status = pclose(pipe);
    }
    return out;
  }
  int status = -1;
};

TEST_F(MetafileRouteTest, MetafileAndRasterRoutesGiveTheSamePixels) {
  CGraphic* g = Letter();
  ASSERT_TRUE(g->CanRenderDirect());
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  HGLOBAL viaMetafile = g->RenderToDIB(40, 0, 0, &w1, &h1, false, 0, 1);
  HGLOBAL raster = g->RenderToDIB(40, 0, 0, &w2, &h2, true, 0, 1);
  ASSERT_NE(viaMetafile, nullptr);
  ASSERT_NE(raster, nullptr);
  ASSERT_EQ(w1, w2);
  ASSERT_EQ(h1, h2);
  BITMAPINFOHEADER header{};
  std::memcpy(&header, GlobalLock(viaMetafile), sizeof header);
  GlobalUnlock(viaMetafile);
  EXPECT_EQ(header.biBitCount, 24);
  EXPECT_NEAR(header.biXPelsPerMeter, 40 / 0.0254, 2);
  int worst = 0;
  int inked = 0;
  for (int y = 0; y < h1; ++y)
    for (int x = 0; x < w1; ++x) {
      worst = std::max(worst, ChannelDifference(DibPixel(viaMetafile, x, y), DibPixel(raster, x, y)));
      if (DibPixel(viaMetafile, x, y) != 0xFFFFFF) ++inked;
    }
  EXPECT_LE(worst, 2);
  EXPECT_GT(inked, w1 * h1 / 3);
  GlobalFree(viaMetafile);
  GlobalFree(raster);
}

// The metafile is an EMF file that another program converts, and its
// picture matches the raster rendering.
TEST_F(MetafileRouteTest, PeerConvertsTheLettersMetafile) {
  if (Run("command -v emf2svg-conv").empty() || Run("command -v rsvg-convert").empty())
    GTEST_SKIP() << "emf2svg-conv or rsvg-convert missing (scripts/install-deps.sh)";
  CGraphic* g = Letter();
  RECT device{};
  HENHMETAFILE metafile = RenderGraphicsToEMF(&editor, g, nullptr, &device, 40, 0, 0);
  ASSERT_NE(metafile, nullptr);
  EXPECT_EQ(device.right, 40);
  EXPECT_EQ(device.bottom, 60);
  const std::vector<std::uint8_t>& bytes = *GetEnhMetaFileBytes(metafile);
  const std::string emf = Path("letter.emf");
  const std::string svg = Path("letter.svg");
  const std::string png = Path("letter.png");
  {
    std::ofstream out(emf, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  DeleteEnhMetaFile(metafile);
  const std::string converted = Run("emf2svg-conv -i '" + emf + "' -o '" + svg + "'");
  ASSERT_EQ(status, 0) << converted;
  // The SVG's size is the metafile's inclusive bounds: one pixel less.
  Run("rsvg-convert -b white -o '" + png + "' '" + svg + "'");
  ASSERT_EQ(status, 0);
  QImage picture(QString::fromStdString(png));
  ASSERT_FALSE(picture.isNull());
  HGLOBAL raster = g->RenderToDIB(40, 0, 0, nullptr, nullptr, true, 0, 0);
  ASSERT_NE(raster, nullptr);
  // Anti-aliased edges apart, the two agree: count the pixels that differ
  // by more than a quarter of the range.
  EXPECT_GE(picture.width(), 39);
  EXPECT_GE(picture.height(), 59);
  int differing = 0;
  for (int y = 0; y < std::min(60, picture.height()); ++y)
    for (int x = 0; x < std::min(40, picture.width()); ++x)
      if (ChannelDifference(picture.pixel(x, y) & 0xFFFFFF, DibPixel(raster, x, y)) > 64)
        ++differing;
  EXPECT_LE(differing, 40 * 60 / 50);
  GlobalFree(raster);
}

}  // namespace
