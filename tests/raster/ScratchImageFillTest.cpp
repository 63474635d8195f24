// The scratch-image fill: the graphic's image painted at device size into
// the engine's scratch surfaces, with its colour adjustments kept in the
// blend record's modified-image cache and its alpha from the alpha cache,
// then read under the graphic's outline; and the bitmap row of the fill
// dispatch that takes it for images the bilinear fill cannot show as they
// are.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "graphics/base/GraphicFlags.h"
#include "raster/FillDispatch.h"
#include "raster/fills/BitmapPlacement.h"
#include "raster/fills/PixGenScratchImage.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"
#include "tests/raster/ShapeFillScene.h"

namespace {

constexpr int kSize = 100;
constexpr DWORD kLight = 0xFFF0C828u;  // R 240, G 200, B 40
constexpr DWORD kDark = 0xFF1E3CA0u;   // R 30, G 60, B 160

// A 40 x 40 square about the origin (device pixels 30 to 70) of a 100 x
// 100 view, one unit per pixel, showing a 4 x 4 checker of its blend
// record (or one colour with the given alpha), on opaque black.
struct ScratchScene : ShapeFillScene {
  explicit ScratchScene(BYTE alpha = 255, bool checker = true) : ShapeFillScene(kSize, kSize) {
    const float world[4] = {-50, 50, 50, -50};
    const int device[4] = {0, 0, kSize, kSize};
    const int clip[4] = {0, 0, kSize, kSize};
    engine.BeginRender(world, device, clip, nullptr, 0, 0);
    Rect(-20, -20, 40, 40);
    delete g.Blender;
    g.Blender = new CBlender;
    std::vector<DWORD> pixels(16);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const DWORD c = checker && ((x + y) & 1) ? kDark : kLight;
        pixels[y * 4 + x] = (c & 0x00FFFFFFu) | (static_cast<DWORD>(alpha) << 24);
      }
    g.Blender->SetBitmapFromPixels(pixels.data(), 4, 4, false, alpha != 255);
    g.Blender->Transparency = 0;
    g.Blender->TransparencyStrength = 1;
    Prepare();
  }
  // The generator read at a device pixel (colour and alpha).
  template <class Gen>
  EnginePixel Sample(Gen& fill, int x, int y) {
    fill.BeginSpan(x, y, 1);
    fill.ColourAt(x, y);
    return fill.m_color;
  }
};

DWORD Rgb(const EnginePixel& p) { return (p.r << 16) | (p.g << 8) | p.b; }

TEST(ScratchImageFill, PaintsTheImageAtDeviceSizeUnderTheBounds) {
  ScratchScene s;
  TransparencyParams params;
  PixGenScratchImage<> fill;
  fill.Init(s.g, params, s.engine.state);
  ASSERT_TRUE(fill.m_bEnabled);
  EXPECT_EQ(fill.m_bModified, 0);
  EXPECT_EQ(fill.m_bClampNodes, 1);
  EXPECT_EQ(fill.m_bHasAlpha, 0);
  EXPECT_EQ(params.engine, &s.engine);
  // Each image pixel covers 10 x 10 device pixels from (30, 30); outside
  // the image the scratch surface stays white.
  for (int cy = 0; cy < 4; ++cy)
    for (int cx = 0; cx < 4; ++cx) {
      const EnginePixel p = s.Sample(fill, 35 + 10 * cx, 35 + 10 * cy);
      EXPECT_EQ(Rgb(p), ((cx + cy) & 1 ? kDark : kLight) & 0xFFFFFFu) << cx << "," << cy;
      EXPECT_EQ(p.a, 255);
    }
  EXPECT_EQ(Rgb(s.Sample(fill, 10, 10)), 0xFFFFFFu);
  // A pixel the scratch surface does not hold is transparent.
  EXPECT_EQ(s.Sample(fill, kSize + 5, 50).a, 0);
}

TEST(ScratchImageFill, ModifiedImagesComeFromTheCacheUntilAValueChanges) {
  ScratchScene s;
  ModifiedImageCache& cache = s.g.Blender->m_ModifiedImage;
  // A contrast of -0.5 counts as a change but is applied as 0: the copy
  // keeps the image's pixels.
  s.g.Blender->FileSettings.BitmapContrast = -0.5f;
  TransparencyParams params;
  {
    PixGenScratchImage<> fill;
    fill.Init(s.g, params, s.engine.state);
    EXPECT_EQ(fill.m_bModified, 1);
    EXPECT_EQ(Rgb(s.Sample(fill, 45, 35)), kDark & 0xFFFFFFu);
  }
  CLeadBitmap* first = cache.Image();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(cache.IsValidFor(s.g));
  {
    PixGenScratchImage<> again;
    again.Init(s.g, params, s.engine.state);
  }
  EXPECT_EQ(cache.Image(), first);  // not made again
  s.g.Blender->FileSettings.BitmapSaturation = -1000;
  EXPECT_FALSE(cache.IsValidFor(s.g));
  PixGenScratchImage<> grey;
  grey.Init(s.g, params, s.engine.state);
  const EnginePixel p = s.Sample(grey, 35, 35);
  EXPECT_EQ(p.r, p.g);
  EXPECT_EQ(p.g, p.b);
  EXPECT_TRUE(cache.IsValidFor(s.g));
}

