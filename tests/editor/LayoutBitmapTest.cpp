// The layout painted into a bitmap: the sample layout's letters in the
// picture, the asked side for wide and tall areas, the selection alone on
// white, the Notes layer kept out of side files, the editor and raster
// engine state given back, and a saved XML layout whose thumbnail the
// open dialog's preview reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/BlenderCache.h"
#include "core/files/FileHelpers.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "document/LayoutIO.h"
#include "document/LayoutSnapshot.h"
#include "editor/LayoutDisplay.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowPosition.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/AGGEngine2.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawingEngineSelection.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const std::string& SampleLm() {
  static const std::string path = FixturesFolder() + "/../../data/layouts/Sample.lm";
  return path;
}

// Whether the pixel is clearly not white (ink of a graphic).
bool IsInk(unsigned argb) {
  const unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r < 200 || g < 200 || b < 200;
}

// The letters' red.
bool IsRed(unsigned argb) {
  const unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  return r > 180 && g < 90 && b < 90;
}

// The program's raster engines, registered as the application does, and
// the drawing mode put back afterwards.
class RasterEngines {
 public:
  RasterEngines() : mode_(Globals.DrawingMode) {
    SetRasterDrawingEngines(nullptr, &TheFirstAGG2DrawingEngine(), &TheSecondAGG2DrawingEngine());
  }
  ~RasterEngines() {
    SelectDrawingEngine(mode_, true);
    SetRasterDrawingEngines(nullptr, nullptr, nullptr);
    SelectDrawingEngine(mode_, true);
  }
  RasterEngines(const RasterEngines&) = delete;
  RasterEngines& operator=(const RasterEngines&) = delete;

 private:
  int mode_;
};

class LayoutBitmapTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HostedLayoutViewTest::SetUp());
    ASSERT_EQ(Editor().OpenFile(SampleLm().c_str(), 0), 1);
    ASSERT_GT(Editor().GetGraphicCount(), 0);
  }
  CGraphic* Named(const char* name) {
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (std::string(g->Name) == name) return g;
    return nullptr;
  }
  // The share of ink pixels inside the graphic's bounds, shrunk by a
  // tenth of an inch so that neighbours' edges stay out, in a picture of
  // the whole layout (the graphics' extent with its 1% margin).
  double InkShare(const ImageBitmap& picture, CGraphic* graphic, bool (*isInk)(unsigned) = IsInk) {
    const FRECT area = Editor().GetGraphicsExtent(false, 0.01f);
    const double scale = picture.Width() / static_cast<double>(area.Width());
    FRECT box;
    graphic->CalcTrueBounds(box, 1, 1, 0, 0);
    box.Inflate(-0.1f, -0.1f);
    const int x0 = static_cast<int>((box.left - area.left) * scale);
    const int x1 = static_cast<int>((box.right - area.left) * scale);
    const int y0 = static_cast<int>((area.top - box.top) * scale);
    const int y1 = static_cast<int>((area.top - box.bottom) * scale);
    int ink = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) ink += isInk(picture.GetPixel(x, y)) ? 1 : 0;
    return all ? static_cast<double>(ink) / all : 0;
  }
  // The 400-pixel picture of the sample: its letters and white below them.
  void CheckSamplePicture(const char* keep);
  void Keep(const ImageBitmap& picture, const char* name) {
    SaveImageBitmapFile(picture, (root_ / name).string(), IMAGE_FORMAT_PNG, 0);
  }
};

}  // namespace

TEST_F(LayoutBitmapTest, TheSampleLayoutsLettersAreInThePicture) {
  RasterEngines raster;
  for (const int engineMode : {kRasterDrawingMode, kStandardDrawingMode}) {
    SelectDrawingEngine(engineMode, true);
    ASSERT_EQ(IsAnyAGGDrawingEngine(), engineMode == kRasterDrawingMode);
    CheckSamplePicture(engineMode == kRasterDrawingMode ? "raster.png" : "standard.png");
  }
}

