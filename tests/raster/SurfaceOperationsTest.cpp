// The raster engine's surface operations: fills and pastes cut to the
// destination, the paste weights of each form, the wash-out, the colour
// conversions and the bitmap scaler's parameters.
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

TEST(SurfaceOperationsTest, PasteWeightsOfEachForm) {
  // Destination bytes B 100, G 50, R 200, A 255 under one source pixel.
  const DWORD dest = 0xFFC83264u;
  struct Case {
    const char* what;
    DWORD source;
    int form;  // 0 alpha, 1 alpha and mask 255, 2 opacity 128, 3 washed out, 4 add
    DWORD expected;
  };
  const Case cases[] = {
      {"transparent source keeps the colours, alpha 0", 0x00FFFFFFu, 0, 0x00C83264u},
      {"opaque source: W 65280, alpha 254", 0xFF000000u, 0, 0xFE000000u},
      {"mask 255 keeps the colours, alpha 0", 0xFF000000u, 1, 0x00C83264u},
      {"opacity 128 of an opaque black", 0xFF000000u, 2, 0x7F641932u},
      // 0, 210, 255 wash out to 126, 210, 228 and are pasted opaque.
      {"washed out", 0xFFFFD200u, 3, 0xFEE3D17Du},
      {"added", 0x00102030u, 4, 0xFE102030u},
  };
  for (const Case& c : cases) {
    Surface d(3, 2, dest), s(1, 1, c.source), m(1, 1, 0xFFFFFFFFu);
    switch (c.form) {
      case 0:
        PasteWithAlpha(d.s, s.s, 1, 1);
        break;
      case 1:
        PasteWithAlphaAndMask(d.s, s.s, &m.s, 1, 1);
        break;
      case 2:
        PasteWithOpacity(d.s, s.s, 128, 1, 1);
        break;
      case 3:
        PasteWashedOut(d.s, s.s, 1, 1);
        break;
      default:
        AddSurface(d.s, s.s, 1, 1);
        break;
    }
    EXPECT_EQ(d.At(1, 1), c.expected) << c.what << std::hex << " got " << d.At(1, 1);
    EXPECT_EQ(d.At(0, 1), dest) << c.what;
    EXPECT_EQ(d.At(1, 0), dest) << c.what;
  }
  EXPECT_EQ(WashOut(0), 126);
  EXPECT_EQ(WashOut(210), 210);
  EXPECT_EQ(WashOut(255), 228);
}

TEST(SurfaceOperationsTest, APastePlacedPartlyOutsideWritesOnlyInside) {
  Surface d(4, 4, 0x01010101u), s(3, 3, 0xFF0000FFu);
  for (const POINT at : {POINT{-2, -1}, POINT{3, 2}}) {
    PasteWithAlpha(d.s, s.s, at.x, at.y);
    PasteWithOpacity(d.s, s.s, 255, at.x, at.y);
    PasteWithAlphaAndMask(d.s, s.s, nullptr, at.x, at.y);
    PasteWashedOut(d.s, s.s, at.x, at.y);
    AddSurface(d.s, s.s, at.x, at.y);
  }
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool covered = (x < 1 && y < 2) || (x >= 3 && y >= 2);
      if (!covered)
        ASSERT_EQ(d.At(x, y), 0x01010101u) << x << "," << y;
      else
        ASSERT_NE(d.At(x, y), 0x01010101u) << x << "," << y;
    }
}

TEST(SurfaceOperationsTest, ColourConversions) {
  EXPECT_EQ(SwapRedBlue(0xAA112233u), 0x00332211u);
  const EnginePixel red = EnginePixelColour(CColor6(nullptr, nullptr, RGB(255, 0, 0)));
  EXPECT_EQ(red.b, 0);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.a, 255);
}

TEST(ScalingParamsTest, InvertAndTheScaleOffsetInterpolator) {
  ScalingParams p;
  p.scaleX = 4;
  p.scaleY = 0.5;
  p.offsetX = 3;
  p.offsetY = -2;
  p.slantAngle = 0.25;
  p.cosRotation = 0.7;  // left as stored while the rotation is 0
  p.Invert();
  EXPECT_EQ(p.inversions, 1);
  EXPECT_DOUBLE_EQ(p.scaleX, 0.25);
  EXPECT_DOUBLE_EQ(p.scaleY, 2);
  EXPECT_DOUBLE_EQ(p.offsetX, -3);
  EXPECT_DOUBLE_EQ(p.offsetY, 2);
  EXPECT_DOUBLE_EQ(p.slantAngle, -0.25);
  EXPECT_DOUBLE_EQ(p.tanSlant, std::tan(-0.25));
  EXPECT_DOUBLE_EQ(p.cosRotation, 0.7);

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