TEST(ScratchImageFill, AlphaComesBackOnlyInTransparentBitmapMode) {
  struct Case {
    BYTE alpha;
    bool transparentMode;
    BYTE hasAlpha;
    BYTE expected;
  };
  // A 32-bit image in that mode reads its alpha even where it is opaque.
  for (const Case& c :
       {Case{200, true, 1, 200}, Case{200, false, 0, 255}, Case{255, true, 1, 255}}) {
    ScratchScene s(c.alpha, false);
    if (c.transparentMode) s.g.Flags4 |= PF4_TRANSBITMAP;
    TransparencyParams params;
    PixGenScratchImage<> fill;
    fill.Init(s.g, params, s.engine.state);
    EXPECT_EQ(fill.m_bHasAlpha, c.hasAlpha) << int(c.alpha) << c.transparentMode;
    EXPECT_EQ(s.Sample(fill, 50, 50).a, c.expected) << int(c.alpha) << c.transparentMode;
    // Outside the image nothing was painted: opaque white.
    const EnginePixel outside = s.Sample(fill, 10, 10);
    EXPECT_EQ(outside.a, 255);
    EXPECT_EQ(Rgb(outside), 0xFFFFFFu);
  }
}

TEST(ScratchImageFill, AnImageDrawnBeforeIsPaintedFromItsMainSurface) {
  ScratchScene s;
  CLeadBitmap* image = s.g.Blender->GetLeadBitmap();
  ASSERT_EQ(image->LoadSurface(true), LEAD_SUCCESS);  // library pixels freed
  image->GetSurface()->FillPixels(0xFF0000FFu);       // edited in the surface
  TransparencyParams params;
  PixGenScratchImage<> fill;
  fill.Init(s.g, params, s.engine.state);
  EXPECT_EQ(fill.m_bModified, 0);
  EXPECT_EQ(Rgb(s.Sample(fill, 35, 35)), 0x0000FFu);
  EXPECT_EQ(Rgb(s.Sample(fill, 65, 65)), 0x0000FFu);
}

TEST(ScratchImageFill, ASlantAloneStretchesAnUnadjustedCopyOverTheSlantedBounds) {
  ScratchScene s;
  s.g.Italic = 0.3f;
  s.Prepare();
  TransparencyParams params;
  PixGenScratchImage<> fill;
  fill.Init(s.g, params, s.engine.state);
  EXPECT_EQ(fill.m_bModified, 1);
  ASSERT_NE(s.g.Blender->m_ModifiedImage.Image(), nullptr);
  // The copy keeps the image's pixels; the first cell starts at the left
  // of the bounds, which the slant has widened.
  const RECT d = MapRealRectToDevice(s.engine.state, s.g.Nodes->CalcBounds());
  ASSERT_GT(d.right - d.left, 40);
  EXPECT_EQ(Rgb(s.Sample(fill, d.left + 1, d.top + 1)), kLight & 0xFFFFFFu);
  EXPECT_EQ(Rgb(s.Sample(fill, d.right - 2, d.top + 1)), kDark & 0xFFFFFFu);
}

TEST(ScratchImageFill, ATurnedImageFillsTheTurnedBoundsWithoutGaps) {
  ScratchScene s;
  s.g.Rotation = 3.14159265f / 6;
  s.g.Blender->FileSettings.BitmapSaturation = -1000;
  s.Prepare();
  TransparencyParams params;
  PixGenScratchImage<> fill;
  fill.Init(s.g, params, s.engine.state);
  EXPECT_EQ(fill.m_bModified, 1);
  // The turned copy is larger than the image and is stretched over the
  // turned bounds: every pixel of the turned square shows the image (grey),
  // none the empty corners the turn opens.
  for (int i = 0; i < 16; ++i) {
    const double a = i * 3.14159265 / 8;
    const int x = 50 + static_cast<int>(std::lround(17 * std::cos(a)));
    const int y = 50 + static_cast<int>(std::lround(17 * std::sin(a)));
    const EnginePixel p = s.Sample(fill, x, y);
    EXPECT_EQ(p.r, p.g) << x << "," << y;
    EXPECT_EQ(p.g, p.b) << x << "," << y;
    EXPECT_GT(p.r, 40) << x << "," << y;
  }
  // The corners of the turned bounds lie outside the turned image: the
  // turn's transparent fill, no colour (outside the outline, never shown).
  const RECT d = MapRealRectToDevice(s.engine.state, s.g.Nodes->CalcBounds());
  for (const POINT c : {POINT{d.left + 2, d.top + 2}, POINT{d.right - 3, d.bottom - 3}})
    EXPECT_EQ(Rgb(s.Sample(fill, c.x, c.y)), 0u) << c.x << "," << c.y;
}

