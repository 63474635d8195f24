// The pixel cache's gradient and transparency ramps, its coverage
// operations and its compositing: the fill ramps against the raster
// engine's gradient generators, the transparency ramps' rules at their
// edges, and the per-pixel blends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "raster/fills/PixGenCircularGradient.h"
#include "raster/fills/PixGenEllipticalGradient.h"
#include "raster/fills/PixGenLinearGradient.h"
#include "raster/pixelcache/AGGPixBuf.h"
#include "raster/pixelcache/EllipticFillRamp.h"
#include "raster/pixelcache/LinearAlphaRamp.h"
#include "raster/pixelcache/LinearFillRamp.h"
#include "raster/pixelcache/RadialAlphaRamp.h"
#include "raster/pixelcache/RadialFillRamp.h"
#include "tests/raster/ShapeFillScene.h"

namespace {

CColor6 Rgb(int r, int g, int b) { return CColor6(nullptr, nullptr, RGB(r, g, b)); }

// The largest channel difference between a ramp pixel (blue in byte 0) and
// a generator colour.
template <class Colour>
int Diff(std::uint32_t pixel, const Colour& c) {
  // The pixel is taken apart as 0x00RRGGBB, while a COLORREF holds red in its lowest byte. The top
  // byte is left out of the comparison, so a test that cares about alpha has to check it
  // separately.
  const int b = static_cast<int>(pixel & 0xFF), g = static_cast<int>((pixel >> 8) & 0xFF),
            r = static_cast<int>((pixel >> 16) & 0xFF);
  // Taking the maximum instead of a sum means that a limit of 1 allows each channel to be off by
  // one, but no channel by two. `Colour` needs only members r, g and b, so a plain local struct
  // will do as well as a generator's colour.
  return std::max({std::abs(r - c.r), std::abs(g - c.g), std::abs(b - c.b)});
}

// One layout unit per device pixel over 300 x 200: cache pixels and device
// pixels are the same here.
struct RampScene : ShapeFillScene {
  RampScene() : ShapeFillScene(300, 200) {
    // A blender the graphic already has is kept; the helpers below write through this pointer
    // without checking it.
    if (!g.Blender) g.Blender = new CBlender;
  }
  // Control point i at device (x, y).
  void Point(int i, float x, float y) {
    // Device y counts down and layout y counts up, so y is mirrored in the scene height: with h =
    // 200, device y 150 is stored as 50. The reference generators read these stored points, while
    // the ramps are handed device coordinates directly. Without the mirroring the two would run
    // along different axes.
    g.Blender->ControlPoints[0][i] = FPOINT(x, static_cast<float>(h) - y);
  }
  // Stops: 2 (red to blue) or 8 (colours spread between the ends).
  void Stops(int count, FPOINT a, FPOINT b) {
    // Entries 0 and 1 are the two ends of the gradient and entries 2 to 7 lie between them, so
    // index order is not the order along the axis.
    static const int colours[8][3] = {{255, 0, 0},   {0, 0, 255},   {0, 200, 0},  {250, 250, 0},
                                      {0, 250, 250}, {120, 0, 180}, {30, 30, 30}, {255, 255, 255}};
    g.Blender->m_nGradNodeCount = count;
    for (int i = 0; i < count; ++i)
      g.Blender->Colors[i] = Rgb(colours[i][0], colours[i][1], colours[i][2]);
    Point(0, a.x, a.y);
    Point(1, b.x, b.y);
    // Intermediate stops on the axis, in order from the start.
    for (int i = 2; i < count; ++i) {
      // With 8 stops, stop 2 lies at 1/7 of the axis and stop 7 at 6/7. On the axis from x = 40 to
      // x = 240, stop 2 therefore falls at about x = 68.6. With 2 stops the loop does not run.
      const float t = static_cast<float>(i - 1) / static_cast<float>(count - 1);
      Point(i, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
  }
  // Left as constructed; it is there because the reference generators' Init asks for it.
  TransparencyParams params;
};

// One gradient axis in device pixels, from a to b, with the number of stops along it.
struct RampCase {
  const char* name;
  int stops;
  FPOINT a, b;
};

// Each axis ends well inside the 300 x 200 scene, so the comparison also covers pixels before the
// first anchor and past the second. In the 45 degree cases the axis runs 140 pixels right and 140
// up.
const RampCase kLinearCases[] = {
    {"0 degrees, 2 stops", 2, FPOINT(40, 100), FPOINT(240, 100)},
    {"0 degrees, 8 stops", 8, FPOINT(40, 100), FPOINT(240, 100)},
    {"45 degrees, 2 stops", 2, FPOINT(50, 150), FPOINT(190, 10)},
    {"45 degrees, 8 stops", 8, FPOINT(50, 150), FPOINT(190, 10)},
    {"reflected (anchors swapped), 2 stops", 2, FPOINT(240, 100), FPOINT(40, 100)},
    {"reflected (anchors swapped), 8 stops", 8, FPOINT(240, 100), FPOINT(40, 100)},
};

}  // namespace

// Both gradients are built from the same anchors and colours, then compared on every third pixel
// of every third row: 100 columns by 67 rows.
TEST(PixelCacheRamps, LinearFillRampMatchesTheRasterEnginesGradient) {
  for (const RampCase& c : kLinearCases) {
    SCOPED_TRACE(c.name);
    RampScene scene;
    scene.Stops(c.stops, c.a, c.b);
    PixGenLinearGradient<> reference;
    reference.Init(scene.g, scene.params, scene.engine.state);
    // Comparing against a reference that had not been enabled would prove nothing, so the test
    // stops here in that case.
    ASSERT_EQ(reference.m_bEnabled, 1);
    LinearFillRamp ramp;
    ASSERT_TRUE(ramp.Setup(scene.g, c.a.x, c.a.y, c.b.x, c.b.y));
    // The table has an entry for both ends of the axis, hence one more than its length; a length
    // of 0 still gives one entry.
    EXPECT_EQ(ramp.table.size(), static_cast<std::size_t>(ramp.length) + 1);
    int worst = 0;
    for (int y = 0; y < scene.h; y += 3) {
      // PixelAt takes only x, so the row has to be set before the inner loop reads any pixel.
      ramp.SetRow(y);
      for (int x = 0; x < scene.w; x += 3) {
        // ColourAt leaves its result in m_color, so it must run before the difference is taken.
        reference.ColourAt(x, y);
        worst = std::max(worst, Diff(ramp.PixelAt(x), reference.m_color));
      }
    }
    // One level of rounding difference per channel is accepted. Only the worst pixel is kept, so a
    // bad ramp gives one failure per case, not thousands.
    EXPECT_LE(worst, 1);
  }
}

TEST(PixelCacheRamps, RadialAndEllipticFillRampsMatchTheRasterEnginesGradients) {
  for (const int stops : {2, 8}) {
    SCOPED_TRACE(stops);
    RampScene scene;
    // The edge point is 80 right of and 60 below the centre, so the radius is exactly 100. The
    // scene's corners are about 180 from the centre, so pixels beyond the radius are compared too.
    scene.Stops(stops, FPOINT(150, 100), FPOINT(230, 160));
    PixGenCircularGradient<> reference;
    reference.Init(scene.g, scene.params, scene.engine.state);
    RadialFillRamp ramp;
    ASSERT_TRUE(ramp.Setup(scene.g, 150, 100, 230, 160));
    EXPECT_EQ(ramp.lastIndex, 100);
    int worst = 0;
    for (int y = 0; y < scene.h; y += 3)
      for (int x = 0; x < scene.w; x += 3) {
        reference.ColourAt(x, y);
        worst = std::max(worst, Diff(ramp.PixelAt(x, y), reference.m_color));
      }
    EXPECT_LE(worst, 1);
  }
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "elliptic, 45 degrees" : "elliptic, 0 degrees");
    RampScene scene;
    scene.g.Blender->Colors[0] = Rgb(250, 10, 0);
    scene.g.Blender->Colors[1] = Rgb(0, 40, 220);
    // The third point sets the extent across the main axis. Unturned, the half axes are 100 and 50
    // pixels. Turned, the offsets are (70, -70) and (35, 35), still perpendicular and still in the
    // ratio 2 to 1.
    const FPOINT a(150, 100), b = turned ? FPOINT(220, 30) : FPOINT(250, 100),
                              third = turned ? FPOINT(185, 135) : FPOINT(150, 150);
    scene.Point(0, a.x, a.y);
    scene.Point(1, b.x, b.y);
    scene.Point(2, third.x, third.y);
    PixGenEllipticalGradient<> reference;
    reference.Init(scene.g, scene.params, scene.engine.state);
    EllipticFillRamp ramp;
    ASSERT_TRUE(ramp.Setup(scene.g, a.x, a.y, b.x, b.y, third.x, third.y));
    int worst = 0, compared = 0;
    for (int y = 0; y < scene.h; y += 3)
      for (int x = 0; x < scene.w; x += 3) {
        // ColourAt may leave its argument untouched, so the pixel starts from a value far from
        // either end colour: its green is 0xBE, while the gradient's green stays between 10 and
        // 40. A skipped write then shows up as a large difference.
        std::uint32_t pixel = 0xDEADBEEF;
        ramp.ColourAt(pixel, x, y);
        reference.ColourAt(x, y);
        worst = std::max(worst, Diff(pixel, reference.m_color));
        ++compared;
      }
    EXPECT_LE(worst, 1) << compared;
  }
}

