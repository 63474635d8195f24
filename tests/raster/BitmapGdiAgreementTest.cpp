// The two routes of an opaque, unturned bitmap graphic: the standard
// engine's blend drawing and the raster engine's bilinear fill agree
// within 2 levels inside the graphic (its edge pixels left out).
#include <gtest/gtest.h>

#include <cstdlib>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/BlenderCache.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGGEngine2.h"
#include "raster/PlacementParams.h"
#include "render/DrawingEngine.h"
#include "tests/raster/RasterDrawGraphic.h"
#include "tests/render/PartDrawFixture.h"

namespace {

constexpr int kW = 200;
constexpr int kH = 100;

}  // namespace

TEST(BitmapRoutes, GdiAndRasterAgreeInside) {
  CDIBRenderSurface gdi, back, mask, alpha, raster;
  ASSERT_TRUE(gdi.Create(kW, kH, 0, "gdi"));
  ASSERT_TRUE(raster.Create(kW, kH, RS_TOPDOWN, "raster"));
  for (CDIBRenderSurface* s : {&back, &mask, &alpha}) ASSERT_TRUE(s->Create(kW, kH, 0, nullptr));
  CBlenderCache::SetScreenScratch(&back, &mask, &alpha);
  gdi.FillPixels(0xFFFFFFFF);
  raster.FillPixels(0xFFFFFFFF);
  partdraw_test::DrawHost host;
  host.Show(gdi.GetMemDC(), 0, 0, 10, kW, kH);
  GetStandardDrawingEngine()->SetUpdateRect(RECT{0, 0, kW, kH});

  // A rectangle from (2, 2) to (12, 8): window pixels 20..120 by 20..80,
  // filled with a 100 x 60 image of gentle ramps (one pixel per pixel).
  CGraphic g;
  partdraw_test::MakeHostedRectangle(g, host, 2, 2, 12, 8);
  CBlender& b = *g.Blender;
  std::vector<DWORD> pixels(100 * 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x)
      pixels[y * 100 + x] = 0xFF000000u | (static_cast<DWORD>(x + 40) << 16) |
                            (static_cast<DWORD>(2 * y + 30) << 8) | 128;
  ASSERT_EQ(b.SetBitmapFromPixels(pixels.data(), 100, 60, false, false), 1);
  b.Invalidate();
  DRAWREQUEST request;
  GetStandardDrawingEngine()->DrawGraphic(&g, gdi.GetMemDC(), request, 0);
  CBlenderCache::SetScreenScratch(nullptr, nullptr, nullptr);

  // The raster engine over the same view.
  RasterDrawGraphic(g, raster);

  int compared = 0, worst = 0;
  for (int y = 21; y < 79; ++y) {
    for (int x = 21; x < 119; ++x) {
      const DWORD a = *gdi.GetPixelPtr(x, y), r = *raster.GetPixelPtr(x, y);
      for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                         static_cast<int>((r >> shift) & 255)));
      ++compared;
    }
  }
  EXPECT_EQ(compared, 98 * 58);
  // Both drew the image: the middle pixel is the ramps' (about 90, 90, 128).
  EXPECT_NEAR(static_cast<int>((*gdi.GetPixelPtr(70, 50) >> 16) & 255), 90, 2);
  EXPECT_NEAR(static_cast<int>(*gdi.GetPixelPtr(70, 50) & 255), 128, 1);
  EXPECT_LE(worst, 2);
  // Outside the graphic the raster route leaves the surface alone.
  EXPECT_EQ(*raster.GetPixelPtr(10, 10) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(*raster.GetPixelPtr(125, 50) & 0xFFFFFFu, 0xFFFFFFu);
}
