// Rendering graphics and layout rectangles into bitmaps through the layout
// editor: the pixel sizes, the margin, the limit of a surface, and the
// layout put back after a cancelled rendering.
#include <cstring>

#include "tests/editor/BareLayoutEditor.h"
#include "graphics/host/RenderImage.h"
#include "platform/system/GlobalMemory.h"
#include "platform/system/ThreadId.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "raster/AGG2DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "render/DIBRenderSurface.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"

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

// Keeps the surface's size and counts its non-white pixels.
class CountingImage : public CRenderImage {
 public:
  void TakeSurface(CDIBRenderSurface& surface) override {
    width = surface.GetWidth();
    height = surface.GetHeight();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if ((*surface.GetPixelPtr(x, y) & 0x00FFFFFF) != 0x00FFFFFF) ++inked;
  }
  HBITMAP GetBitmapHandle() override { return reinterpret_cast<HBITMAP>(this); }
  int width = 0;
  int height = 0;
  int inked = 0;
};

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
  int width = 0;
  int height = 0;
  EXPECT_EQ(g->RenderToDIB(100000, 0, 0, &width, &height, true, 0, 0), nullptr);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].find("Out of memory rendering DIB bitmap"), std::string::npos);
}

TEST_F(RenderToDIBTest, RendersOnlyTheGraphicAndPutsTheSelectionBack) {
  CGraphic* a = Square("A", 0, 0, 1);
  CGraphic* b = Square("B", 0.5f, 0, 1);
  editor.SwapCurrentObject(b);
  CountingImage image;
  EXPECT_NE(a->RenderToImage(image, 40, 0, 0, nullptr, nullptr), nullptr);
  EXPECT_EQ(image.width, 44);  // 1.1 inches at 40 pixels
  EXPECT_GT(image.inked, 0);
  EXPECT_EQ(editor.GetCurrentObject(), b);

  CountingImage whole;
  FRECT area;
  area.InitLBRT(0, 0, 2, 1);
  EXPECT_NE(editor.RenderRectToImage(whole, 20, 0, 0, nullptr, nullptr, &area), nullptr);
  EXPECT_EQ(whole.width, 44);  // 2.2 inches at 20 pixels
  EXPECT_GE(whole.inked, image.inked / 4);
  editor.SwapCurrentObject(nullptr);
}

TEST_F(RenderToDIBTest, CancelledRenderingPutsTheLayoutBack) {
  CGraphic* a = Square("A", 0, 0, 1);
  Square("B", 2, 0, 1);
  editor.SwapCurrentObject(a);
  const FRECT world = editor.m_World;
  HDC dc = editor.m_hDC;
  PostThreadMessage(GetCurrentThreadId(), WM_KEYDOWN, VK_ESCAPE, 0);
  int width = 0;
  HGLOBAL dib = a->RenderToDIB(20, 0, 0, &width, nullptr, true, 0, 0);
  // The partial picture comes back; the editor is as it was.
  ASSERT_NE(dib, nullptr);
  GlobalFree(dib);
  EXPECT_EQ(editor.GetCurrentObject(), a);
  EXPECT_EQ(editor.m_hDC, dc);
  EXPECT_EQ(editor.m_World.left, world.left);
  EXPECT_EQ(editor.m_World.right, world.right);
  EXPECT_FALSE(g_bRenderingForOutput);
  EXPECT_FALSE(g_bRenderingBitmap);
  editor.SwapCurrentObject(nullptr);
}

}  // namespace

namespace {

// The raster engine as the program registers and chooses it, for a scope.
class ProgramRasterEngine {
 public:
  ProgramRasterEngine() : mode_(Globals.DrawingMode) {
    SetRasterDrawingEngines(nullptr, &TheFirstAGG2DrawingEngine(), &TheSecondAGG2DrawingEngine());
    SelectDrawingEngine(kRasterDrawingMode, true);
  }
  ~ProgramRasterEngine() {
    SetRasterDrawingEngines(nullptr, nullptr, nullptr);
    SelectDrawingEngine(mode_, true);
  }

 private:
  int mode_;
};

// A rendering larger than one band of the raster engine is drawn whole:
// every pixel of a filled rectangle rendered without margin is inked.
TEST_F(RenderToDIBTest, RasterEngineDrawsLargeRenderingsInBandsWithoutGaps) {
  ProgramRasterEngine raster;
  CGraphic* g = Rect("Large", 10, 6);
  CountingImage image;
  // 11 x 6.6 inches at 300 pixels: 3300 x 1980, over one band.
  ASSERT_NE(g->RenderToImage(image, 300, 0, 0, nullptr, nullptr), nullptr);
  ASSERT_EQ(image.width, 3300);
  ASSERT_EQ(image.height, 1980);
  const double inside = 3000.0 * 1800.0;
  EXPECT_NEAR(image.inked / inside, 1.0, 0.01);
}

}  // namespace
