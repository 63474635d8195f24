// A photomask drawn by the raster engine shows its image's colour
// adjustments, as a plain bitmap graphic does: brighter with a positive
// brightness, and the record's own pixels untouched.
#include <gtest/gtest.h>

#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "graphics/base/GraphicFlags.h"
#include "tests/raster/RasterDrawGraphic.h"
#include "tests/render/PartDrawFixture.h"

namespace {

constexpr int kW = 200;
constexpr int kH = 100;

// The mean of the grey levels inside the rectangle (20..120 by 20..80),
// its edge pixels left out.
double MeanGrey(CDIBRenderSurface& surface) {
  double sum = 0;
  int count = 0;
  for (int y = 22; y < 78; ++y)
    for (int x = 22; x < 118; ++x) {
      const DWORD p = *surface.GetPixelPtr(x, y);
      sum += ((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) / 3.0;
      ++count;
    }
  return sum / count;
}

}  // namespace

TEST(PhotomaskAdjustments, APositiveBrightnessDrawsThePhotomaskLighter) {
  partdraw_test::DrawHost host;
  CDIBRenderSurface raster;
  ASSERT_TRUE(raster.Create(kW, kH, RS_TOPDOWN, "raster"));
  host.Show(raster.GetMemDC(), 0, 0, 10, kW, kH);

  // A rectangle from (2, 2) to (12, 8) holding a mid-grey 100 x 60 image
  // as a photomask, one image pixel per window pixel.
  CGraphic g;
  partdraw_test::MakeHostedRectangle(g, host, 2, 2, 12, 8);
  CBlender& b = *g.Blender;
  std::vector<DWORD> pixels(100 * 60, 0xFF707070u);
  ASSERT_EQ(b.SetBitmapFromPixels(pixels.data(), 100, 60, false, false), 1);
  g.Flags4 |= PF4_PHOTOMASK;

  const auto draw = [&](float brightness) {
    b.FileSettings.BitmapBrightness = brightness;
    b.Invalidate();
    raster.FillPixels(0xFFFFFFFF);
    RasterDrawGraphic(g, raster);
    return MeanGrey(raster);
  };
  const double plain = draw(0);
  EXPECT_NEAR(plain, 0x70, 3) << "the image is drawn";
  const double brighter = draw(30);
  // Brightness counts tenths of a per cent of full scale: 30 is about 8
  // levels.
  EXPECT_GT(brighter, plain + 5);
  // Back to none: the image as it was, its record's pixels untouched.
  EXPECT_NEAR(draw(0), plain, 0.5);
  EXPECT_EQ(b.GetLeadBitmap()->GetPixel(5, 5), 0xFF707070u);
}
