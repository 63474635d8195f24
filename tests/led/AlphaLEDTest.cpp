// The LED glow masks: the shared cache, the mask's shape, the blend into a
// surface with and without a face mask, and the LED data block's reference.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/Graphic.h"
#include "led/modules/AlphaLED.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/EngineClipState.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawingEngineSelection.h"
#include "render/RenderSurface.h"
#include "render/partdraw.h"

namespace {

class AlphaLEDTest : public ::testing::Test {
 protected:
  void TearDown() override { FreeAlphaLEDCache(); }
};

CAlphaLED Key(int size, DWORD colour, BYTE templateFlag = 1) {
  CAlphaLED key;
  key.Size = size;
  key.Color = colour;
  key.Template = templateFlag;
  return key;
}

BYTE MaskAt(CAlphaLED& glow, int x, int y) {
  return static_cast<BYTE>(*glow.GetPixelPtr(x, y) & 0xFF);
}

TEST_F(AlphaLEDTest, TheCacheSharesOneMaskPerSizeAndColour) {
  CAlphaLED* first = GetCachedAlphaLED(Key(4, 0x0000FF));
  EXPECT_EQ(GetCachedAlphaLED(Key(4, 0x0000FF)), first);
  // A key without the template flag is served by the template mask.
  EXPECT_EQ(GetCachedAlphaLED(Key(4, 0x0000FF, 0)), first);
  CAlphaLED* second = GetCachedAlphaLED(Key(4, 0x00FF00));
  EXPECT_NE(second, first);
  EXPECT_EQ(GetAlphaLEDCacheCount(), 2);
  EXPECT_EQ(first->Template, 1);
  EXPECT_FLOAT_EQ(first->Intensity, 1.0f);
  EXPECT_EQ(first->GetDimension(), 40);
}

TEST_F(AlphaLEDTest, TheMaskIsASoftDiscFadingFromItsCentre) {
  CAlphaLED& glow = *GetCachedAlphaLED(Key(8, 0xFFFFFF));
  const int d = glow.GetDimension();
  ASSERT_EQ(d, 80);
  ASSERT_EQ(glow.GetWidth(), d);
  EXPECT_GT(MaskAt(glow, d / 2, d / 2), 64);
  EXPECT_EQ(MaskAt(glow, 0, 0), 0);
  EXPECT_EQ(MaskAt(glow, d - 1, d / 2), 0);
  // Falls off monotonically from the centre to the edge along a row and a
  // column.
  for (int i = d / 2; i + 1 < d; ++i) {
    EXPECT_GE(MaskAt(glow, i, d / 2), MaskAt(glow, i + 1, d / 2));
    EXPECT_GE(MaskAt(glow, d / 2, i), MaskAt(glow, d / 2, i + 1));
  }
}

TEST_F(AlphaLEDTest, TheBlendTableMultipliesBytes) {
  const BYTE* t = GetAlphaBlendTable();
  for (int n = 0; n < 256; ++n) {
    EXPECT_EQ(t[255 * 256 + n], n);
    EXPECT_EQ(t[n * 256 + 0], 0);
  }
  EXPECT_EQ(t[128 * 256 + 255], 128);
  EXPECT_EQ(t[100 * 256 + 100], 39);
}

// A 4 x 4 mask: alpha 255 in its left half, 0 in its right half.
void HalfMask(CAlphaLED& glow) {
  ASSERT_TRUE(glow.Create(4, 4, RS_NOCLEAR, "test"));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) *glow.GetPixelPtr(x, y) = x < 2 ? 0x000000FF : 0;
  glow.BuiltSize = 4;
  glow.Color = 0x00123456;  // blue 0x56, green 0x34, red 0x12 in pixel order
}

TEST_F(AlphaLEDTest, BlendingColoursWhereTheMaskIsAndClipsAtTheEdges) {
  CAlphaLED glow;
  HalfMask(glow);
  struct Case {
    const char* what;
    int x, y;
    int drawn;  // pixels taking the LED colour
  };
  const Case cases[] = {
      {"inside", 4, 4, 8},
      {"half off the left edge", 1, 4, 4},
      {"half off the top", 4, 0, 4},
      {"entirely off", -10, 4, 0},
      {"past the bottom right", 20, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDIBRenderSurface target;
    ASSERT_TRUE(target.Create(8, 8, RS_NOCLEAR, "target"));
    target.FillPixels(0xFFAABBCC);
    glow.Blend(c.x, c.y, target, nullptr, false);
    int drawn = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const DWORD p = *target.GetPixelPtr(x, y);
        if (p == 0x00123456) ++drawn;
        // Under alpha 0 the colour bytes stay; the fourth byte becomes 0.
        else
          EXPECT_TRUE(p == 0xFFAABBCC || p == 0x00AABBCC) << std::hex << p;
      }
    EXPECT_EQ(drawn, c.drawn);
  }
}

