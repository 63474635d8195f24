// The pixel generators: the fill-source frame and the solid set-ups, the
// gradient index rules, the image samplers, the four-colour span buffer,
// the hue wheel and the inverting source.
#include <gtest/gtest.h>

#include <cstring>

#include "bitmaps/Color6.h"
#include "geometry/fpoint.h"
#include "graphics/Graphic.h"
#include "raster/AGGEngine2.h"
#include "raster/fills/GradientIndex.h"
#include "raster/fills/InvertSource.h"
#include "raster/fills/PixGenBitmap.h"
#include "raster/fills/PixGenCircularGradient.h"
#include "raster/fills/PixGenFourColorGradient.h"
#include "raster/fills/PixGenHueWheel.h"
#include "raster/fills/PixGenLinearGradient.h"
#include "raster/fills/PixGenMaskAlpha.h"
#include "raster/fills/PixGenRadialGradient.h"
#include "raster/fills/PixGenShadowColour.h"
#include "raster/fills/PixGenSolid.h"

namespace {

// Takes the channels in memory order, blue first, the reverse of RGB(): the fill RGB(10, 20, 30)
// is expected as Px(30, 20, 10, 255). The casts keep the low byte only, so an argument of 256
// would become 0.
EnginePixel Px(int b, int g, int r, int a) {
  return EnginePixel{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g),
                     static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(a)};
}

// Compares the raw bytes, so alpha counts as much as the colour channels.
bool Same(EnginePixel x, EnginePixel y) { return std::memcmp(&x, &y, 4) == 0; }

std::string Text(EnginePixel p) {
  return std::to_string(p.b) + "," + std::to_string(p.g) + "," + std::to_string(p.r) + "," +
         std::to_string(p.a);
}

// An engine in a 100 x 100 band of a 100 x 100 unit view.
class PixGenTest : public ::testing::Test {
 protected:
  // World y runs up and device y runs down, one unit to a pixel. BeginRender comes first because
  // the tests use the engine's state, mask buffer and gradient table.
  void SetUp() override {
    const float world[4] = {0, 100, 100, 0};
    const int device[4] = {0, 0, 100, 100};
    const int clip[4] = {0, 0, 100, 100};
    engine.BeginRender(world, device, clip, nullptr, 0, 0);
    g.Create(nullptr, nullptr, false);
  }

  // A 32-bit image surface, top-down, with pixel (x, y) set by the function.
  template <class F>
  void MakeImage(CDIBRenderSurface& image, int w, int h, F pixel) {
    // A failed ASSERT leaves this helper only; the calling test carries on with the image it has.
    ASSERT_TRUE(image.Create(w, h, RS_TOPDOWN, nullptr));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const EnginePixel p = pixel(x, y);
        std::memcpy(image.GetPixelPtr(x, y), &p, 4);
      }
  }

  // The engine pointer is how a generator set up with Attach reaches the fixture's gradient table,
  // mask buffer and band offset.
  TransparencyParams Params(TransparencyKind kind = TransparencyKind::None) {
    TransparencyParams p;
    p.kind = kind;
    p.engine = &engine;
    return p;
  }

  CAGGEngine2 engine;
  CGraphic g;
};

}  // namespace