TEST(ScratchImageFill, AFailedAlphaPaintThrowsOnlyForOutput) {
  for (const bool output : {false, true}) {
    ScratchScene s(200, false);
    s.g.Flags4 |= PF4_TRANSBITMAP;
    s.engine.OVE2_AlphaBitmapBuffer.Free();  // no surface to paint into
    std::optional<COffscreenRenderScope> scope;
    if (output) scope.emplace();
    TransparencyParams params;
    PixGenScratchImage<> fill;
    if (output) {
      try {
        fill.Init(s.g, params, s.engine.state);
        ADD_FAILURE() << "no exception";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Paint into alpha scratch failed (", 0), 0u)
            << e.what();
      }
    } else {
      EXPECT_NO_THROW(fill.Init(s.g, params, s.engine.state));
    }
  }
}

TEST(ScratchImageFill, DeviceRectanglesMapToImagePixels) {
  const RECT bounds{30, 30, 70, 70};
  struct Case {
    RECT device;
    RECT image;
  };
  for (const Case& c : {Case{{30, 30, 70, 70}, {0, 0, 4, 4}}, Case{{40, 35, 59, 70}, {1, 0, 2, 4}},
                        Case{{25, 30, 70, 75}, {0, 0, 4, 4}}}) {
    const RECT r = DeviceRectToImageRect(bounds, 4, 4, c.device);
    EXPECT_EQ(r.left, c.image.left);
    EXPECT_EQ(r.top, c.image.top);
    EXPECT_EQ(r.right, c.image.right);
    EXPECT_EQ(r.bottom, c.image.bottom);
  }
  // Truncated toward zero, not floored: a corner left of the bounds.
  EXPECT_EQ(DeviceRectToImageRect(bounds, 4, 4, RECT{25, 30, 70, 70}).left, 0);
  EXPECT_EQ(DeviceRectToImageRect(bounds, 4, 4, RECT{10, 30, 70, 70}).left, -2);
}

TEST(ScratchImageFill, TheBitmapRowShowsColourAdjustmentsTheBilinearFillLacks) {
  ScratchScene s;
  EXPECT_FALSE(NeedsScratchImage(s.g));
  s.g.Blender->FileSettings.BitmapSaturation = -1000;
  ASSERT_TRUE(NeedsScratchImage(s.g));
  s.Prepare();
  s.engine.UpdateFeatherMask(&s.g, RGB(255, 255, 255), s.surface, RECT{0, 0, kSize, kSize}, 0);
  // Inside: the checker in greys, light and dark cells apart; outside the
  // outline: the black background untouched.
  for (const POINT p : {POINT{35, 35}, POINT{45, 35}, POINT{65, 65}}) {
    const DWORD v = s.At(p.x, p.y);
    EXPECT_EQ(v & 255, (v >> 8) & 255) << p.x << "," << p.y;
    EXPECT_EQ((v >> 8) & 255, (v >> 16) & 255) << p.x << "," << p.y;
  }
  const int light = s.At(35, 35) & 255, dark = s.At(45, 35) & 255;
  EXPECT_GT(light, dark + 40);
  EXPECT_LT(light, 255);
  EXPECT_GT(dark, 0);
  EXPECT_EQ(s.At(10, 10) & 0xFFFFFFu, 0u);
  EXPECT_EQ(s.At(80, 50) & 0xFFFFFFu, 0u);
}


TEST(BitmapRoute, ZoomSettingsTurnAndEngineChooseTheRoute) {
  using R = BitmapRoute;
  struct Case {
    const char* name;
    BitmapRouteCase c;
    R route;
  };
  auto with = [](auto change) {
    BitmapRouteCase c;
    change(c);
    return c;
  };
  const Case cases[] = {
      {"default, not wide", {}, R::BiLinear},
      {"zoomed in past the surface", with([](auto& c) { c.wide = true; }), R::Direct},
      {"small images quick", with([](auto& c) { c.smallHQ = false; }), R::Direct},
      {"zoomed, bilinear zoom on", with([](auto& c) { c.wide = c.bilinearZoomed = true; }),
       R::BiLinear},
      {"zoomed, for output", with([](auto& c) { c.wide = true, c.screen = false; }), R::BiLinear},
      {"zoomed, turned", with([](auto& c) { c.wide = c.rotated = true; }), R::Nearest},
      {"zoomed, photomask", with([](auto& c) { c.wide = c.photomask = true; }), R::Nearest},
      {"photomask, small quick", with([](auto& c) { c.photomask = true, c.smallHQ = false; }),
       R::Nearest},
      {"turned, not wide", with([](auto& c) { c.rotated = true; }), R::BiLinear},
      {"photomask off the right angle",
       with([](auto& c) { c.photomask = true, c.photomaskSquare = false; }), R::Nothing},
      {"adjusted", with([](auto& c) { c.adjusted = c.wide = true; }), R::Scratch},
      {"high-quality engine's bitmap", with([](auto& c) { c.rasterMode = false; }), R::Scratch},
      {"high-quality engine, zoomed in", with([](auto& c) { c.rasterMode = false, c.wide = true; }),
       R::Scratch},
      {"high-quality engine, photomask",
       with([](auto& c) { c.rasterMode = false, c.photomask = true; }), R::BiLinear},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectBitmapRoute(c.c), c.route) << c.name;
}

// The settings of the bitmap row, given back after each test.
struct RouteSettings {
  int small = Globals.HighQualitySmallBitmaps, zoomed = Globals.BiLinearZoomedBitmaps,
      mode = Globals.DrawingMode;
  ~RouteSettings() {
    Globals.HighQualitySmallBitmaps = small;
    Globals.BiLinearZoomedBitmaps = zoomed;
    Globals.DrawingMode = mode;
  }
};

TEST(BitmapRoute, TheDirectDrawCopiesImagePixelsWithHardCellEdges) {
  RouteSettings saved;
  Globals.DrawingMode = kNextGenerationDrawingMode;
  Globals.BiLinearZoomedBitmaps = 0;
  struct Case {
    const char* name;
    int smallHQ;
    RECT rect;
    bool direct;
  };
  for (const Case& c : {Case{"wider than the surface", 1, RECT{-10, 0, kSize + 10, kSize}, true},
                        Case{"small images quick", 0, RECT{0, 0, kSize, kSize}, true},
                        Case{"bilinear otherwise", 1, RECT{0, 0, kSize, kSize}, false}}) {
    SCOPED_TRACE(c.name);
    Globals.HighQualitySmallBitmaps = c.smallHQ;
    ScratchScene s;
    s.engine.UpdateFeatherMask(&s.g, RGB(255, 255, 255), s.surface, c.rect, 0);
    // Cells of 10 device pixels from (30, 30): the direct draw copies each
    // image pixel whole up to the cell's edge; the bilinear fill blends
    // across it.
    EXPECT_EQ(s.At(31, 35) == kLight, c.direct);
    EXPECT_EQ(s.At(39, 35) == kLight, c.direct);
    EXPECT_EQ(s.At(40, 35) == kDark, c.direct);
    EXPECT_EQ(s.At(20, 50) & 0xFFFFFFu, 0u);
  }
}

TEST(BitmapRoute, UnderTheHighQualityEngineABitmapIsPaintedThroughTheScratchSurface) {
  RouteSettings saved;
  Globals.BiLinearZoomedBitmaps = 0;
  Globals.HighQualitySmallBitmaps = 1;
  // The whole image painted into the bounds: each cell's own colour up to
  // the image's edge (the bilinear fill spans width - 2 image pixels over
  // the bounds and blends the outer cells with their neighbours).
  for (const int mode : {kNextGenerationDrawingMode, 24190}) {
    SCOPED_TRACE(mode);
    Globals.DrawingMode = mode;
    ScratchScene s;
    s.engine.UpdateFeatherMask(&s.g, RGB(255, 255, 255), s.surface, RECT{0, 0, kSize, kSize}, 0);
    const DWORD v = s.At(33, 33);
    const bool own = std::abs(static_cast<int>((v >> 16) & 255) - 240) <= 1 &&
                     std::abs(static_cast<int>((v >> 8) & 255) - 200) <= 1 &&
                     std::abs(static_cast<int>(v & 255) - 40) <= 1;
    EXPECT_EQ(own, mode != kNextGenerationDrawingMode) << std::hex << v;
  }
}

}  // namespace
