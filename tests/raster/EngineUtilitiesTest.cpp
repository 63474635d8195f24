// The engine's utility routines and the raster-effect bitmap size.
#include <gtest/gtest.h>

#include <agg2/agg_color_rgba.h>

#include <map>
#include <string>

#include "services/settings/SettingsStore2.h"
#include "raster/blur/EffectBitmapSize.h"
#include "raster/EngineUtilities.h"
#include "raster/FastSimpleFill.h"
#include "render/DrawFlags.h"

namespace {

// The least a renderer needs of a pixel format: its size and the right
// limit of the engine's formats.
struct LimitFormat {
  using color_type = agg::rgba8;
  using row_data = agg::const_row_info<agg::int8u>;
  struct {
    unsigned limit = 0;
  } format;
  unsigned w = 800, h = 600;
  unsigned width() const { return w; }
  unsigned height() const { return h; }
};

// A settings store in memory.
class MapStore : public CSettingsStore2 {
 public:
  MapStore() : CSettingsStore2(false, 6) {}
  void SetString(const char* key, const char* text) override { values[key] = text; }
  std::map<std::string, std::string> values;

 protected:
  bool Find(const char* key, std::string& text) override {
    auto it = values.find(key);
    if (it == values.end()) return false;
    text = it->second;
    return true;
  }
};

}  // namespace

TEST(EngineUtilities, ClipBoxNarrowsAndSetsTheRightLimit) {
  LimitFormat pixfmt;
  agg::renderer_base<LimitFormat> renderer(pixfmt);
  ASSERT_EQ(renderer.xmax(), 799);
  SetRendererClipBox(renderer, -10, -10, 5000, 5000);
  EXPECT_EQ(renderer.xmin(), 0);
  EXPECT_EQ(renderer.ymin(), 0);
  EXPECT_EQ(renderer.xmax(), 799);
  EXPECT_EQ(renderer.ymax(), 599);
  EXPECT_EQ(pixfmt.format.limit, 799u);
  SetRendererClipBox(renderer, 100, 50, 200, 80);
  EXPECT_EQ(renderer.xmin(), 100);
  EXPECT_EQ(renderer.ymin(), 50);
  EXPECT_EQ(renderer.xmax(), 200);
  EXPECT_EQ(renderer.ymax(), 80);
  EXPECT_EQ(pixfmt.format.limit, 200u);
  // The right edge only moves inwards; the left one may move back out.
  SetRendererClipBox(renderer, 20, 10, 300, 90);
  EXPECT_EQ(renderer.xmin(), 20);
  EXPECT_EQ(renderer.xmax(), 200);
  EXPECT_EQ(renderer.ymax(), 80);
}

TEST(EngineUtilities, MegabytesAndDrawRanges) {
  EXPECT_DOUBLE_EQ(BufferMegabytes(0, 0, 1024, 256, 0), 1.0);
  EXPECT_DOUBLE_EQ(BufferMegabytes(0, 0, 1024, 256, 128), 2.0);
  // 1 Gi pixels are 4 GiB, which wrap to 0 as a 32-bit byte count.
  EXPECT_DOUBLE_EQ(BufferMegabytes(0, 0, 16384, 16384, 0), 1024.0);
  EXPECT_DOUBLE_EQ(BufferMegabytes(0, 0, 32768, 32768, 0), 0.0);

  EXPECT_TRUE(IsOutsideDrawRange(RECT{0, 0, 100, 40000}));
  EXPECT_TRUE(IsOutsideDrawRange(RECT{-32001, 0, 100, 100}));
  EXPECT_FALSE(IsOutsideDrawRange(RECT{-32000, -32000, 32000, 32000}));
  // A bitmap graphic's rectangle at x = -40000 stays on the raster path.
  EXPECT_FALSE(IsOutsideBitmapDrawRange(RECT{-40000, 0, 100, 100}));
  EXPECT_FALSE(IsOutsideBitmapDrawRange(RECT{-2000000, -2000000, 2000000, 2000000}));
  EXPECT_TRUE(IsOutsideBitmapDrawRange(RECT{0, 0, 100, 2000001}));
  EXPECT_TRUE(IsOutsideBitmapDrawRange(RECT{0, -2000001, 100, 100}));
}

