// Soft shadows under the high-quality engine against the raster engine's:
// the same source drawn by both onto white pages gives the same picture
// within 2 levels a channel, apart from a thin band along the blurred and
// anti-aliased edges.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graphics/base/GraphicFlags.h"
#include "raster/AGGEngine2.h"
#include "raster/pixelcache/PixelCacheDraw.h"
#include "services/settings/GlobalSettings.h"
#include "tests/raster/pixelcache/PixelCacheScene.h"

namespace {

struct ShadowCase {
  float horz, vert, softness, opacity;
  int probeX, probeY;  // inside the shadow, clear of the source
};

// A red rectangle, device columns 20 to 80 and rows 20 to 60, with a black
// soft shadow.
CGraphic& AddSource(PixelCacheScene& scene, const ShadowCase& c) {
  VECLIST none("VEC");
  CGraphic& g = scene.Add(none);
  g.Stroke.Init();
  for (STROKE& s : g.Strokes) s.Init();
  g.AddRectLoop(2, 8, 8, 4);
  g.CalcBoundsFromVectors();
  g.FillColor.InitFromCOLORREF(RGB(220, 0, 0));
  g.Flags3 |= PF3_SOFTSHADOW_SOURCE;
  SOFTSHADOW& s = g.SoftShadow;
  s.Options = 1;
  s.HorzShift = c.horz;
  s.VertShift = c.vert;
  s.Softness = c.softness;
  s.Opacity = c.opacity;
  s.Color.InitFromCOLORREF(RGB(0, 0, 0));
  return g;
}

}  // namespace

TEST(PixelCacheShadow, ShadowsMatchTheRasterEngines) {
  GlobalSettingsRecord saved = Globals;
  Globals.PreCalcMode = 0;
  Globals.OptimizedRendering = 0;
  for (const ShadowCase& c :
       {ShadowCase{1, -1, 0, 0.5f, 85, 45}, ShadowCase{1, -1, 0.75f, 0.5f, 84, 45},
        ShadowCase{-1.5f, 1, 0.75f, 1.0f, 12, 30}, ShadowCase{0.5f, -2, 0, 1.0f, 50, 70}}) {
    const std::string label = std::to_string(c.horz) + "," + std::to_string(c.vert) + " soft " +
                              std::to_string(c.softness) + " opacity " + std::to_string(c.opacity);
    PixelCacheScene raster(200, 100, 10);
    raster.target.FillPixels(0xFFFFFFFFu);
    CAGGEngine2 engine;
    const float world[4] = {0, 10, 20, 0};
    const int device[4] = {0, 0, 200, 100};
    engine.PushClip(world, device, device, 0);
    engine.target = &raster.target;
    CGraphic& r = AddSource(raster, c);
    ASSERT_EQ(engine.DrawGraphic(&r, 0), 1) << label;

    PixelCacheScene high(200, 100, 10);
    high.target.FillPixels(0xFFFFFFFFu);
    CGraphic& h = AddSource(high, c);
    AGGPBRegenGraphic(h, 0, &high.state);
    ASSERT_EQ(AGGPBDrawGraphic(high.state, h, 0), 1) << label;
    ASSERT_NE(h.SoftShadow.Shadow, nullptr) << label;

    int differ = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        const DWORD a = *raster.target.GetPixelPtr(x, y);
        const DWORD b = *high.target.GetPixelPtr(x, y);
        for (int shift = 0; shift < 24; shift += 8) {
          if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                       static_cast<int>((b >> shift) & 0xFF)) > 2) {
            ++differ;
            break;
          }
        }
      }
    }
    // The edges of the shape and its shadow: at most 2 % of the page.
    EXPECT_LE(differ, 400) << label;
    // Inside the shadow, clear of the source: the same grey.
    const DWORD a = *raster.target.GetPixelPtr(c.probeX, c.probeY) & 0xFF;
    const DWORD b = *high.target.GetPixelPtr(c.probeX, c.probeY) & 0xFF;
    EXPECT_LT(static_cast<int>(a), 200) << label << ": the probe lies in the shadow";
    EXPECT_NEAR(static_cast<int>(a), static_cast<int>(b), 2) << label;
  }
  Globals = saved;
}