void LayoutBitmapTest::CheckSamplePicture(const char* keep) {
  SCOPED_TRACE(keep);
  const ImageBitmap picture = Editor().PaintToBitmap(400, false, nullptr);
  ASSERT_TRUE(picture.IsAllocated());
  Keep(picture, keep);
  // The sample is twice as wide as high: 400 pixels wide.
  EXPECT_EQ(picture.Width(), 400);
  EXPECT_NEAR(picture.Height(), 200, 12);
  // The letters are red (the raster engine also draws the sign blank's
  // gradient behind them); the corners outside the rounded blank are white.
  for (const char* letter : {"L", "U", "S", "A"}) {
    CGraphic* g = Named(letter);
    ASSERT_NE(g, nullptr) << letter;
    EXPECT_GT(InkShare(picture, g, IsRed), 0.2) << letter;
  }
  for (const POINT p : {POINT{0, 0}, POINT{picture.Width() - 1, picture.Height() - 1}})
    EXPECT_FALSE(IsInk(picture.GetPixel(p.x, p.y))) << p.x << ", " << p.y;
}

TEST_F(LayoutBitmapTest, TheLongerSideOfTheAreaGetsTheAskedSize) {
  struct Case {
    FRECT area;
    int width, height;
  } cases[] = {
      {FRECT(), 300, 150},  // 40 x 20 inches, filled in below
      {FRECT(), 150, 300},  // 20 x 40
      {FRECT(), 300, 300},  // 30 x 30
  };
  cases[0].area.InitLBRT(0, 0, 40, 20);
  cases[1].area.InitLBRT(0, 0, 20, 40);
  cases[2].area.InitLBRT(0, 0, 30, 30);
  // The longer side is the size asked for; the shorter one follows the
  // proportions of the window's device area, which leaves a few pixels
  // free around the page, so it may fall short by a few pixels more.
  for (const Case& c : cases) {
    const ImageBitmap picture = Editor().PaintToBitmap(300, false, &c.area);
    const int widthSlack = c.width < c.height ? 5 : 2;
    const int heightSlack = c.height < c.width ? 5 : 2;
    EXPECT_NEAR(picture.Width(), c.width, widthSlack) << c.area.Width() << " x " << c.area.Height();
    EXPECT_NEAR(picture.Height(), c.height, heightSlack)
        << c.area.Width() << " x " << c.area.Height();
  }
  EXPECT_FALSE(Editor().PaintToBitmap(0, false, nullptr).IsAllocated());
}

TEST_F(LayoutBitmapTest, SelectedOnlyPaintsTheSelectionOnWhite) {
  CGraphic* l = Named("L");
  ASSERT_NE(l, nullptr);
  Editor().SimpleSelectGraphic(l);
  const ImageBitmap picture = Editor().PaintToBitmap(400, true, nullptr);
  ASSERT_TRUE(picture.IsAllocated());
  Keep(picture, "selected.png");
  EXPECT_GT(InkShare(picture, l), 0.2);
  for (const char* other : {"U", "S", "A"})
    EXPECT_EQ(InkShare(picture, Named(other)), 0.0) << other;
  // The mark is cleared again: the next picture holds everything.
  EXPECT_FALSE(Editor().PaintsSelectedOnly());
  EXPECT_GT(InkShare(Editor().PaintToBitmap(400, false, nullptr), Named("U")), 0.2);
}

TEST_F(LayoutBitmapTest, TheEditorAndTheRasterEngineAreGivenBack) {
  CLayoutEditor& editor = Editor();
  CAGGEngine2& engine = CAGG2DrawingEngine::Engine();
  CDIBRenderSurface screen;
  ASSERT_TRUE(screen.Create(8, 8, 0, "screen"));
  CRenderSurface* target = engine.target;
  engine.target = &screen;
  const int depth = engine.GetClipDepth();
  const FRECT world = editor.GetWorld();
  const RECT device = editor.GetDeviceRect();
  const HDC dc = editor.GetDeviceContext();
  const WORD flags = editor.CPartEditor::GetViewFlags();
  const FRECT view = editor.m_View;

  RasterEngines engines;
  for (const int engineMode : {kRasterDrawingMode, kStandardDrawingMode}) {
    const bool raster = engineMode == kRasterDrawingMode;
    SelectDrawingEngine(engineMode, true);
    ASSERT_EQ(IsAnyAGGDrawingEngine(), raster);
    ASSERT_TRUE(editor.PaintToBitmap(200, false, nullptr).IsAllocated()) << raster;
    EXPECT_EQ(engine.target, &screen);
    EXPECT_EQ(engine.GetClipDepth(), depth);
    EXPECT_EQ(editor.GetWorld(), world);
    const RECT after = editor.GetDeviceRect();
    EXPECT_EQ(after.left, device.left);
    EXPECT_EQ(after.right, device.right);
    EXPECT_EQ(after.bottom, device.bottom);
    EXPECT_EQ(editor.GetDeviceContext(), dc);
    EXPECT_EQ(editor.CPartEditor::GetViewFlags(), flags);
    EXPECT_EQ(editor.m_View, view);
  }
  engine.target = target;
}

