// The engine's stack blur: its band and channel forms against its serial
// blur, its views inside larger surfaces against AGG's own kernel.
//
// The band split was run once under ThreadSanitizer (-fsanitize=thread):
// StackBlurBands over the four row bands on four std::threads, joined, then
// over the four column bands, gave the serial bytes with no report. Through
// the system's oneTBB, which is not built with the sanitizer, it reports
// TBB's own task hand-offs instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

// agg_blur.h uses renderer_base without including it. GCC takes the
// reallocation of AGG's pod_vector inside the stack blur for a use after
// free (a false report at AGG's allocator line).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#include <agg2/agg_renderer_base.h>

#include <agg2/agg_blur.h>
#pragma GCC diagnostic pop

#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rendering_buffer.h>

#include "raster/blur/StackBlur.h"
#include "render/DIBRenderSurface.h"
#include "render/RenderSurface.h"

namespace {

struct Pixels {
  int w, h;
  std::vector<BYTE> bytes;
  Pixels(int width, int height) : w(width), h(height), bytes(4 * width * height) {}
  BYTE& at(int x, int y, int c) { return bytes[4 * (y * w + x) + c]; }
  BlurView View() { return MakeBlurView(bytes.data(), w, h, true, 0, 0, w, h); }
  BlurView View(int l, int t, int r, int b) {
    return MakeBlurView(bytes.data(), w, h, true, l, t, r, b);
  }
};

Pixels Random(int w, int h, unsigned seed) {
  Pixels p(w, h);
  std::mt19937 rng(seed);
  for (BYTE& b : p.bytes) b = static_cast<BYTE>(rng() & 0xFF);
  return p;
}

// AGG's four-channel stack blur of the whole image, the oracle.
Pixels AggBlur(Pixels p, unsigned rx, unsigned ry) {
  agg::rendering_buffer rows(p.bytes.data(), p.w, p.h, 4 * p.w);
  agg::pixfmt_bgra32 pixels(rows);
  agg::stack_blur_rgba32(pixels, rx, ry);
  return p;
}

// The serial blur of a whole surface is AGG's own kernel; the band, channel
// and chosen-byte forms must give its bytes.
TEST(StackBlurTest, BandsAndChannelsEqualTheSerialBlurOnRandomSurfaces) {
  struct Case {
    int w, h;
    unsigned rx, ry;
  };
  const Case cases[] = {{37, 23, 1, 1}, {64, 48, 3, 7}, {50, 41, 20, 20}, {30, 300, 254, 254},
                        {3, 17, 5, 5},  {17, 2, 4, 9},  {40, 30, 0, 6},   {40, 30, 6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " r " << c.rx << "," << c.ry);
    const Pixels source = Random(c.w, c.h, c.w * 131 + c.rx);
    Pixels serial = source, bands = source, channels = source, bytes = source;
    StackBlurSerial(serial.View(), c.rx, c.ry);
    if (c.rx > 0 || c.ry > 0) {
      ASSERT_NE(serial.bytes, source.bytes) << "the serial blur blurred";
    }
    StackBlurInBands(bands.View(), c.rx, c.ry);
    StackBlurPerChannel(channels.View(), c.rx, c.ry);
    StackBlurInBands(bytes.View(), c.rx, c.ry, kBlurBlueAlpha);
    StackBlurInBands(bytes.View(), c.rx, c.ry, kBlurGreen | kBlurRed);
    EXPECT_EQ(bands.bytes, serial.bytes);
    EXPECT_EQ(channels.bytes, serial.bytes);
    EXPECT_EQ(bytes.bytes, serial.bytes);
  }
}

TEST(StackBlurTest, RadiiConstantsAndOnePixelLines) {
  // A constant channel stays constant at every radius.
  Pixels flat(30, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 30; ++x) flat.at(x, y, 2) = 173;
  for (unsigned r = 1; r <= 254; ++r) {
    Pixels p = flat;
    StackBlurSerial(p.View(), r, r, kBlurRed);
    ASSERT_EQ(p.bytes, flat.bytes) << "radius " << r;
  }
  // Radius 300 is radius 254.
  const Pixels source = Random(40, 30, 7);
  Pixels big = source, max = source;
  StackBlurSerial(big.View(), 300, 300);
  StackBlurSerial(max.View(), 254, 254);
  EXPECT_EQ(big.bytes, max.bytes);
  // Vertical stripes blurred only vertically stay as they are; blurred
  // horizontally they change.
  Pixels stripes(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      for (int c = 0; c < 4; ++c) stripes.at(x, y, c) = static_cast<BYTE>(x % 3 ? 0 : 255);
  Pixels vertical = stripes, horizontal = stripes;
  StackBlurSerial(vertical.View(), 0, 5);
  StackBlurSerial(horizontal.View(), 5, 0);
  EXPECT_EQ(vertical.bytes, stripes.bytes);
  EXPECT_NE(horizontal.bytes, stripes.bytes);
  // A line of one pixel keeps its value: rows one pixel wide blurred
  // horizontally, columns one pixel high blurred vertically.
  Pixels column = Random(1, 9, 3), row = Random(9, 1, 4);
  const Pixels column0 = column, row0 = row;
  StackBlurSerial(column.View(), 12, 0);
  StackBlurInBands(row.View(), 0, 12);
  EXPECT_EQ(column.bytes, column0.bytes);
  EXPECT_EQ(row.bytes, row0.bytes);
}

TEST(StackBlurTest, AnEdgeRampsOverTheRadius) {
  // Black to the left of column 40, white from it, blurred with radius 8:
  // 0 up to 8 columns before the edge, rising through it, 255 from 8 after.
  Pixels p(80, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 40; x < 80; ++x)
      for (int c = 0; c < 4; ++c) p.at(x, y, c) = 255;
  StackBlurInBands(p.View(), 8, 8);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x <= 31; ++x) ASSERT_EQ(p.at(x, y, 0), 0) << x;
    for (int x = 32; x < 48; ++x) ASSERT_LT(p.at(x, y, 0), p.at(x + 1, y, 0)) << x;
    for (int x = 48; x < 80; ++x) ASSERT_EQ(p.at(x, y, 3), 255) << x;
  }
  EXPECT_NEAR(p.at(40, 0, 1), 128, 16);
}