TEST_F(AlphaLEDTest, AFaceMaskConfinesTheGlowToTheFace) {
  CAlphaLED glow;
  HalfMask(glow);
  CDIBRenderSurface target, face;
  ASSERT_TRUE(target.Create(8, 8, RS_NOCLEAR, "target"));
  ASSERT_TRUE(face.Create(8, 8, RS_NOCLEAR, "face"));
  target.FillPixels(0xFF000000);
  // The face is the top half of the surface.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) *face.GetPixelPtr(x, y) = y < 4 ? 0xFFFFFFFF : 0xFF000000;
  glow.Blend(4, 4, target, &face, true);
  EXPECT_EQ(*target.GetPixelPtr(2, 3), 0x00123456u);  // inside the face: full strength
  EXPECT_EQ(*target.GetPixelPtr(2, 4), 0x00000000u);  // outside: nothing of the glow
  // Without modulate the face mask is not used.
  target.FillPixels(0xFF000000);
  glow.Blend(4, 4, target, &face, false);
  EXPECT_EQ(*target.GetPixelPtr(2, 4), 0x00123456u);
}

TEST_F(AlphaLEDTest, LEDDataBlocksReferToTheCachedGlowOfTheirModuleColour) {
  CLEDModule red;
  red.Color = 0x0000FF;
  CLEDModule blue;
  blue.Color = 0xFF0000;
  CLEDData a, b;
  a.AssignModule(&red);
  b.AssignModule(&red);
  a.AttachAlphaLED();
  b.AttachAlphaLED();
  ASSERT_NE(a.AlphaLED, nullptr);
  EXPECT_EQ(a.AlphaLED, b.AlphaLED);
  EXPECT_EQ(a.AlphaLED->Size, CAlphaLED::kTemplateSize);
  EXPECT_EQ(a.AlphaLED->GetDimension(), 2000);
  EXPECT_EQ(a.AlphaLED->Color, SwapRedBlue(0x0000FF));
  // The module's template mask: radius 100, full intensity.
  EXPECT_FLOAT_EQ(a.AlphaLED->Radius, CAlphaLED::kTemplateRadius);
  EXPECT_FLOAT_EQ(a.AlphaLED->Intensity, 1.0f);
  EXPECT_EQ(a.AlphaLED->Template, 1);
  // A new module gives the glow up; the other block keeps it.
  b.AssignModule(&blue);
  EXPECT_EQ(b.AlphaLED, nullptr);
  EXPECT_NE(a.AlphaLED, nullptr);
  EXPECT_EQ(GetAlphaLEDCacheCount(), 1);
  // A copy of a block refers to the same glow; releasing one leaves the
  // other's.
  CLEDData copy;
  copy.CopyValues(a);
  EXPECT_EQ(copy.AlphaLED, a.AlphaLED);
  copy.ReleaseAlphaLED();
  EXPECT_NE(a.AlphaLED, nullptr);
  EXPECT_TRUE(a.AlphaLED->IsAllocated());
  a.Release();
  b.Release();
  EXPECT_EQ(a.AlphaLED, nullptr);
  // Without a module there is no glow.
  CLEDData none;
  none.AttachAlphaLED();
  EXPECT_EQ(none.AlphaLED, nullptr);
}

// A 200 x 200 pixel view of the layout square (0, 0) to (200, 200).
EngineClipState SquareView() {
  EngineClipState view;
  const float world[4] = {0, 200, 200, 0};
  const int device[4] = {0, 0, 200, 200};
  InitEngineClipState(view, world, device, device, 0);
  return view;
}