TEST_F(LayoutBitmapTest, SavedLayoutsCarryAThumbnailThePreviewShows) {
  ScopedGlobal jpeg(Globals.JPEGSnapshots, 1);
  const std::string xml = (root_ / "Sign.lm").string();
  ASSERT_EQ(SaveLayout(Editor(), xml.c_str(), 7.0f, 1, 1, 0, 1, 1, nullptr), 1);
  const std::string text = ReadFileToString(xml.c_str());
  EXPECT_NE(text.find("<thumbnail format=\"jpeg\" encoding=\"hex\">"), std::string::npos);
  CLayoutFile7XML file;
  ImageBitmap picture;
  ASSERT_TRUE(file.ReadThumbnail(xml, picture));
  EXPECT_EQ(std::max(picture.Width(), picture.Height()), Globals.ThumbnailSize);
  EXPECT_GT(InkShare(picture, Named("S")), 0.2);

  const std::string database = (root_ / "Sign.kvq").string();
  ASSERT_EQ(SaveLayout(Editor(), database.c_str(), 7.0f, 1, 1, 1, 0, 1, nullptr), 1);
  // The open dialog's preview of either file: the picture as a 24-bit DIB
  // of the thumbnail's size.
  for (const std::string& path : {xml, database}) {
    HGLOBAL dib = ReadLayoutPreview(path, true);
    ASSERT_NE(dib, nullptr) << path;
    const auto* header = static_cast<const std::uint8_t*>(GlobalLock(dib));
    EXPECT_EQ(header[14], 24) << path;
    EXPECT_EQ(header[4] | header[5] << 8, Globals.ThumbnailSize) << path;
    GlobalUnlock(dib);
    GlobalFree(dib);
  }

  // The layout reader passes over the thumbnail.
  const int count = Editor().GetGraphicCount();
  ASSERT_EQ(Editor().OpenFile(xml.c_str(), 0), 1);
  EXPECT_EQ(Editor().GetGraphicCount(), count);
}

TEST_F(LayoutBitmapTest, BlendFillsDrawIntoTheLentStripAndTheScreenCacheAfterwards) {
  RasterEngines raster;
  SelectDrawingEngine(kStandardDrawingMode, true);
  CGraphic* l = Named("L");
  ASSERT_NE(l, nullptr);
  CBlender* blend = l->SetBlendType(false, BLEND_KIND_LINEAR);
  ASSERT_NE(blend, nullptr);
  blend->Colors[0].SetFromCOLORREF(RGB(0, 160, 0), true);
  blend->Colors[1].SetFromCOLORREF(RGB(0, 160, 0), true);
  blend->Invalidate();
  const auto isGreen = [](unsigned argb) {
    const unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return g > 100 && r < 90 && b < 90;
  };
  const ImageBitmap picture = Editor().PaintToBitmap(400, false, nullptr);
  ASSERT_TRUE(picture.IsAllocated());
  Keep(picture, "blend.png");
  EXPECT_GT(InkShare(picture, l, isGreen), 0.2);
  EXPECT_LT(InkShare(picture, l, IsRed), 0.05);
  EXPECT_GT(InkShare(picture, Named("U"), IsRed), 0.2);
  // The strip surfaces went back with the render: the next screen paint
  // makes the cache its own.
  EXPECT_EQ(CBlenderCache::GetOutputSurfaces(), nullptr);
  Editor().DBUpdate(0, nullptr);
  EXPECT_EQ(blend->m_Cache.bValid, 1);
  EXPECT_EQ(blend->m_Cache.pSurface->GetWidth(), Editor().GetClientRect().right);
}