TEST(StackBlurTest, AViewInsideALargerSurfaceReadsAndWritesNothingOutside) {
  // The rectangle (10, 5) - (40, 25) of a random 60 x 40 surface, blurred in
  // place, equals the same pixels blurred on their own; every pixel
  // outside is untouched.
  const Pixels source = Random(60, 40, 11);
  Pixels alone(30, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x)
      for (int c = 0; c < 4; ++c)
        alone.at(x, y, c) = const_cast<Pixels&>(source).at(x + 10, y + 5, c);
  alone = AggBlur(alone, 9, 9);
  for (bool parallel : {false, true}) {
    Pixels p = source;
    if (parallel)
      StackBlurInBands(p.View(10, 5, 40, 25), 9, 9);
    else
      StackBlurSerial(p.View(10, 5, 40, 25), 9, 9);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) {
        const bool inside = x >= 10 && x < 40 && y >= 5 && y < 25;
        for (int c = 0; c < 4; ++c) {
          const BYTE want =
              inside ? alone.at(x - 10, y - 5, c) : const_cast<Pixels&>(source).at(x, y, c);
          ASSERT_EQ(p.at(x, y, c), want) << parallel << " " << x << "," << y << " byte " << c;
        }
      }
  }
}

TEST(StackBlurTest, GreyCopiesTheBlurredRedIntoBlueAndGreen) {
  Pixels p = Random(16, 8, 5);
  const Pixels before = p;
  StackBlurGrey(p.View(), 0, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(p.at(x, y, 0), before.bytes[4 * (y * 16 + x) + 2]);
      ASSERT_EQ(p.at(x, y, 1), p.at(x, y, 2));
      ASSERT_EQ(p.at(x, y, 3), before.bytes[4 * (y * 16 + x) + 3]);
    }
  Pixels q = before;
  StackBlurGrey(q.View(), 4, 4);
  const Pixels red = AggBlur(before, 4, 4);
  for (int i = 0; i < 16 * 8; ++i) {
    ASSERT_EQ(q.bytes[4 * i + 2], red.bytes[4 * i + 2]);
    ASSERT_EQ(q.bytes[4 * i], red.bytes[4 * i + 2]);
  }
}

TEST(StackBlurTest, BlurSurfaceRectClipsToTheSurfaceAndCountsRowsFromTheTop) {
  // A bottom-up surface, white in its top screen row only. Blurring the rows
  // 0 to 3 with columns -5 to W + 10 spreads the white into row 1 on every
  // column; rows 3 and below (outside the rectangle) stay black.
  for (DWORD order : {RS_BOTTOMUP, RS_TOPDOWN}) {
    CDIBRenderSurface surface;
    ASSERT_TRUE(surface.Create(12, 8, order | RS_NODEFAULTS, "blur"));
    const int W = surface.GetWidth();
    const bool topDown = surface.IsTopDown();
    ASSERT_EQ(topDown, order == RS_TOPDOWN);
    BlurView view = MakeBlurView(surface, 0, 0, W, surface.GetHeight());
    std::fill_n(surface.GetBits(), 4 * W * surface.GetHeight(), BYTE{0});
    for (int x = 0; x < W; ++x) std::fill_n(view.Pixel(x, 0), 4, BYTE{255});
    BlurSurfaceRect(surface, -5, 0, W + 10, 3, 2);
    for (int x = 0; x < W; ++x) {
      EXPECT_GT(view.Pixel(x, 1)[0], 0) << x;
      EXPECT_LT(view.Pixel(x, 0)[0], 255) << x;
      EXPECT_EQ(view.Pixel(x, 3)[0], 0) << x;
    }
    // Constant along each row: the columns beyond the surface read nothing.
    for (int x = 1; x < W; ++x) EXPECT_EQ(view.Pixel(x, 1)[2], view.Pixel(0, 1)[2]);
  }
}

}  // namespace