TEST(PixelCacheRamps, DegenerateFillRamps) {
  RampScene scene;
  scene.g.Blender->Colors[0] = Rgb(10, 20, 30);
  scene.g.Blender->Colors[1] = Rgb(200, 200, 200);
  {
    SCOPED_TRACE("linear anchors on one point: one entry for every pixel");
    scene.Point(0, 50, 50);
    scene.Point(1, 50, 50);
    LinearFillRamp ramp;
    ASSERT_TRUE(ramp.Setup(scene.g, 50, 50, 50, 50));
    EXPECT_EQ(ramp.length, 0);
    ASSERT_EQ(ramp.table.size(), 1u);
    ramp.SetRow(10);
    EXPECT_EQ(ramp.PixelAt(0), ramp.table[0]);
    // The start colour (through the blend's HSV steps).
    struct {
      int r = 10, g = 20, b = 30;
    } start;
    EXPECT_LE(Diff(ramp.table[0], start), 2);
    // Diff ignores the top byte, so the opaque alpha of the linear table is checked on its own.
    EXPECT_EQ(ramp.table[0] >> 24, 0xFFu);
  }
  {
    SCOPED_TRACE("radial edge 10.9 pixels out: 11 entries, the last from 10 on");
    scene.Point(0, 100, 100);
    scene.Point(1, 110.9f, 100);
    RadialFillRamp ramp;
    ASSERT_TRUE(ramp.Setup(scene.g, 100, 100, 110.9f, 100));
    // The distance 10.9 is cut to 10, not rounded to 11.
    EXPECT_EQ(ramp.lastIndex, 10);
    EXPECT_EQ(ramp.table.size(), 11u);
    // This pixel is exactly 10 from the centre and the next one is 40 away; both read the last
    // entry. The pixel at x = 95 is 5 away and must still be part of the way along the ramp.
    EXPECT_EQ(ramp.PixelAt(90, 100), ramp.table[10]);
    EXPECT_EQ(ramp.PixelAt(100, 140), ramp.table[10]);
    EXPECT_NE(ramp.PixelAt(95, 100), ramp.table[10]);
  }
  {
    SCOPED_TRACE("elliptic with lastIndex 0 writes nothing");
    EllipticFillRamp ramp;
    // The centre and the axis point coincide, which gives lastIndex 0 although the third point is
    // 10 pixels away. Setup still succeeds, so its result does not tell a caller that nothing will
    // be painted.
    ASSERT_TRUE(ramp.Setup(scene.g, 80, 80, 80, 80, 80, 90));
    EXPECT_EQ(ramp.lastIndex, 0);
    std::uint32_t pixel = 0x12345678;
    ramp.ColourAt(pixel, 10, 10);
    EXPECT_EQ(pixel, 0x12345678u);
  }
  {
    SCOPED_TRACE("elliptic channel steps truncate the whole sum: 255, 229, ...");
    EllipticFillRamp ramp;
    ASSERT_TRUE(ramp.SetupColours(RGB(255, 0, 0), RGB(0, 0, 0), 0, 0, 10, 0, 0, 5));
    EXPECT_EQ(ramp.lastIndex, 10);
    EXPECT_EQ((ramp.table[0] >> 16) & 0xFF, 255u);
    // A tenth of the way from 255 to 0 is 255 - 25.5 = 229.5, cut to 229. Cutting the step to 25
    // first would give 230.
    EXPECT_EQ((ramp.table[1] >> 16) & 0xFF, 229u);
    // Entries of this table carry 0 in the top byte, unlike the linear table's 0xFF.
    EXPECT_EQ(ramp.table[1] >> 24, 0u);
  }
}

