// The linear gradient's span walk: the colours of a whole span at once and
// their blend four pixels at a time give exactly the bytes of the walk
// pixel by pixel (ColourAt, then Lerp with the format's weight), for
// padded and mirrored gradients in several directions, with a band offset,
// over spans of every length and alignment.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "raster/AGGEngine2.h"
#include "raster/fills/PixGenLinearGradient.h"
#include "raster/pixfmt/EnginePixel.h"
#include "raster/pixfmt/PixFmtLerp.h"
#include "raster/pixfmt/PixFmtLerpOpaque.h"

namespace {

struct Gradient {
  const char* what;
  int start, length, cos16, sin16;
  bool mirror;
  int bandOffset;
};

// The walk as it was: each pixel's colour from ColourAt, then the lerp.
template <class Weight>
void ReferenceSpan(std::vector<std::uint8_t>& row, int y, unsigned x, unsigned len,
                   const std::uint8_t* covers, PixGenLinearGradient<>& source, Weight weight) {
  for (unsigned i = 0; i < len; ++i) {
    source.ColourAt(static_cast<int>(x + i), y);
    const EnginePixel s = source.m_color;
    pixfmt::Lerp(row.data() + 4 * (x + i), s, weight(covers[i], s.a));
  }
}

class LinearGradientSpanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const float world[4] = {0, 100, 100, 0};
    const int device[4] = {0, 0, 100, 100};
    const int clip[4] = {0, 0, 100, 100};
    engine.BeginRender(world, device, clip, nullptr, 0, 0);
    std::mt19937 random(7);
    for (DWORD& entry : engine.GradientTable) entry = random();
  }
  CAGGEngine2 engine;
};

TEST_F(LinearGradientSpanTest, SpanColoursBlendToTheBytesOfThePixelWalk) {
  static_assert(PixGenHasSpanColours<PixGenLinearGradient<>>);
  // A transparency or mask step keeps the walk pixel by pixel.
  static_assert(!PixGenHasSpanColours<PixGenLinearGradient<UniformStep>>);
  static_assert(!PixGenHasSpanColours<PixGenLinearGradient<NoTransparencyStep, MaskCopyStep>>);

  const Gradient gradients[] = {
      {"horizontal, padded", 40, 255, 65536, 0, false, 0},
      {"down the screen, band offset", -20, 300, 0, -65536, false, 37},
      {"30 degrees, mirrored", 5, 120, 56756, 32768, true, 0},
      {"steep, negative start, mirrored", -700, 64, 11380, -64540, true, 12},
      {"shallow over a short table", 1000, 3, 3000, 200, false, -5},
      {"one entry", 0, 0, 65536, 0, true, 0},
      // Products x kx beyond 32 bits in some spans and not in others, and a
      // row term beyond the int range, whose position wraps.
      {"products beyond 32 bits", 1000, 255, 4000000, 300, false, 0},
      {"negative products beyond 32 bits", -3000, 200, -4000000, 0, false, 3},
      {"horizontal over a table of one", 3, 0, 65536, 0, false, 0},
      {"horizontal over a table of three", 10, 2, 65536, 0, false, 4},
      {"horizontal over a table of four", 100, 3, 65536, 0, false, 0},
      {"row term beyond the int range", 2147483600, 255, 65536, -65536, false, 0},
  };
  std::mt19937 random(11);
  constexpr unsigned kWidth = 700;
  for (const Gradient& g : gradients) {
    SCOPED_TRACE(g.what);
    engine.state.bandOffset = g.bandOffset;
    PixGenLinearGradient<> source;
    source.m_start = g.start;
    source.m_length = g.length;
    source.m_cos16 = g.cos16;
    source.m_sin16 = g.sin16;
    source.m_bMirror = g.mirror;
    TransparencyParams params;
    params.engine = &engine;
    source.Attach(params);
    ASSERT_EQ(source.m_bEnabled, 1);
    for (int trial = 0; trial < 40; ++trial) {
      const unsigned x = random() % 300;
      const unsigned len = 1 + random() % 400;
      const int y = static_cast<int>(random() % 200) - 50;
      std::vector<std::uint8_t> covers(len);
      for (std::uint8_t& c : covers) {
        const unsigned r = random() % 4;
        c = r == 0 ? 255 : r == 1 ? 0 : static_cast<std::uint8_t>(random());
      }
      std::vector<std::uint8_t> row(4 * kWidth);
      for (std::uint8_t& b : row) b = static_cast<std::uint8_t>(random());

      std::vector<std::uint8_t> blend = row, reference = row;
      PixFmtLerp lerp;
      lerp.width = lerp.limit = kWidth;
      lerp.BlendSpan(blend.data(), y, x, len, covers.data(), source);
      ReferenceSpan(reference, y, x, len, covers.data(), source,
                    [](int c, int a) { return a * (c + 1); });
      ASSERT_EQ(blend, reference) << "blend, x " << x << " len " << len << " y " << y;

      std::vector<std::uint8_t> copy = row;
      reference = row;
      PixFmtLerpOpaque opaque;
      opaque.width = opaque.limit = kWidth;
      opaque.BlendSpan(copy.data(), y, x, len, covers.data(), source);
      ReferenceSpan(reference, y, x, len, covers.data(), source,
                    [](int c, int a) { return c == 255 && a == 255 ? 65536 : a * (c + 1); });
      ASSERT_EQ(copy, reference) << "copy or blend, x " << x << " len " << len << " y " << y;
    }
  }
  engine.state.bandOffset = 0;
}

}  // namespace
