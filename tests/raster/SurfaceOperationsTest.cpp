// The raster engine's surface operations: fills cut to the surface, the
// colour conversions and the bitmap scaler's interpolation.
#include <gtest/gtest.h>

#include <cmath>

#include <agg2/agg_span_interpolator_linear.h>

#include "bitmaps/Color6.h"
#include "raster/ScalingParams.h"
#include "raster/SurfaceOperations.h"
#include "render/DIBRenderSurface.h"
#include "render/RenderSurface.h"
#include "render/partdraw.h"

namespace {

struct Surface {
  CDIBRenderSurface s;
  Surface(int w, int h, DWORD value) {
    EXPECT_TRUE(s.Create(w, h, RS_TOPDOWN | RS_NODEFAULTS, "ops"));
    s.FillPixels(value);
  }
  DWORD At(int x, int y) { return *s.GetPixelPtr(x, y); }
  void Set(int x, int y, DWORD v) { *s.GetPixelPtr(x, y) = v; }
};

TEST(SurfaceOperationsTest, FillSurfaceRectWritesOnlyInsideTheSurface) {
  Surface a(10, 6, 0);
  FillSurfaceRect(a.s, 0x11223344u, RECT{7, -3, 40, 2});
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x)
      ASSERT_EQ(a.At(x, y), (x >= 7 && y < 2) ? 0x11223344u : 0u) << x << "," << y;
  Surface b(4, 4, 5);
  FillSurfaceRect(b.s, 9, RECT{2, 2, 2, 4});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_EQ(b.At(x, y), 5u);
}

TEST(SurfaceOperationsTest, ColourConversions) {
  EXPECT_EQ(SwapRedBlue(0xAA112233u), 0x00332211u);
  const EnginePixel red = EnginePixelColour(CColor6(nullptr, nullptr, RGB(255, 0, 0)));
  EXPECT_EQ(red.b, 0);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.a, 255);
}

TEST(ScalingParamsTest, TheScaleOffsetInterpolator) {
  // Through AGG's linear interpolator: pixel 10 of row 4 at scale 0.5 and
  // offset 2 lands on 6, 3 in 1/256 pixel.
  ScaleOffsetTransform t{0.5, 0.5, 2, 2};
  agg::span_interpolator_linear<ScaleOffsetTransform> interpolator(t);
  interpolator.begin(10, 4, 8);
  int x, y;
  interpolator.coordinates(&x, &y);
  EXPECT_EQ(x, 6 * 256);
  EXPECT_EQ(y, 3 * 256);
}

}  // namespace