TEST(EngineUtilities, FastSimpleFillFollowsItsSetting) {
  MapStore store;
  CSettingsStore2* saved = CurrentSettingsStore;
  CurrentSettingsStore = &store;
  ResetFastSimpleFillSetting();
  EXPECT_FALSE(UseFastSimpleFill(0, 0, DE_RUBBER));
  // Read once and written back at once.
  EXPECT_EQ(store.values["FastSimpleFill"], "0");

  store.SetInt("FastSimpleFill", 1);
  ResetFastSimpleFillSetting();
  struct Case {
    int fill, transparency;
    DWORD flags;
    bool fast;
  };
  const Case cases[] = {
      {0, 0, 0, true}, {1, 0, 0, false}, {0, 2, 0, false}, {4, 3, DE_RUBBER, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(UseFastSimpleFill(c.fill, c.transparency, c.flags), c.fast)
        << c.fill << " " << c.transparency;
  }
  EXPECT_TRUE(UseFastSimpleFill(static_cast<const CGraphic*>(nullptr), 0));
  ResetFastSimpleFillSetting();
  CurrentSettingsStore = saved;
}

TEST(EffectBitmapSize, ScreenLimitDeviceAndEffectResolution) {
  EFFECTSIZEVIEW view;
  view.verticalScale = 1;
  int w = 0, h = 0;
  // On the screen at device resolution the long side is cut to 7500.
  EXPECT_DOUBLE_EQ(CalcSize(w, h, RECT{0, 0, 10000, 5000}, true, nullptr, view), 0.75);
  EXPECT_EQ(w, 7500);
  EXPECT_EQ(h, 3750);
  EXPECT_DOUBLE_EQ(CalcSize(w, h, RECT{0, 0, 5000, 10000}, true, nullptr, view), 0.75);
  EXPECT_EQ(w, 3750);
  EXPECT_EQ(h, 7500);
  // Printing keeps the size.
  view.drawingToScreen = false;
  EXPECT_DOUBLE_EQ(CalcSize(w, h, RECT{0, 0, 10000, 5000}, true, nullptr, view), 1);
  EXPECT_EQ(w, 10000);
  EXPECT_EQ(h, 5000);

  // Effect resolution: 600 dpi is taken as 300; 20 units of reference
  // height ask for 6000 pixels and are cut to 4000.
  view.rasterEffectDPI = 600;
  view.verticalScale = 10;  // the reference of 200 pixels is 20 units
  double scale = CalcSize(w, h, RECT{0, 0, 200, 200}, false, nullptr, view);
  EXPECT_EQ(h, 4000);
  EXPECT_EQ(w, 4000);
  EXPECT_DOUBLE_EQ(scale, 4000.0 / 200);
  view.rasterEffectDPI = 300;
  view.verticalScale = 100;  // 2 units: 600 pixels, under the limit
  scale = CalcSize(w, h, RECT{0, 0, 100, 200}, false, nullptr, view);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(w, 300);
  EXPECT_DOUBLE_EQ(scale, 3);
  // A very wide rectangle: the width is cut to 4000, the aspect kept.
  scale = CalcSize(w, h, RECT{0, 0, 20000, 200}, false, nullptr, view);
  EXPECT_NEAR(w, 4000, 1);
  EXPECT_EQ(h, 40);
  EXPECT_DOUBLE_EQ(scale, 40.0 / 200);

  // Empty rectangles make no bitmap.
  EXPECT_DOUBLE_EQ(CalcSize(w, h, RECT{5, 5, 5, 50}, true, nullptr, view), 1);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  const RECT flat{0, 0, 10, 0};
  EXPECT_DOUBLE_EQ(CalcSize(w, h, RECT{0, 0, 10, 10}, false, &flat, view), 1);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST(EffectBitmapSize, DeviceRectangleIntoBitmapPixels) {
  EFFECTBITMAPMAP map;
  map.scaleX = 2;
  map.scaleY = 4;
  map.originX = 10.5;
  map.originY = 20;
  const RECT r = DeviceRectToBitmap(map, RECT{30, 40, 51, 101});
  EXPECT_EQ(r.left, 9);    // trunc(trunc(19.5) / 2)
  EXPECT_EQ(r.top, 5);     // 20 / 4
  EXPECT_EQ(r.right, 20);  // trunc(40.5) / 2
  EXPECT_EQ(r.bottom, 20);
}
