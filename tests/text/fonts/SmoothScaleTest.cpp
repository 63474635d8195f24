// The quick smooth scaling gives the bitmap resize's own bytes for opaque
// pictures, edge pixels the scaled edge falls short of included, and
// declines what it does not reproduce.
#include "text/fonts/SmoothScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bitmaps/LeadBitmap.h"

namespace {

// The resize's bytes for the bitmap's rows, and ours, tightly packed.
struct Scaled {
  bool ours = false;
  std::vector<unsigned char> expected, actual;
};

Scaled BothWays(const CLeadBitmap& picture, int toWidth, int toHeight) {
  Scaled result;
  const int width = picture.GetWidth(), height = picture.GetHeight();
  const std::size_t line = static_cast<std::size_t>(picture.GetBytesPerLine());
  std::vector<unsigned char> rows(line * height);
  for (int y = 0; y < height; ++y) picture.GetRow(y, &rows[y * line], line);
  result.actual.resize(static_cast<std::size_t>(toWidth) * toHeight * 4);
  result.ours =
      SmoothScaleOpaque(rows.data(), line, width, height, toWidth, toHeight, result.actual.data());
  CLeadBitmap resized;
  resized.CopyFrom(picture);
  EXPECT_EQ(resized.Resample(toWidth, toHeight), LEAD_SUCCESS);
  const std::size_t out = static_cast<std::size_t>(toWidth) * 4;
  result.expected.resize(out * toHeight);
  for (int y = 0; y < toHeight; ++y) resized.GetRow(y, &result.expected[y * out], out);
  return result;
}

}  // namespace

TEST(SmoothScaleTest, OpaquePicturesGetTheResizesOwnBytes) {
  // Up, down by up to half, uniform and not, widths not a multiple of 4,
  // targets whose scaled right edge (77 -> 103) or bottom edge (73 x 394
  // -> 94 x 512) falls a hair short and is covered 254/255, one pixel.
  struct Case {
    int width, height, toWidth, toHeight;
  };
  const Case cases[] = {{120, 150, 160, 200}, {50, 150, 67, 200},  {7, 9, 40, 200},
                        {150, 150, 150, 300}, {120, 150, 96, 120}, {200, 200, 100, 100},
                        {77, 149, 103, 200},  {73, 394, 94, 512},  {59, 490, 61, 512},
                        {1, 1, 5, 5},         {64, 64, 500, 500},  {3, 200, 2, 100},
                        {130, 150, 173, 200}, {260, 140, 130, 70}};
  unsigned seed = 1;
  const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  // Random colours, and letter-like pictures: runs of black and white
  // with a grey pixel now and then, rows often repeated, so that groups of
  // target pixels read plain black or white alone, across 64-column
  // boundaries too, or not quite; and the same runs with no grey at all,
  // black and white alone, as every candidate and sample is.
  enum Kind { kRandom, kLetterLike, kBlackAndWhite };
  for (const Kind kind : {kRandom, kLetterLike, kBlackAndWhite})
    for (const Case& c : cases) {
      const bool letterLike = kind != kRandom;
      SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " to " << c.toWidth << "x"
                                      << c.toHeight << (letterLike ? ", letter-like" : "")
                                      << (kind == kBlackAndWhite ? ", black and white" : ""));
      CLeadBitmap picture;
      ASSERT_EQ(picture.Create(c.width, c.height, 32), LEAD_SUCCESS);
      std::vector<unsigned> row(static_cast<std::size_t>(c.width));
      for (int y = 0; y < c.height; ++y) {
        if (!letterLike) {
          for (unsigned& pixel : row)
            pixel = 0xFF000000u | (next() & 0xFF) << 16 | (next() & 0xFF) << 8 | (next() & 0xFF);
        } else if (y == 0 || next() % 4 == 0) {
          unsigned colour = 0xFFFFFFFFu;
          for (int x = 0; x < c.width; ++x) {
            if (next() % 23 == 0) colour ^= 0x00FFFFFFu;
            row[x] = kind == kLetterLike && next() % 41 == 0 ? 0xFF808080u : colour;
          }
        }
        for (int x = 0; x < c.width; ++x) picture.SetPixel(x, y, row[x]);
      }
      const Scaled scaled = BothWays(picture, c.toWidth, c.toHeight);
      ASSERT_TRUE(scaled.ours);
      EXPECT_TRUE(scaled.actual == scaled.expected);
    }
}

TEST(SmoothScaleTest, DeclinesWhatTheResizeDrawsAnotherWay) {
  CLeadBitmap picture;
  ASSERT_EQ(picture.Create(40, 30, 32), LEAD_SUCCESS);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) picture.SetPixel(x, y, 0xFFFFFFFFu);
  std::vector<unsigned char> rows(40 * 4 * 30);
  // Room for the largest target asked for, which a decline leaves as it is.
  std::vector<unsigned char> out(600 * 500 * 4, 7);
  const auto rowsNow = [&] {
    for (int y = 0; y < 30; ++y) picture.GetRow(y, &rows[y * 160], 160);
  };
  rowsNow();
  EXPECT_TRUE(SmoothScaleOpaque(rows.data(), 160, 40, 30, 60, 45, out.data()));
  std::fill(out.begin(), out.end(), 7);
  EXPECT_FALSE(SmoothScaleOpaque(rows.data(), 160, 40, 30, 40, 30, out.data())) << "the same size";
  EXPECT_FALSE(SmoothScaleOpaque(rows.data(), 160, 40, 30, 19, 30, out.data())) << "below half";
  EXPECT_FALSE(SmoothScaleOpaque(rows.data(), 160, 40, 30, 600, 45, out.data()))
      << "wider than 512";
  EXPECT_FALSE(SmoothScaleOpaque(rows.data(), 160, 40, 30, 500, 600, out.data()))
      << "over 512 x 512";
  EXPECT_FALSE(SmoothScaleOpaque(rows.data(), 100, 40, 30, 60, 45, out.data())) << "rows too short";
  picture.SetPixel(39, 29, 0xFEFFFFFFu);
  rowsNow();
  EXPECT_FALSE(SmoothScaleOpaque(rows.data(), 160, 40, 30, 60, 45, out.data()))
      << "a pixel not opaque";
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](unsigned char b) { return b == 7; }));
}