TEST(PixelCacheRamps, TransparencyRampsAtTheirEdges) {
  AGGPixBuf cache;
  ASSERT_TRUE(cache.Init(64, 8));
  // Refills the whole coverage plane and hands back the shared cache. It is called inside each
  // ramp's argument list, so no case sees what the one before it left behind.
  auto covered = [&cache](BYTE value) {
    cache.FillCoverage(value);
    return &cache;
  };
  struct Case {
    const char* name;
    std::function<void()> apply;
    std::vector<std::pair<int, int>> columnsAndValues;  // row 4
  };
  // In the linear fall-off, column 30 is halfway from 10 to 50, so opacity 128 gives 64. In the
  // plain radial case the centre gives (201 x 255) >> 8 = 200, the coverage unchanged. Reversed,
  // the centre gives 255 - 200 = 55. In the elliptical case column 40 is at half the radius yet
  // keeps 191, three quarters of 255, so that fall-off is not proportional to distance.
  const Case cases[] = {
      {"linear anchors coincide: unchanged",
       [&] {
         LinearAlphaRamp r;
         r.Setup(20, 4, 20, 4, 255, 255);
         ApplyLinearAlphaRamp(0, 0, 64, 8, *covered(200), r);
       },
       {{0, 200}, {20, 200}, {63, 200}}},
      {"linear fall-off 0: unchanged",
       [&] {
         LinearAlphaRamp r;
         r.Setup(10, 4, 50, 4, 0, 255);
         ApplyLinearAlphaRamp(0, 0, 64, 8, *covered(200), r);
       },
       {{0, 200}, {30, 200}, {63, 200}}},
      {"linear fall-off 255: 0 before the first anchor, opacity from the second",
       [&] {
         LinearAlphaRamp r;
         r.Setup(10, 4, 50, 4, 255, 128);
         ApplyLinearAlphaRamp(0, 0, 64, 8, *covered(255), r);
       },
       {{0, 0}, {10, 0}, {30, 64}, {50, 128}, {63, 128}}},
      {"radial anchors coincide: unchanged",
       [&] {
         RadialAlphaRamp r;
         r.Setup(30, 4, 30, 4, 30, 4, false, 255, 255, false);
         ApplyRadialAlphaRamp(0, 0, 64, 8, *covered(77), r);
       },
       {{0, 77}, {30, 77}}},
      {"radial fall-off 0: unchanged",
       [&] {
         RadialAlphaRamp r;
         r.Setup(30, 4, 50, 4, 30, 10, false, 0, 255, false);
         ApplyRadialAlphaRamp(0, 0, 64, 8, *covered(77), r);
       },
       {{30, 77}, {40, 77}, {63, 77}}},
      {"radial: centre ((c+1)x255)>>8, 0 at and beyond the radius",
       [&] {
         RadialAlphaRamp r;
         r.Setup(30, 4, 50, 4, 30, 10, false, 255, 255, false);
         ApplyRadialAlphaRamp(0, 0, 64, 8, *covered(200), r);
       },
       {{30, 200}, {50, 0}, {10, 0}, {63, 0}}},
      {"radial reversed, opacity 200: 55 at the centre, 255 from the radius",
       [&] {
         RadialAlphaRamp r;
         r.Setup(30, 4, 50, 4, 30, 10, false, 255, 200, true);
         ApplyRadialAlphaRamp(0, 0, 64, 8, *covered(255), r);
       },
       {{30, 55}, {50, 255}, {63, 255}}},
      {"elliptical: the radius along the axis, across it divided by the aspect",
       [&] {
         RadialAlphaRamp r;
         r.Setup(30, 4, 50, 4, 30, 6, true, 255, 255, false);
         ApplyRadialAlphaRamp(0, 0, 64, 8, *covered(255), r);
       },
       {{30, 255}, {50, 0}, {40, 191}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.apply();
    for (const auto& [x, v] : c.columnsAndValues) EXPECT_EQ(*cache.CoveragePixelAt(x, 4), v) << x;
  }
  {
    SCOPED_TRACE("elliptical: 2 rows across with aspect 0.1 fall outside");
    RadialAlphaRamp r;
    r.Setup(30, 4, 50, 4, 30, 6, true, 255, 255, false);
    // The third point is 2 pixels from the centre and the radius is 20, so the aspect is 2 / 20. A
    // pixel 2 rows across then counts as 2 / 0.1 = 20 pixels away, exactly on the radius, where
    // coverage is already 0.
    EXPECT_FLOAT_EQ(r.aspect, 0.1f);
    std::uint8_t c = 255;
    r.ApplyToPixel(c, 30, 6);
    EXPECT_EQ(c, 0);
  }
}

TEST(PixelCacheRamps, InkCoverageAndMergeIntoAlpha) {
  AGGPixBuf cache;
  ASSERT_TRUE(cache.Init(4, 2));
  CDIBRenderSurface ink;
  ASSERT_TRUE(ink.Create(4, 2, RS_TOPDOWN | RS_NODEFAULTS, nullptr));
  ink.FillPixels(0xFFFFFFFFu);
  *ink.GetPixelPtr(1, 0) = 0xFF000000u;  // black
  *ink.GetPixelPtr(2, 0) = 0xFF808080u;
  cache.FillCoverage(255);
  MultiplyMaskByInkCoverage(ink, cache, 1.0);
  EXPECT_EQ(*cache.CoveragePixelAt(0, 0), 0);    // white clears
  EXPECT_EQ(*cache.CoveragePixelAt(1, 0), 255);  // black keeps
  EXPECT_EQ(*cache.CoveragePixelAt(2, 0), 127);  // ((127 + 1) x 255) >> 8, then x 256 >> 8
  // The call above changed the coverage in place, so it is filled again before the second strength
  // is tried.
  cache.FillCoverage(255);
  *ink.GetPixelPtr(0, 1) = 0xFF000000u;
  // 0.5 x 255 is cut to 127. Black ink leaves 255 after the first step, and (255 x 128) >> 8 =
  // 127. At strength 1.0 the factor is 256, which is why black kept its full 255 above.
  MultiplyMaskByInkCoverage(ink, cache, 0.5);  // k = 127
  EXPECT_EQ(*cache.CoveragePixelAt(0, 1), 127);

  struct Merge {
    const char* name;
    BYTE blend, valid, alpha, coverage, expected;
  };
  // Without valid coverage the stored 0 is not used: alpha 128 stands in for t, and (129 x 128) >>
  // 8 = 64. With coverage, t = 200 x 100 / 255 = 78, and (79 x 200) >> 8 = 61. Without blending,
  // the pixel's own alpha of 17 has no influence on the result.
  const Merge merges[] = {
      {"blend, no valid coverage: alpha enters twice", 1, 0, 128, 0, 64},
      {"blend, alpha 0 stays", 1, 1, 0, 200, 0},
      {"blend with coverage: t = 78, then ((79 x 200) >> 8)", 1, 1, 200, 100, 61},
      {"no blend: the coverage", 0, 1, 17, 100, 100},
      {"no blend, no coverage: 255", 0, 0, 17, 100, 255},
  };
  for (const Merge& m : merges) {
    SCOPED_TRACE(m.name);
    cache.blendCoverage = m.blend;
    cache.valid = m.valid;
    cache.FillCoverage(m.coverage);
    *cache.ColourPixelAt(3, 1) = static_cast<DWORD>(m.alpha) << 24 | 0x00102030u;
    cache.MergeCoverageIntoAlpha();
    const BYTE a = static_cast<BYTE>(*cache.ColourPixelAt(3, 1) >> 24);
    EXPECT_EQ(a, m.expected);
  }
  // Column 4 is one past the last column of a cache 4 wide. Coordinates outside the cache give a
  // null pointer, so callers must not dereference the result unchecked.
  EXPECT_EQ(cache.ColourPixelAt(4, 0), nullptr);
  EXPECT_EQ(cache.ColourPixelAt(0, -1), nullptr);
  EXPECT_NE(cache.ColourPixelAt(3, 1), nullptr);
}

TEST(PixelCacheRamps, CompositeCopiesOrBlendsOntoTheTarget) {
  AGGPixBuf cache;
  ASSERT_TRUE(cache.Init(2, 1));
  // Places the 2 x 1 cache on the target with right and bottom exclusive: cache pixel 0 lands on
  // (5, 3) and pixel 1 on (6, 3).
  cache.effectRect = RECT{5, 3, 7, 4};
  *cache.ColourPixelAt(0, 0) = 0x80112233u;  // alpha 128
  *cache.ColourPixelAt(1, 0) = 0x00445566u;  // alpha 0
  CDIBRenderSurface opaque;
  ASSERT_TRUE(opaque.Create(10, 6, RS_TOPDOWN | RS_NODEFAULTS, nullptr));
  {
    SCOPED_TRACE("opaque, no clip, blendCoverage 0: the colours copied, fourth byte 0");
    opaque.FillPixels(0xFFFFFFFFu);
    cache.blendCoverage = 0;
    cache.Composite(opaque, 0, 0, 10, 6, nullptr);
    EXPECT_EQ(*opaque.GetPixelPtr(5, 3), 0x00112233u);
    // Without blending the alpha is ignored, so even the pixel with alpha 0 overwrites the target.
    // The next two checks look just left of and just above the rectangle, which must stay
    // untouched.
    EXPECT_EQ(*opaque.GetPixelPtr(6, 3), 0x00445566u);
    EXPECT_EQ(*opaque.GetPixelPtr(4, 3), 0xFFFFFFFFu);
    EXPECT_EQ(*opaque.GetPixelPtr(5, 2), 0xFFFFFFFFu);
  }
  {
    SCOPED_TRACE("opaque, blendCoverage 1: M[a][s] + M[255 - a][t]");
    opaque.FillPixels(0xFFFFFFFFu);
    cache.blendCoverage = 1;
    cache.Composite(opaque, 0, 0, 10, 6, nullptr);
    const int a = 128;
    // Each product is cut to a whole number before the two are added. For blue that is 128 x 51 /
    // 255 = 25 plus 127 x 255 / 255 = 127, so 152.
    auto m = [](int x, int v) { return x * v / 255; };
    const DWORD p = *opaque.GetPixelPtr(5, 3);
    EXPECT_EQ(static_cast<int>(p & 0xFF), m(a, 0x33) + m(255 - a, 255));
    EXPECT_EQ(static_cast<int>((p >> 16) & 0xFF), m(a, 0x11) + m(255 - a, 255));
    EXPECT_EQ(p >> 24, 0u);
    EXPECT_EQ(*opaque.GetPixelPtr(6, 3), 0x00FFFFFFu);  // alpha 0 keeps the target
  }
  {
    SCOPED_TRACE("opaque, blendCoverage 1 over a row: every pixel by the formula");
    // Covered, uncovered and partial pixels in every pairing, an odd count
    // and an odd first column: the pixels taken two at a time give what
    // the formula gives one at a time.
    const BYTE alphas[] = {255, 255, 0, 0, 255, 128, 0, 255, 1, 254, 0};
    const int n = static_cast<int>(sizeof alphas);
    AGGPixBuf row;
    ASSERT_TRUE(row.Init(n, 1));
    row.effectRect = RECT{1, 2, 1 + n, 3};
    row.blendCoverage = 1;
    for (int x = 0; x < n; ++x)
      *row.ColourPixelAt(x, 0) = (DWORD{alphas[x]} << 24) | (0x102030u * (x + 1) & 0xFFFFFFu);
    CDIBRenderSurface target;
    ASSERT_TRUE(target.Create(16, 4, RS_TOPDOWN | RS_NODEFAULTS, nullptr));
    // Each column gets its own colour, so a pixel blended with the wrong neighbour is noticed. The
    // top byte starts at 0xFF and becomes 0 where the cache is composited, which marks the pixels
    // that were written.
    for (int x = 0; x < 16; ++x) *target.GetPixelPtr(x, 2) = 0xFF000000u | (0x0A0B0Cu * x);
    row.Composite(target, 0, 0, 16, 4, nullptr);
    for (int x = 0; x < n; ++x) {
      const DWORD src = *row.ColourPixelAt(x, 0);
      // The cache starts at target column 1, so cache pixel x lies over the colour first written
      // to column x + 1.
      const DWORD before = 0x0A0B0Cu * (x + 1);
      const int a = alphas[x];
      DWORD want = 0;
      for (int c = 0; c < 3; ++c) {
        const int sc = (src >> (8 * c)) & 0xFF, tc = (before >> (8 * c)) & 0xFF;
        // The two divisions must stay separate to match the compositor's rounding. Alpha 255
        // reduces to the source channel and alpha 0 to the target channel.
        want |= static_cast<DWORD>(a * sc / 255 + (255 - a) * tc / 255) << (8 * c);
      }
      EXPECT_EQ(*target.GetPixelPtr(x + 1, 2), want) << "pixel " << x;
    }
    EXPECT_EQ(*target.GetPixelPtr(0, 2), 0xFF000000u);  // left of the cache
  }
  {
    SCOPED_TRACE("transparent over: alpha 0 onto alpha 0 keeps colour and alpha 0");
    CDIBRenderSurface clear;
    // RS_TRANS makes the target carry alpha of its own, so its fourth byte is composited instead
    // of being set to 0.
    ASSERT_TRUE(clear.Create(10, 6, RS_TOPDOWN | RS_NODEFAULTS | RS_TRANS, nullptr));
    clear.FillPixels(0x00ABCDEFu);
    cache.blendCoverage = 1;
    cache.Composite(clear, 0, 0, 10, 6, nullptr);
    EXPECT_EQ(*clear.GetPixelPtr(6, 3), 0x00ABCDEFu);
    const DWORD p = *clear.GetPixelPtr(5, 3);
    EXPECT_EQ(p >> 24, 128u);
    // The target's alpha is 0, so its blue of 0xEF takes no part and the source's 0x33 arrives
    // undiluted, with the source's alpha of 128.
    EXPECT_EQ(p & 0xFF, 0x33u);  // nothing below to mix with
  }
  {
    SCOPED_TRACE("a clip surface's first byte is the alpha");
    CDIBRenderSurface clip;
    ASSERT_TRUE(clip.Create(10, 6, RS_TOPDOWN | RS_NODEFAULTS, nullptr));
    clip.FillPixels(0);
    opaque.FillPixels(0xFFFFFFFFu);
    cache.blendCoverage = 0;
    cache.Composite(opaque, 0, 0, 10, 6, &clip);
    // A clip of 0 holds back the colour even with blendCoverage 0, where the colours would
    // otherwise be copied outright. The fourth byte still goes from 0xFF to 0.
    EXPECT_EQ(*opaque.GetPixelPtr(5, 3), 0x00FFFFFFu);  // clip 0: the target stays
  }
}