// Init must do three things for each colour model: convert the graphic's fill colour, point the
// parameters at the engine whose state it was given, and reset whatever an earlier use left
// behind. A record with no model gives opaque white.
TEST_F(PixGenTest, SolidSetUpsConvertTheFillColourRecord) {
  struct Case {
    const char* what;
    CColor6 colour;
    EnginePixel want;
  };
  CColor6 none;
  CColor6 process;
  process.SetProcess(0, 100, 100, 0);  // red
  CColor6 hsv;
  hsv.SetHSV(120, 100, 100);  // green
  CColor6 rgb(nullptr, nullptr, RGB(10, 20, 30));
  const Case cases[] = {
      {"no model", none, Px(255, 255, 255, 255)},
      {"process", process, Px(0, 0, 255, 255)},
      {"hsv", hsv, Px(0, 255, 0, 255)},
      {"rgb", rgb, Px(30, 20, 10, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.FillColor = c.colour;
    TransparencyParams params;
    // Not a real engine, so Init must replace it before any use. The checks below expect the new
    // pointer both in the caller's record and in the generator's own.
    params.engine = reinterpret_cast<CAGGEngine2*>(0x1234);  // overwritten
    PixGenSolid<> plain;
    // Stale values, put in so that a reset left out of Init shows: pass 5 must return to 0, the
    // enabled flag to 1 and the node list to empty.
    plain.m_nPass = 5;
    plain.m_bEnabled = 0;
    plain.m_nodes.push_back(PathNode());
    plain.Init(g, params, engine.state);
    EXPECT_TRUE(Same(plain.m_color, c.want)) << Text(plain.m_color);
    EXPECT_EQ(params.engine, &engine);
    EXPECT_EQ(plain.m_pEngine, &engine);
    EXPECT_EQ(plain.m_params.engine, &engine);
    EXPECT_TRUE(plain.m_nodes.empty());
    EXPECT_EQ(plain.m_bEnabled, 1);
    EXPECT_EQ(plain.m_nPass, 0);
    EXPECT_EQ(plain.m_nPasses, 1);
    EXPECT_EQ(plain.m_bClampNodes, 0);

    // This variant keeps the converted colour in m_baseColor, from which each pixel starts afresh,
    // so the check reads that member and not m_color.
    PixGenSolid<UniformStep, MaskMultiplyStep, true> uniform;
    uniform.Init(g, params, engine.state);
    EXPECT_TRUE(Same(uniform.m_baseColor, c.want));
    PixGenMaskAlpha mask;
    mask.Init(g, params, engine.state);
    EXPECT_TRUE(Same(mask.m_color, c.want));
    EXPECT_EQ(mask.m_nPasses, 1);
  }
  // No Init here: the two passes are already set by construction.
  PixGenFourColorGradient<> four;
  EXPECT_EQ(four.m_nPasses, 2);
}

TEST_F(PixGenTest, SolidRulesRestoreTheirBaseAndApplyTheirSteps) {
  g.FillColor = CColor6(nullptr, nullptr, RGB(200, 100, 50));
  TransparencyParams params = Params(TransparencyKind::Uniform);
  // A channel c becomes ((c + 1) * 128) >> 8 and alpha stays 255. Blue 50 gives (51 * 128) >> 8 =
  // 25; the added one lets a full 255 give 128.
  params.uniform = UniformTransparency{128, true};
  PixGenSolid<UniformStep, NoMaskStep, true> withBase;
  withBase.Init(g, params, engine.state);
  withBase.SetFillColour(Px(1, 2, 3, 255));  // the renderer's colour is not used
  // Repeating the pixel shows that the step starts from the base each time. Applied to its own
  // result, blue would fall from 25 to (26 * 128) >> 8 = 13 at the second pixel.
  for (int x = 0; x < 5; ++x) {
    withBase.ColourAt(x, 0);
    ASSERT_TRUE(
        Same(withBase.m_color, Px((51 * 128) >> 8, (101 * 128) >> 8, (201 * 128) >> 8, 255)))
        << x << " " << Text(withBase.m_color);
  }
  // Without a base colour of its own the variant premultiplies the
  // renderer's colour, once per pixel, never compounding.
  PixGenSolid<UniformStep, NoMaskStep, false> noBase;
  // Here the colour handed to SetFillColour counts, and the graphic's fill does not. Each pixel
  // must give (101 * 128) >> 8 = 50; compounding would give 25 at the second.
  noBase.Init(g, params, engine.state);
  noBase.SetFillColour(Px(100, 100, 100, 255));
  for (int x = 0; x < 5; ++x) {
    noBase.ColourAt(x, 0);
    ASSERT_EQ(noBase.m_color.b, (101 * 128) >> 8);
  }

  // The shadow colour: premultiplied (colour bytes scaled, opaque) or with
  // the alpha value as alpha.
  g.FillColor = CColor6(nullptr, nullptr, RGB(255, 255, 255));
  TransparencyParams shadow;
  shadow.kind = TransparencyKind::SoftShadow;
  shadow.masked = true;
  shadow.engine = &engine;
  shadow.uniform.f = 128;
  shadow.uniform.channels = true;
  PixGenShadowColour premultiplied;
  premultiplied.Init(g, shadow, engine.state);
  // Empty views put in after Init leave both masks without effect, so the result shows the uniform
  // value 128 alone.
  premultiplied.m_shadowMask.mask = MaskView();
  premultiplied.m_clipMask.mask = MaskView();
  premultiplied.ColourAt(0, 0);
  EXPECT_TRUE(Same(premultiplied.m_color, Px(128, 128, 128, 255))) << Text(premultiplied.m_color);
  // Changed in the generator's own parameters, which the next ColourAt reads without another Init.
  // The white then stays at 255 and the 128 goes into the alpha.
  premultiplied.m_params.uniform.channels = false;
  premultiplied.ColourAt(0, 0);
  EXPECT_TRUE(Same(premultiplied.m_color, Px(255, 255, 255, 128)));
}

TEST_F(PixGenTest, MaskAlphaTakesTheMaskBuffer) {
  ASSERT_TRUE(engine.OVE2_MaskBuffer.IsAllocated());
  engine.OVE2_MaskBuffer.FillPixels(0);
  *engine.OVE2_MaskBuffer.GetPixelPtr(3, 4) = 90;
  TransparencyParams params = Params();
  params.masked = true;
  PixGenMaskAlpha fill;
  fill.Init(g, params, engine.state);
  fill.SetFillColour(Px(1, 2, 3, 255));
  // The mask byte 90 replaces the alpha, while blue, green and red stay as they were, not scaled
  // by it.
  fill.ColourAt(3, 4);
  EXPECT_TRUE(Same(fill.m_color, Px(1, 2, 3, 90)));
  fill.ColourAt(2, 4);
  EXPECT_EQ(fill.m_color.a, 0);
  // Outside the buffer the fill counts as fully covered, whereas a zero byte inside it, as at (2,
  // 4), makes the pixel transparent.
  fill.ColourAt(3, 100);  // below the buffer
  EXPECT_EQ(fill.m_color.a, 255);
}

// Pad clamps to the ends. Reflect folds back, but not as an exact mirror: 256 gives 253 rather
// than 254, and -1 gives 2 rather than 1. A tidier formula would shift the colours of mirrored
// gradients and fail here.
TEST(GradientIndex, ReflectAndPad) {
  const struct {
    int i, reflect, pad;
  } cases[] = {{-1, 2, 0}, {256, 253, 255}, {255, 255, 255}, {510, 1, 255},
               {0, 0, 0},  {-300, 209, 0},  {100, 100, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(gradient::Reflect(c.i, 255), c.reflect) << c.i;
    EXPECT_EQ(gradient::Pad(c.i, 255), c.pad) << c.i;
  }
  // With a last index of 0 there is no range to fold over, and the one valid index must come back.
  EXPECT_EQ(gradient::Reflect(7, 0), 0);
}

TEST_F(PixGenTest, GradientKindsReadTheEngineTable) {
  // Green holds the index and blue its complement, so every entry differs and a wrong index shows
  // in the colour. The top byte is left 0.
  for (int i = 0; i < 256; ++i) engine.GradientTable[i] = 0x00000000u | (i << 8) | (255 - i);
  // The expected alpha is 255 although the table's top byte is 0: the generators supply the
  // opacity themselves.
  auto entry = [](int i) { return Px(255 - i, i, 0, 255); };
  {
    SCOPED_TRACE("linear, pad and reflect, band offset added");
    PixGenLinearGradient<> linear;
    // With a last index of 255 one pixel is one entry, and the start is subtracted: x = 20 gives
    // entry 10. At x = 9 the index is -1, which pads to 0 and, once mirrored, reflects to 2.
    linear.m_length = 255;
    linear.m_start = 10;
    linear.Attach(Params());
    EXPECT_EQ(linear.m_bEnabled, 1);
    linear.ColourAt(20, 3);
    EXPECT_TRUE(Same(linear.m_color, entry(10)));
    linear.ColourAt(9, 3);
    EXPECT_TRUE(Same(linear.m_color, entry(0)));
    linear.m_bMirror = 1;
    linear.ColourAt(9, 3);
    EXPECT_TRUE(Same(linear.m_color, entry(2)));
    linear.m_cos16 = 0;
    // 65536 stands for one entry per pixel. Row 5 with a band offset of 40 counts as row 45, and
    // less the start of 10 that is entry 35.
    linear.m_sin16 = -65536;  // down the screen
    engine.state.bandOffset = 40;
    linear.ColourAt(0, 5);
    EXPECT_TRUE(Same(linear.m_color, entry(35)));
    // The engine is shared by the blocks that follow, whose expected distances assume no band
    // offset.
    engine.state.bandOffset = 0;
  }
  {
    SCOPED_TRACE("radial: a distance below the offset gives entry 0");
    PixGenRadialGradient<> radial;
    radial.m_bRadial = 1;
    radial.m_radius = 255;
    radial.m_centre = FPOINT(50, 50);
    // The offset is taken off the distance from the centre: 5 - 10 is below zero and pads to entry
    // 0, while 30 - 10 gives entry 20.
    radial.m_offset = 10;
    radial.Attach(Params());
    radial.ColourAt(55, 50);
    EXPECT_TRUE(Same(radial.m_color, entry(0)));
    radial.ColourAt(50, 80);
    EXPECT_TRUE(Same(radial.m_color, entry(20)));
  }
  {
    SCOPED_TRACE("circular with its mask copied into the alpha");
    engine.OVE2_MaskBuffer.FillPixels(0);
    *engine.OVE2_MaskBuffer.GetPixelPtr(53, 54) = 60;
    PixGenCircularGradient<NoTransparencyStep, MaskCopyStep> circular;
    circular.m_radius = 255;
    circular.m_centre = FPOINT(50, 50);
    circular.Attach(Params());
    // The pixel lies 3 across and 4 down from the centre, so its distance is 5 and its entry is 5.
    // The mask byte 60 becomes the alpha and leaves the colour unscaled.
    circular.ColourAt(53, 54);
    EXPECT_TRUE(Same(circular.m_color, Px(255 - 5, 5, 0, 60)));
  }
  {
    SCOPED_TRACE("a last index beyond the table disables the generator");
    PixGenLinearGradient<> linear;
    // m_length is the last index, not a count, so a value equal to the number of entries is one
    // too many. It is set before Attach, which makes the check.
    linear.m_length = CAGGEngine2::kGradientEntries;
    linear.Attach(Params());
    EXPECT_EQ(linear.m_bEnabled, 0);
  }
}

TEST_F(PixGenTest, ImageSamplers) {
  CDIBRenderSurface image;
  // Blue tells the column and green the row, so a result names the pixel it came from. Red at 250
  // is close enough to the top for a small brightness to overflow it.
  MakeImage(image, 4, 3, [](int x, int y) { return Px(10 * x, 20 * y, 250, 200); });
  const EnginePixel background = Px(1, 2, 3, 0);
  {
    SCOPED_TRACE("nearest, one pixel left of the image");
    PixGenBitmapNearest<> nearest;
    // The two 0.5 offsets sample at pixel centres, so under the identity transform device pixel
    // (x, y) reads image pixel (x, y).
    nearest.Attach(image, agg::trans_affine(), Params(), background, 0.5, 0.5);
    nearest.BeginSpan(-1, 1, 3);
    nearest.ColourAt(-1, 1);
    EXPECT_TRUE(Same(nearest.m_color, background)) << Text(nearest.m_color);
    nearest.ColourAt(0, 1);
    EXPECT_TRUE(Same(nearest.m_color, Px(0, 20, 250, 200)));
    nearest.ColourAt(1, 1);
    EXPECT_TRUE(Same(nearest.m_color, Px(10, 20, 250, 200)));
  }
  {
    SCOPED_TRACE("bilinear on a pixel centre gives that pixel exactly");
    PixGenBitmapBiLinear<> bilinear;
    bilinear.Attach(image, agg::trans_affine(), Params(), background, 0.5, 0.5);
    bilinear.BeginSpan(1, 1, 2);
    bilinear.ColourAt(1, 1);
    EXPECT_TRUE(Same(bilinear.m_color, Px(10, 20, 250, 200))) << Text(bilinear.m_color);
    bilinear.ColourAt(2, 1);
    EXPECT_TRUE(Same(bilinear.m_color, Px(20, 20, 250, 200)));
    // Half way between two pixels: their mean.
    bilinear.BeginSpan(1, 1, 1);
    bilinear.m_params.kind = TransparencyKind::None;
    PixGenBitmapBiLinear<> half;
    // An x offset of 1.0 puts the sample on the border between columns 1 and 2, so blue is the
    // mean of 10 and 20.
    half.Attach(image, agg::trans_affine(), Params(), background, 1.0, 0.5);
    half.BeginSpan(1, 1, 1);
    half.ColourAt(1, 1);
    EXPECT_EQ(half.m_color.b, 15);
  }
  {
    SCOPED_TRACE("image wholly outside, transparent background: alpha policy");
    PixGenBitmapBiLinear<> outside;
    // The translation moves every sample to about (100, 100), far outside the 4 x 3 image, so only
    // the background is left, with its alpha of 0.
    outside.Attach(image, agg::trans_affine_translation(100, 100), Params(), background, 0.5, 0.5);
    outside.BeginSpan(0, 0, 4);
    for (int x = 0; x < 4; ++x) {
      outside.ColourAt(x, 0);
      ASSERT_EQ(outside.m_color.a, 0);
    }
    // Without image alpha the output is forced opaque, even where the background itself is
    // transparent.
    outside.m_bHasAlpha = 0;
    outside.BeginSpan(0, 0, 4);
    outside.ColourAt(0, 0);
    EXPECT_EQ(outside.m_color.a, 255);
  }
  {
    SCOPED_TRACE("tiled: wraps, brightness clamps, the column form");
    PixGenBitmapTiled<> tiled;
    tiled.Attach(image, agg::trans_affine(), Params(), background, 0.5, 0.5);
    tiled.m_nBrightness = 10;
    // The brightness is added to each colour channel and clamped, and alpha is left alone: blue 0
    // + 10, green 20 + 10, red 250 + 10 held at 255.
    tiled.BeginSpan(4, 1, 1);  // wraps to column 0
    tiled.ColourAt(4, 1);
    EXPECT_TRUE(Same(tiled.m_color, Px(10, 30, 255, 200))) << Text(tiled.m_color);
    tiled.m_nBrightness = -10;
    tiled.BeginSpan(0, 0, 2);
    // This form takes the column once and then steps without coordinates. Columns 0 and 1 both
    // give blue 0 here: 0 - 10 is clamped and 10 - 10 is exact.
    tiled.SetColumn(0);
    tiled.NextColour();
    EXPECT_TRUE(Same(tiled.m_color, Px(0, 0, 240, 200))) << Text(tiled.m_color);
    tiled.NextColour();
    EXPECT_TRUE(Same(tiled.m_color, Px(0, 0, 240, 200)));
  }
  {
    SCOPED_TRACE("colour transform table");
    // One entry for each 24-bit colour, 64 MB in all. The lookup replaces the colour channels
    // only: the result keeps the image's alpha of 200 although the entry's top byte is 0.
    std::vector<std::uint32_t> table(1u << 24);
    // The entry of red 250, green 20, blue 10 (its COLORREF value) holds
    // blue 7, green 8, red 9 in memory order.
    const std::uint32_t index = 250u | (20u << 8) | (10u << 16);
    table[index] = (9u << 16) | (8u << 8) | 7u;
    PixGenBitmapNearest<> nearest;
    nearest.Attach(image, agg::trans_affine(), Params(), background, 0.5, 0.5);
    nearest.m_pColourTable = table.data();
    nearest.BeginSpan(1, 1, 1);
    nearest.ColourAt(1, 1);
    EXPECT_TRUE(Same(nearest.m_color, Px(7, 8, 9, 200)));
  }
}

// The clipped bilinear kind's span colours are the colours it gives pixel
// by pixel: inside the image, across its border and outside it, turned and
// scaled, with and without its alpha, with a brightness offset.
TEST_F(PixGenTest, BilinearSpanColoursAreThePixelByPixelColours) {
  CDIBRenderSurface image;
  // The channels change at different rates, so a sample taken from a wrong neighbour shows. Blue
  // reaches at most 37 * 6 + 5 * 4 = 242 and alpha 90 + 23 * 6 = 228, so neither wraps.
  MakeImage(image, 7, 5, [](int x, int y) {
    return Px(37 * x + 5 * y, 255 - 29 * y, (x * y * 41) & 255, 90 + 23 * x);
  });
  struct Case {
    const char* name;
    agg::trans_affine deviceToImage;
    bool hasAlpha;
    int brightness;
  };
  // The transforms go from device to image, so a scale below 1 enlarges: at 0.37 the 7 columns
  // cover about 19 device pixels.
  const Case cases[] = {
      {"plain", agg::trans_affine(), true, 0},
      {"turned and scaled", agg::trans_affine_rotation(0.4) * agg::trans_affine_scaling(0.37), true,
       0},
      {"turned, no alpha, darker",
       agg::trans_affine_rotation(-1.1) * agg::trans_affine_scaling(0.29), false, -40},
      {"mirrored, brighter", agg::trans_affine_scaling(-0.61, 0.45), true, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows from -3 to 15 and the columns from -20 to 69 run past the image's edges, so the
    // spans take in border and background pixels too.
    for (int y = -3; y < 16; ++y) {
      constexpr unsigned kLen = 90;
      // Separate generators, so that neither way of asking can lean on state the other has left.
      PixGenBitmapBiLinear<> span, single;
      for (PixGenBitmapBiLinear<>* gen : {&span, &single}) {
        gen->Attach(image, c.deviceToImage, Params(), Px(1, 2, 3, 0), 0.5, 0.5);
        gen->m_bHasAlpha = c.hasAlpha ? 1 : 0;
        gen->m_nBrightness = c.brightness;
        gen->BeginSpan(-20, y, kLen);
      }
      // In two blocks, as the pixel formats ask for them.
      EnginePixel colours[kLen];
      // One BeginSpan serves both blocks: the second starts at -20 + 50 = 30 and must carry on
      // exactly where the first stopped.
      span.SpanColours(-20, y, 50, colours);
      span.SpanColours(30, y, kLen - 50, colours + 50);
      for (unsigned i = 0; i < kLen; ++i) {
        single.ColourAt(-20 + static_cast<int>(i), y);
        ASSERT_TRUE(Same(colours[i], single.m_color))
            << "row " << y << " pixel " << i << ": " << Text(colours[i]) << " against "
            << Text(single.m_color);
      }
    }
  }
}

TEST_F(PixGenTest, FourColourSpanBufferGrowsInBlocksAndRefusesHugeSpans) {
  PixGenFourColorGradient<NoTransparencyStep, NoMaskStep> four;
  four.Attach(Params());
  const agg::rgba8 red(255, 0, 0);
  // The triangle reaches far beyond the span and has one colour at all corners, so every pixel
  // must be that red whatever the interpolation does.
  four.SetPassTriangle(red, red, red, -1000, -1000, 3000, -1000, -1000, 3000);
  // The capacity grows in blocks of 256 pixels: 300 needs two, 513 needs three. A shorter span
  // keeps the larger buffer.
  four.BeginSpan(0, 5, 300);
  EXPECT_EQ(four.Capacity(), 512u);
  four.ColourAt(299, 5);
  EXPECT_TRUE(Same(four.m_color, Px(0, 0, 255, 255))) << Text(four.m_color);
  four.BeginSpan(0, 5, 100);
  EXPECT_EQ(four.Capacity(), 512u);
  four.BeginSpan(0, 5, 513);
  EXPECT_EQ(four.Capacity(), 768u);
  // Rounded up to a whole block this is 2^30 pixels; at four bytes each that is 2^32, which a
  // 32-bit size would hold as 0. The span is refused and the old buffer kept.
  four.BeginSpan(0, 5, (1u << 30) - 200);
  EXPECT_EQ(four.Capacity(), 768u);  // never asked for
  // After a refused span the colour is transparent, not a leftover of the earlier red.
  four.ColourAt(0, 5);
  EXPECT_EQ(four.m_color.a, 0);
}

TEST(PixGenHueWheel, AngleZeroAndHalfPi) {
  PixGenHueWheel wheel;
  wheel.m_cx = 50;
  wheel.m_cy = 50;
  auto hue = [](float h) {
    CColor6 c;
    c.SetHSV(h, 90, 90);
    return ColourRefPixel(c.ToCOLORREF());
  };
  wheel.ColourAt(80, 50);  // straight right: hue 0, taken as 1 degree
  EXPECT_TRUE(Same(wheel.m_color, hue(1)));
  wheel.ColourAt(50, 90);  // straight below: pi / 2, hue 90
  EXPECT_TRUE(Same(wheel.m_color, hue(90)));
  // Guards the two checks above: they would prove nothing if both hues gave the same pixel.
  EXPECT_FALSE(Same(hue(1), hue(90)));
}

// The kept colour of a hue is the one the colour record gives for the
// pixel's angle, whether made just now or earlier by another pixel.
TEST(PixGenHueWheel, KeptHuesMatchTheColourRecord) {
  PixGenHueWheel wheel;
  wheel.m_cx = 40;
  wheel.m_cy = 40;
  const FPOINT centre(40, 40);
  // The second pass asks again for hues already kept. In steps of 3 no coordinate equals 40, so
  // neither the centre nor the angle 0, with its special rule, is met and the plain angle can be
  // compared.
  for (int pass = 0; pass < 2; ++pass)
    for (int y = 0; y <= 80; y += 3)
      for (int x = 0; x <= 80; x += 3) {
        // Radians to degrees, narrowed to float before the hue is set.
        const auto degrees = static_cast<float>(
            centre.AngleTo(FPOINT(static_cast<float>(x), static_cast<float>(y))) *
            57.29577950560105);
        CColor6 c;
        c.SetHSV(degrees, 90, 90);
        wheel.ColourAt(x, y);
        ASSERT_TRUE(Same(wheel.m_color, ColourRefPixel(c.ToCOLORREF())))
            << "pass " << pass << " at " << x << ", " << y;
      }
}

TEST(InvertSource, ComplementsTheDestination) {
  std::uint8_t pixels[8] = {10, 20, 30, 40, 255, 255, 255, 255};
  // Two pixels in one row of 8 bytes. The generator reads them as its source, so it has to be
  // attached to the rows being painted.
  agg::rendering_buffer rows(pixels, 2, 1, 8);
  InvertSource<> invert;
  invert.Attach(rows, nullptr);
  invert.ColourAt(0, 0);
  // Each colour channel becomes 255 minus itself, 10 giving 245. Alpha is not complemented: 40
  // becomes 255, not 215.
  EXPECT_TRUE(Same(invert.m_color, Px(245, 235, 225, 255)));
  invert.ColourAt(1, 0);
  EXPECT_TRUE(Same(invert.m_color, Px(0, 0, 0, 255)));
}