// A letter with one red module at (100, 100) in a 200 x 200 white surface,
// drawn with the raster engine registered and current.
class AlphaLEDDrawingTest : public AlphaLEDTest {
 protected:
  void SetUp() override {
    SetRasterDrawingEngines(nullptr, &TheFirstAGG2DrawingEngine(), &TheSecondAGG2DrawingEngine());
    SelectDrawingEngine(kRasterDrawingMode, true);
    led_.Create(nullptr, nullptr, false);
    CLEDModule red;
    red.Color = 0x0000FF;
    led_.LEDParams.AssignModule(&red);
    CLEDRuns runs;
    auto run = std::make_unique<CLEDRun>(FPOINT(100, 100), &led_);
    CLEDModule placed = red;
    placed.x = 100;
    placed.y = 100;
    run->AddModule(placed);
    runs.AddRun(std::move(run));
    led_.LEDParams.SetRuns(&runs);
    face_.Create(nullptr, nullptr, false);
    face_.AddRectLoop(60, 140, 140, 60);
    face_.CalcBoundsFromVectors();
    ASSERT_TRUE(screen_.Create(200, 200, RS_NOCLEAR, "screen"));
    screen_.FillPixels(0xFFFFFFFF);
  }
  void TearDown() override {
    SelectDrawingEngine(kStandardDrawingMode, true);
    SetRasterDrawingEngines(nullptr, nullptr, nullptr);
    led_.LEDParams.Release();
    AlphaLEDTest::TearDown();
  }
  // How far the pixel has moved from white towards the module's red.
  int Glow(int x, int y) { return 255 - static_cast<int>(*screen_.GetPixelPtr(x, y) & 0xFF); }

  CGraphic led_, face_;
  CDIBRenderSurface screen_;
};

TEST_F(AlphaLEDDrawingTest, TheGlowIsBrightestAtTheModuleAndSymmetric) {
  EXPECT_EQ(DrawAlphaLEDs(&led_, screen_, SquareView(), nullptr, nullptr), 1);
  // Red stays 255; blue and green fall with the glow.
  const DWORD centre = *screen_.GetPixelPtr(100, 100);
  EXPECT_EQ((centre >> 16) & 0xFF, 0xFFu);
  EXPECT_GT(Glow(100, 100), 0);
  // The disc is centred on the top-left corner of the module's pixel:
  // pixel 100 + d mirrors pixel 99 - d.
  for (int d = 0; d < 99; d += 7) {
    EXPECT_GE(Glow(100, 100), Glow(100 + d, 100));
    EXPECT_EQ(Glow(100 + d, 100), Glow(99 - d, 100)) << d;
    EXPECT_EQ(Glow(100, 100 + d), Glow(100, 99 - d)) << d;
    EXPECT_EQ(Glow(100 + d, 100), Glow(100, 100 + d)) << d;
  }
}

TEST_F(AlphaLEDDrawingTest, WithTheFaceMaskNothingLandsOutsideTheLetter) {
  CDIBRenderSurface mask;
  ASSERT_TRUE(BuildAlphaLEDFaceMask(&face_, nullptr, mask, 200, 200, SquareView()));
  EXPECT_EQ(*mask.GetPixelPtr(100, 100) & 0xFF, 0xFFu);
  EXPECT_EQ(*mask.GetPixelPtr(10, 10) & 0xFF, 0u);
  mask.Free();

  EXPECT_EQ(DrawAlphaLEDs(&led_, screen_, SquareView(), &face_, nullptr), 1);
  EXPECT_GT(Glow(100, 100), 0);
  for (int y = 0; y < 200; y += 3)
    for (int x = 0; x < 200; x += 3) {
      const bool outside = x < 59 || x > 141 || y < 59 || y > 141;
      if (outside) EXPECT_EQ(Glow(x, y), 0) << x << "," << y;
    }
}

TEST_F(AlphaLEDDrawingTest, NothingIsDrawnWithAnotherEngineOrWithoutAModule) {
  SelectDrawingEngine(kStandardDrawingMode, true);
  EXPECT_EQ(DrawAlphaLEDs(&led_, screen_, SquareView(), &face_, nullptr), 0);
  CDIBRenderSurface mask;
  EXPECT_FALSE(BuildAlphaLEDFaceMask(&face_, nullptr, mask, 200, 200, SquareView()));
  EXPECT_FALSE(mask.IsAllocated());
  SelectDrawingEngine(kRasterDrawingMode, true);
  led_.LEDParams.Release();
  EXPECT_EQ(DrawAlphaLEDs(&led_, screen_, SquareView(), nullptr, nullptr), 0);
  EXPECT_EQ(Glow(100, 100), 0);
}

}  // namespace
