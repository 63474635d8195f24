/*
 * Compares the bytes BlendSpan writes with formulas computed separately in plain arithmetic. A
 * test fills a Row, builds a format with Make, gives it one of the small colour sources and a
 * cover per pixel, then checks each pixel through ExpectPixel or its own comparison. LerpPixel is
 * the reference for the three weight-based formats and differs between them only in the weight
 * passed in, while OverPixel serves PixFmtOver with a tolerance of 1. The sources differ in how
 * they hand over a colour, so one formula checks several routes through a format. One test drives
 * a format through AGG's renderer instead of calling BlendSpan directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_scanline_p.h>
#include <agg2/agg_scanline_u.h>

#include "raster/pixfmt/PixFmtAliased.h"
#include "raster/pixfmt/PixFmtLerp.h"
#include "raster/pixfmt/PixFmtLerpOpaque.h"
#include "raster/pixfmt/PixFmtOver.h"
#include "raster/pixfmt/PixFmtTarget.h"

namespace {

// Stand-ins for the colour-source kinds: one with its colour fixed at set-up
// (no per-pixel step), one that gives every pixel its colour from a table
// (and counts its spans), one that walks a column of its own, and the
// inverting source, which reads the destination.
struct SolidSource {
  // The only member, so SolidSource{s} sets it by aggregate initialisation. With no per-pixel
  // function to call, a format has to use this value for the whole span.
  EnginePixel m_color;
};

// ColourAt leaves its result in m_color, where the format picks it up. The colour depends on the
// absolute x in the row, not on the position within the span, and the table must not be empty
// because its size is the divisor.
struct TableSource {
  EnginePixel m_color;
  std::vector<EnginePixel> colours;  // by x, cycled
  // Counts spans and not pixels: one BlendSpan call over four pixels is expected to leave it at 1.
  int spans = 0;
  void BeginSpan(int, int, unsigned) { ++spans; }
  void ColourAt(int x, int) { m_color = colours[static_cast<std::size_t>(x) % colours.size()]; }
};

// Offers the same colours by random access (ColourAt) and by stepping (SetColumn, then NextColour
// per pixel). Both give the same colour for a given x, so the expected bytes don't depend on which
// way a format takes.
struct ColumnSource {
  EnginePixel m_color;
  std::vector<EnginePixel> colours;
  int column = 0;
  void ColourAt(int x, int) { m_color = colours[static_cast<std::size_t>(x) % colours.size()]; }
  void SetColumn(int x) { column = x; }
  // Reads first and advances afterwards: after SetColumn(9) with seven colours it gives entry 2
  // and leaves the column at 10. A span that skips SetColumn would carry on from where the last
  // one ended.
  void NextColour() { m_color = colours[static_cast<std::size_t>(column++) % colours.size()]; }
};

// Inverts the destination under it, alpha 255, then scales alpha by a clip
// mask value.
struct InvertSource {
  EnginePixel m_color;
  // Not owned. It must point at the row being blended and be set before the first ColourAt, which
  // reads it without a check.
  const std::uint8_t* row = nullptr;
  int mask = 255;
  void ColourAt(int x, int) {
    const std::uint8_t* d = row + 4 * x;
    // Has to run before the pixel at x is written, or it would invert the blended result. The
    // alpha term maps mask 255 to 65280 >> 8 = 255, mask 128 to 32895 >> 8 = 128 and mask 0 to 0,
    // so both ends are exact.
    m_color = EnginePixel{
        static_cast<std::uint8_t>(255 - d[0]), static_cast<std::uint8_t>(255 - d[1]),
        static_cast<std::uint8_t>(255 - d[2]), static_cast<std::uint8_t>((255 * mask + 255) >> 8)};
  }
};

// Takes ints in the byte order blue, green, red, alpha. The casts keep the low 8 bits, so an
// argument outside 0 to 255 wraps instead of saturating.
EnginePixel Px(int b, int g, int r, int a) {
  return EnginePixel{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g),
                     static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(a)};
}

// Owns its bytes, so copying a Row gives an independent snapshot; later tests rely on that to keep
// the destination as it was before a blend.
struct Row {
  explicit Row(int n, EnginePixel fill = Px(0, 0, 0, 0)) : bytes(4 * n) {
    for (int i = 0; i < n; ++i) Set(i, fill);
  }
  // memcpy moves the four bytes without assuming alignment, and it relies on EnginePixel being
  // exactly four bytes. x is not range-checked.
  void Set(int x, EnginePixel p) { std::memcpy(&bytes[4 * x], &p, 4); }
  EnginePixel At(int x) const {
    EnginePixel p;
    std::memcpy(&p, &bytes[4 * x], 4);
    return p;
  }
  std::uint8_t* data() { return bytes.data(); }
  std::vector<std::uint8_t> bytes;
};

// Sets the two right-hand bounds separately: the clip limit and the surface width. Tests that
// aren't about clipping pass at least the row's length for both, so that neither cuts the span.
template <class Format>
Format Make(unsigned limit, unsigned width) {
  Format f;
  f.limit = limit;
  f.width = width;
  return f;
}

// Uses EXPECT, so a wrong channel is reported and the remaining ones are still checked. Tolerance
// 0 demands equal bytes.
void ExpectPixel(EnginePixel got, EnginePixel want, int tolerance = 0) {
  EXPECT_NEAR(got.b, want.b, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.a, want.a, tolerance);
}

// The formulas, written out on their own.
int LerpByte(int d, int s, int w) { return ((d * 65536 + (s - d) * w) >> 16) & 255; }

// w is a 16.16 fraction in which 65536 copies the source. The shift rounds down, so the two
// directions differ at weight 65280: 0 towards 255 gives 254, yet 255 towards 0 reaches 0. Alpha
// is blended like a colour channel.
EnginePixel LerpPixel(EnginePixel d, EnginePixel s, int w) {
  return Px(LerpByte(d.b, s.b, w), LerpByte(d.g, s.g, w), LerpByte(d.r, s.r, w),
            LerpByte(d.a, s.a, w));
}

// Works on colours that aren't premultiplied: h and l are the shares of source and destination,
// and dividing by their sum m restores the colour. Source 100 at alpha 128 and full cover over an
// opaque 9 gives 50.2 + 4.5, cut to 54. When both shares are zero the colour is 0, which also
// avoids dividing by zero.
EnginePixel OverPixel(EnginePixel d, EnginePixel s, int c) {
  const double h = (c / 255.0) * (s.a / 255.0);
  const double l = (1 - h) * (d.a / 255.0);
  const double m = h + l;
  auto colour = [&](int sb, int db) {
    return m == 0 ? 0 : static_cast<int>((sb * h + db * l) / m);
  };
  // Alpha is worked out in integers, apart from the colours. With an opaque destination the sum is
  // 255 * 255 + 127 whatever t is, so the result is exactly 255; with an empty one and t = 128 it
  // is 128.
  const int t = c * s.a / 255;
  return Px(colour(s.b, d.b), colour(s.g, d.g), colour(s.r, d.r),
            ((255 - t) * d.a + 255 * t + 127) / 255);
}

}  // namespace

TEST(PixFmt, EdgeCasesOfTheFourFormats) {
  const EnginePixel white = Px(255, 255, 255, 255);
  {
    SCOPED_TRACE("copy-or-blend: opaque covered pixels are copies, each pixel its own cover");
    Row row(3, Px(0, 0, 0, 0));
    SolidSource s{Px(255, 10, 200, 255)};
    const std::uint8_t covers[3] = {255, 255, 128};
    Make<PixFmtLerpOpaque>(3, 3).BlendSpan(row.data(), 0, 0, 3, covers, s);
    ExpectPixel(row.At(0), s.m_color);
    ExpectPixel(row.At(1), s.m_color);
    // Cover 128 weighs 129, as covers count from 1 to 256: 255 * 129 = 32895 takes blue from 0 to
    // 127. The two pixels before it must be exact copies, which weight 65280 could not give.
    ExpectPixel(row.At(2), LerpPixel(Px(0, 0, 0, 0), s.m_color, 255 * 129));
  }
  {
    SCOPED_TRACE("blend: weight 65280 at full cover, so 255 over 0 is 254 and 0 over 255 is 0");
    Row row(1, Px(0, 255, 0, 0));
    SolidSource s{Px(255, 0, 255, 255)};
    const std::uint8_t covers[1] = {255};
    Make<PixFmtLerp>(1, 1).BlendSpan(row.data(), 0, 0, 1, covers, s);
    ExpectPixel(row.At(0), Px(254, 0, 254, 254));
  }
  {
    SCOPED_TRACE("hard edge: cover 1 counts as full, cover 0 moves a byte above by exactly 1");
    Row row(2, Px(0, 200, 5, 0));
    SolidSource s{Px(255, 10, 10, 255)};
    const std::uint8_t covers[2] = {1, 0};
    Make<PixFmtAliased>(2, 2).BlendSpan(row.data(), 0, 0, 2, covers, s);
    ExpectPixel(row.At(0), LerpPixel(Px(0, 200, 5, 0), s.m_color, 255 * 255));
    // Cover 0 still has weight 255, the source alpha: green goes from 200 towards 10 as 200 - 190
    // * 255 / 65536 = 199.26, cut to 199. Blue, red and alpha would rise by less than one, so
    // rounding down leaves them alone.
    ExpectPixel(row.At(1), Px(0, 199, 5, 0));
  }
  {
    SCOPED_TRACE("over");
    // Each case lists destination, source, cover and wanted result. The first and last have no
    // alpha on either side, so the old colour must be cleared to 0 and not kept; the fifth has a
    // transparent source over an opaque pixel, which must stay unchanged.
    struct Case {
      EnginePixel d, s;
      int c;
      EnginePixel want;
    } cases[] = {
        {Px(9, 9, 9, 0), Px(100, 50, 20, 255), 0, Px(0, 0, 0, 0)},
        {Px(9, 9, 9, 77), Px(100, 50, 20, 255), 255, Px(100, 50, 20, 255)},
        {Px(9, 9, 9, 0), Px(100, 50, 20, 255), 128, Px(100, 50, 20, 128)},
        {Px(9, 9, 9, 0), Px(100, 50, 20, 128), 255, Px(100, 50, 20, 128)},
        {Px(9, 8, 7, 255), Px(100, 50, 20, 0), 255, Px(9, 8, 7, 255)},
        {Px(9, 8, 7, 0), Px(100, 50, 20, 0), 255, Px(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
      Row row(1, c.d);
      SolidSource s{c.s};
      const std::uint8_t covers[1] = {static_cast<std::uint8_t>(c.c)};
      Make<PixFmtOver>(1, 1).BlendSpan(row.data(), 0, 0, 1, covers, s);
      ExpectPixel(row.At(0), c.want, 1);
    }
    // Over an opaque pixel the alpha stays 255 at every cover.
    Row row(256, Px(9, 8, 7, 255));
    SolidSource s{Px(100, 50, 20, 128)};
    std::uint8_t covers[256];
    for (int i = 0; i < 256; ++i) covers[i] = static_cast<std::uint8_t>(i);
    Make<PixFmtOver>(256, 256).BlendSpan(row.data(), 0, 0, 256, covers, s);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(row.At(i).a, 255);
  }
  {
    SCOPED_TRACE("inverting source through blend over white gives black");
    Row row(2, white);
    InvertSource s;
    // Source and format share the same buffer here, so each pixel's inverse must be taken from its
    // own bytes before they are overwritten.
    s.row = row.data();
    const std::uint8_t covers[2] = {255, 255};
    Make<PixFmtLerp>(2, 2).BlendSpan(row.data(), 0, 0, 2, covers, s);
    // The inverse of white is 0 with alpha 255. At weight 65280 the colours fall from 255 all the
    // way to 0, and alpha goes from 255 to 255.
    ExpectPixel(row.At(0), Px(0, 0, 0, 255));
    ExpectPixel(row.At(1), Px(0, 0, 0, 255));
  }
  {
    SCOPED_TRACE("alternating opaque and translucent sources, each with its own cover");
    Row row(4, Px(0, 0, 0, 0));
    TableSource s;
    // Cycled by x, so pixels 0 and 2 are opaque and pixels 1 and 3 have alpha 100. Only pixel 0 is
    // both opaque and fully covered, so it alone is a copy; pixel 2 has cover 10 and weight 255 *
    // 11.
    s.colours = {Px(200, 100, 50, 255), Px(200, 100, 50, 100)};
    const std::uint8_t covers[4] = {255, 255, 10, 255};
    Make<PixFmtLerpOpaque>(4, 4).BlendSpan(row.data(), 0, 0, 4, covers, s);
    ExpectPixel(row.At(0), s.colours[0]);
    ExpectPixel(row.At(1), LerpPixel(Px(0, 0, 0, 0), s.colours[1], 100 * 256));
    ExpectPixel(row.At(2), LerpPixel(Px(0, 0, 0, 0), s.colours[0], 255 * 11));
    ExpectPixel(row.At(3), LerpPixel(Px(0, 0, 0, 0), s.colours[1], 100 * 256));
    EXPECT_EQ(s.spans, 1);
  }
}

TEST(PixFmt, TheRightLimitAndTheSurfaceEdge) {
  // x equal to the limit: nothing in copy-or-blend and blend, one pixel in
  // over and hard edge; a span from limit - 2 of length 5 draws two; a span
  // at the surface's edge draws nothing in any format.
  const EnginePixel red = Px(0, 0, 255, 255);
  const std::uint8_t covers[5] = {255, 255, 255, 255, 255};
  // Returns how many pixels of a ten-pixel transparent row were touched. Counting nonzero alpha
  // works for each format, as red at full cover leaves 254 or 255.
  auto drawn = [&](auto format, unsigned x, unsigned len) {
    Row row(10, Px(0, 0, 0, 0));
    SolidSource s{red};
    format.BlendSpan(row.data(), 0, x, len, covers, s);
    int n = 0;
    for (int i = 0; i < 10; ++i) n += row.At(i).a != 0;
    return n;
  };
  EXPECT_EQ(drawn(Make<PixFmtLerpOpaque>(6, 10), 6, 3), 0);
  EXPECT_EQ(drawn(Make<PixFmtLerp>(6, 10), 6, 3), 0);
  // These two formats treat the limit as the last pixel they may start on, so a span starting
  // exactly there draws one pixel of its three.
  EXPECT_EQ(drawn(Make<PixFmtOver>(6, 10), 6, 3), 1);
  EXPECT_EQ(drawn(Make<PixFmtAliased>(6, 10), 6, 3), 1);
  EXPECT_EQ(drawn(Make<PixFmtLerpOpaque>(6, 10), 4, 5), 2);
  EXPECT_EQ(drawn(Make<PixFmtLerp>(6, 10), 4, 5), 2);
  EXPECT_EQ(drawn(Make<PixFmtOver>(6, 10), 4, 5), 2);
  EXPECT_EQ(drawn(Make<PixFmtAliased>(6, 10), 4, 5), 2);
  // The limit lies beyond the surface width of 8 while the row holds 10 pixels, so a write past
  // the width would land in the row and be counted.
  EXPECT_EQ(drawn(Make<PixFmtOver>(10, 8), 8, 2), 0);
  EXPECT_EQ(drawn(Make<PixFmtAliased>(10, 8), 8, 2), 0);
  // Starts on the last column of the surface: the width cuts the three pixels to one although the
  // limit would allow all of them.
  EXPECT_EQ(drawn(Make<PixFmtLerp>(10, 8), 7, 3), 1);
}

TEST(PixFmt, EveryFormatAndSourceKindMatchesThePlainFormula) {
  // 256 covers across a row, for each destination byte and source alpha.
  const int alphas[] = {0, 1, 128, 254, 255};
  std::uint8_t covers[256];
  for (int c = 0; c < 256; ++c) covers[c] = static_cast<std::uint8_t>(c);
  // Runs 5 alphas by 256 destination bytes by 256 covers, 327680 pixels for each format and source
  // kind. Pixel c of a row has cover c, so one BlendSpan call handles all covers.
  auto sweep = [&](auto format, auto makeSource, auto formula, int tolerance) {
    int mismatches = 0;
    for (int a : alphas) {
      const EnginePixel s = Px(17, 128, 250, a);
      for (int d = 0; d < 256; ++d) {
        Row row(256, Px(d, d, d, d));
        // Made anew for each row, so no state carries over from one span to the next here.
        auto source = makeSource(s);
        format.BlendSpan(row.data(), 0, 0, 256, covers, source);
        for (int c = 0; c < 256; ++c) {
          const EnginePixel want = formula(Px(d, d, d, d), s, c);
          const EnginePixel got = row.At(c);
          if (std::abs(got.b - want.b) > tolerance || std::abs(got.g - want.g) > tolerance ||
              std::abs(got.r - want.r) > tolerance || std::abs(got.a - want.a) > tolerance) {
            // Reports only the first four mismatches to keep a broken format from flooding the
            // log; the count checked after the loops still includes them all.
            if (++mismatches < 5) ADD_FAILURE() << "a " << a << " d " << d << " c " << c;
          }
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
  };
  auto solid = [](EnginePixel s) { return SolidSource{s}; };
  // With a single colour in the table each x gives the same one, so the results must equal the
  // solid source's and only the route through the format changes.
  auto table = [](EnginePixel s) {
    TableSource t;
    t.colours = {s};
    return t;
  };
  auto column = [](EnginePixel s) {
    ColumnSource t;
    t.colours = {s};
    return t;
  };
  auto lerp = [](EnginePixel d, EnginePixel s, int c) { return LerpPixel(d, s, s.a * (c + 1)); };
  auto lerpOpaque = [](EnginePixel d, EnginePixel s, int c) {
    // Only an opaque source at cover 255 gets the full 65536. Elsewhere this is the plain blend
    // weight, whose maximum of 255 * 256 = 65280 falls just short of a copy.
    return LerpPixel(d, s, c == 255 && s.a == 255 ? 65536 : s.a * (c + 1));
  };
  auto aliased = [](EnginePixel d, EnginePixel s, int c) {
    // The size of a nonzero cover has no influence: 1 and 255 both weigh alpha * 255. Cover 0
    // weighs alpha alone instead of nothing.
    return LerpPixel(d, s, c ? s.a * 255 : s.a);
  };
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind == 0 ? "solid" : kind == 1 ? "per pixel" : "column");
    auto run = [&](auto format, auto formula, int tolerance) {
      if (kind == 0) sweep(format, solid, formula, tolerance);
      if (kind == 1) sweep(format, table, formula, tolerance);
      if (kind == 2) sweep(format, column, formula, tolerance);
    };
    run(Make<PixFmtLerp>(256, 256), lerp, 0);
    run(Make<PixFmtLerpOpaque>(256, 256), lerpOpaque, 0);
    run(Make<PixFmtAliased>(256, 256), aliased, 0);
    run(Make<PixFmtOver>(256, 256), OverPixel, 1);
  }
}

// A source whose colour changes along the span (a gradient) gives every
// pixel its own colour in every format, the hard-edge one included: no
// pixel keeps a colour left over from an earlier pixel or span.
TEST(PixFmt, EveryPixelTakesItsOwnColourInEveryFormat) {
  std::vector<EnginePixel> ramp;
  // Seven colours against spans of six starting at 3: the entries used are 3, 4, 5, 6, 0 and 1, so
  // the table wraps within the span. Alphas run from 90 to 210.
  for (int i = 0; i < 7; ++i) ramp.push_back(Px(20 + 30 * i, 220 - 25 * i, 9 * i, 90 + 20 * i));
  const std::uint8_t covers[6] = {255, 0, 128, 255, 1, 200};
  const EnginePixel background = Px(120, 60, 240, 200);
  constexpr unsigned kX = 3;
  auto check = [&](auto format, auto formula, int tolerance, auto source) {
    // The same source object serves both spans. A column source stands at 9 after the first, so a
    // second span that didn't set the column again would begin with entry 2 instead of 3.
    for (int span = 0; span < 2; ++span) {
      SCOPED_TRACE(span == 0 ? "first span" : "second span");
      Row row(12, background);
      format.BlendSpan(row.data(), 0, kX, 6, covers, source);
      for (unsigned i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EnginePixel want = background;
        // Colours go by absolute x and covers by position in the span; the nonzero start makes a
        // mix-up of the two visible. Pixels on both sides must keep the background.
        if (i >= kX && i < kX + 6)
          want = formula(background, ramp[i % ramp.size()], covers[i - kX]);
        ExpectPixel(row.At(static_cast<int>(i)), want, tolerance);
      }
    }
  };
  auto lerp = [](EnginePixel d, EnginePixel s, int c) { return LerpPixel(d, s, s.a * (c + 1)); };
  auto lerpOpaque = [](EnginePixel d, EnginePixel s, int c) {
    return LerpPixel(d, s, c == 255 && s.a == 255 ? 65536 : s.a * (c + 1));
  };
  auto aliased = [](EnginePixel d, EnginePixel s, int c) {
    return LerpPixel(d, s, c ? s.a * 255 : s.a);
  };
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "per pixel" : "column");
    auto run = [&](auto format, auto formula, int tolerance) {
      if (kind == 0) {
        TableSource t;
        t.colours = ramp;
        check(format, formula, tolerance, t);
      } else {
        ColumnSource t;
        t.colours = ramp;
        check(format, formula, tolerance, t);
      }
    };
    run(Make<PixFmtAliased>(12, 12), aliased, 0);
    run(Make<PixFmtLerp>(12, 12), lerp, 0);
    run(Make<PixFmtLerpOpaque>(12, 12), lerpOpaque, 0);
    run(Make<PixFmtOver>(12, 12), OverPixel, 1);
  }
}

TEST(PixFmt, AggsScanlineRendererDrivesTheFormats) {
  // A triangle through AGG's renderer with a clip box: each pixel is the
  // blend of its cover, nothing right of the clip box is touched, for both
  // of AGG's scanline kinds.
  constexpr int kW = 40, kH = 30;
  agg::rasterizer_scanline_aa<> ras;
  ras.move_to_d(2.3, 1.7);
  ras.line_to_d(37.6, 12.2);
  ras.line_to_d(8.1, 28.9);
  // The covers are gathered in a pass of their own, independent of the formats, and later serve as
  // input to the formula. Zero means that no span covered the pixel.
  std::vector<std::uint8_t> expectedCover(kW * kH, 0);
  {
    agg::scanline_u8 sl;
    ASSERT_TRUE(ras.rewind_scanlines());
    // Sizes the scanline for the shape's x range, which AGG requires before the first sweep. The
    // unpacked kind holds one cover per pixel; the packed kind marks runs of equal cover by a
    // negative length, which this loop doesn't handle.
    sl.reset(ras.min_x(), ras.max_x());
    while (ras.sweep_scanline(sl)) {
      unsigned spans = sl.num_spans();
      for (auto span = sl.begin(); spans; --spans, ++span) {
        for (int i = 0; i < span->len; ++i)
          expectedCover[sl.y() * kW + span->x + i] = span->covers[i];
      }
    }
  }
  const EnginePixel source = Px(30, 60, 90, 200);
  const EnginePixel background = Px(250, 250, 250, 255);
  // The rasterizer keeps its cells, and render_scanlines rewinds it, so the same triangle can be
  // drawn once per scanline kind onto fresh pixels.
  for (int packed = 0; packed < 2; ++packed) {
    SCOPED_TRACE(packed ? "scanline_p8" : "scanline_u8");
    std::vector<std::uint8_t> pixels(4 * kW * kH);
    for (int i = 0; i < kW * kH; ++i) std::memcpy(&pixels[4 * i], &background, 4);
    agg::rendering_buffer buffer(pixels.data(), kW, kH, 4 * kW);
    SolidSource s{source};
    using Target = PixFmtTarget<PixFmtLerp, SolidSource>;
    Target target(buffer, s);
    agg::renderer_base<Target> base(target);
    target.SetClipBox(base, 0, 0, 29, kH - 1);
    // The clip box includes its right column and the limit excludes it: column 29 becomes limit
    // 30.
    EXPECT_EQ(target.format.limit, 30u);
    agg::renderer_scanline_aa_solid<agg::renderer_base<Target>> renderer(base);
    // The expected pixels come from the source's colour, so the black given to AGG's renderer must
    // not show up in the result.
    renderer.color(agg::rgba8(0, 0, 0));
    if (packed) {
      agg::scanline_p8 sl;
      agg::render_scanlines(ras, sl, renderer);
    } else {
      agg::scanline_u8 sl;
      agg::render_scanlines(ras, sl, renderer);
    }
    int changed = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        EnginePixel got;
        std::memcpy(&got, &pixels[4 * (y * kW + x)], 4);
        const int c = expectedCover[y * kW + x];
        // The test for a nonzero cover is needed: AGG emits no span there, while the formula at
        // cover 0 would still weigh 200 and turn 250 into 249.
        const EnginePixel want =
            x < 30 && c ? LerpPixel(background, source, source.a * (c + 1)) : background;
        if (std::memcmp(&got, &want, 4) != 0) {
          ADD_FAILURE() << x << "," << y;
          return;
        }
        changed += x < 30 && c;
      }
    }
    // Guards against passing with nothing drawn, since an empty picture and empty covers would
    // agree everywhere.
    EXPECT_GT(changed, 200);
  }
}

// Spans of one colour are blended four pixels at a time and the rest one by
// one: every start and length around that, over destinations whose bytes
// all differ, gives the plain formula's bytes, and pixels outside the span
// stay as they were.
TEST(PixFmt, SolidSpansOfEveryStartAndLength) {
  std::uint32_t seed = 12345;
  // A fixed seed makes the sequence the same on each run. The unsigned arithmetic wraps by
  // definition, and bits 16 to 23 are used because the low bits of such a generator repeat
  // quickly.
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 255);
  };
  for (int a : {0, 77, 200, 255}) {
    // The order in which the arguments are evaluated is unspecified, so the channel values may
    // vary between compilers. That does no harm, as the expected bytes are computed from the
    // finished pixel.
    const EnginePixel s = Px(next(), next(), next(), a);
    for (unsigned x = 0; x < 5; ++x) {
      // Lengths 0 to 12 give up to three groups of four with each possible remainder. The furthest
      // span ends before pixel 16, so at least four of the 20 pixels stay outside it; length 0
      // must change nothing.
      for (unsigned len = 0; len < 13; ++len) {
        std::vector<std::uint8_t> covers(len);
        // At least a quarter of the covers are 255, so the copy case turns up often beside partial
        // covers.
        for (auto& c : covers) c = static_cast<std::uint8_t>(next() < 64 ? 255 : next());
        Row before(20);
        for (int i = 0; i < 20; ++i) before.Set(i, Px(next(), next(), next(), next()));
        for (bool opaque : {false, true}) {
          SCOPED_TRACE(testing::Message() << "a " << a << " x " << x << " len " << len
                                          << (opaque ? " copy-or-blend" : " blend"));
          Row row = before;
          SolidSource source{s};
          if (opaque) {
            Make<PixFmtLerpOpaque>(20, 20).BlendSpan(row.data(), 0, x, len, covers.data(), source);
          } else {
            Make<PixFmtLerp>(20, 20).BlendSpan(row.data(), 0, x, len, covers.data(), source);
          }
          for (unsigned i = 0; i < 20; ++i) {
            EnginePixel want = before.At(static_cast<int>(i));
            if (i >= x && i < x + len) {
              const int c = covers[i - x];
              want = LerpPixel(want, s, opaque && c == 255 && a == 255 ? 65536 : a * (c + 1));
            }
            ExpectPixel(row.At(static_cast<int>(i)), want);
          }
        }
      }
    }
  }
}

// Generated spans, a colour per pixel: colours of every alpha (opaque ones
// among them, for the copy of copy-or-blend) and covers of every kind give
// the plain formula's bytes at every start and length, and pixels outside
// the span stay as they were.
TEST(PixFmt, GeneratedSpansOfEveryStartAndLength) {
  std::uint32_t seed = 4321;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 255);
  };
  TableSource source;
  for (int i = 0; i < 23; ++i) {
    // Each third colour is opaque. There are 23 entries and the highest x in a span is 16, so no
    // colour repeats within a row and a shifted lookup would be noticed.
    const int a = i % 3 == 0 ? 255 : next();
    source.colours.push_back(Px(next(), next(), next(), a));
  }
  for (unsigned x = 0; x < 5; ++x) {
    for (unsigned len = 0; len < 14; ++len) {
      std::vector<std::uint8_t> covers(len);
      for (auto& c : covers) c = static_cast<std::uint8_t>(next() < 96 ? 255 : next());
      Row before(20);
      for (int i = 0; i < 20; ++i) before.Set(i, Px(next(), next(), next(), next()));
      for (bool opaque : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << "x " << x << " len " << len << (opaque ? " copy-or-blend" : " blend"));
        // Both formats start from the same destination, and before stays intact to supply the old
        // pixels for the formula.
        Row row = before;
        if (opaque) {
          Make<PixFmtLerpOpaque>(20, 20).BlendSpan(row.data(), 0, x, len, covers.data(), source);
        } else {
          Make<PixFmtLerp>(20, 20).BlendSpan(row.data(), 0, x, len, covers.data(), source);
        }
        for (unsigned i = 0; i < 20; ++i) {
          EnginePixel want = before.At(static_cast<int>(i));
          if (i >= x && i < x + len) {
            const EnginePixel s = source.colours[i % source.colours.size()];
            const int c = covers[i - x];
            want = LerpPixel(want, s, opaque && c == 255 && s.a == 255 ? 65536 : s.a * (c + 1));
          }
          ExpectPixel(row.At(static_cast<int>(i)), want);
        }
      }
    }
  }
}

// A source that gives a span's colours at once, from a table by x.
struct SpanTableSource {
  // This source has no ColourAt, so its colours can be had only through SpanColours, which writes
  // n pixels to out and leaves m_color alone.
  static constexpr bool kSpanColours = true;
  EnginePixel m_color;
  std::vector<EnginePixel> colours;  // by x, cycled
  void SpanColours(int x, int, unsigned n, EnginePixel* out) const {
    for (unsigned i = 0; i < n; ++i)
      out[i] = colours[(static_cast<std::size_t>(x) + i) % colours.size()];
  }
};

// Fully covered quads of opaque colours take a shorter way through the
// blend: over every destination byte, for solid and generated spans, with
// transparent and opaque colours mixed in and spans of every length from
// 4 to 9, the bytes are still the plain formula's.
TEST(PixFmt, FullyCoveredOpaqueQuadsGiveThePlainFormula) {
  // The third colour has alpha 254, one short of opaque, so treating it as opaque would give wrong
  // bytes. Kind 1 swaps it for the fourth entry; kind 2 keeps it, which puts it at x 2 and 6 among
  // opaque neighbours.
  const EnginePixel colours[] = {Px(0, 128, 255, 255), Px(255, 1, 254, 255), Px(7, 9, 11, 254),
                                 Px(200, 0, 100, 255)};
  for (unsigned len = 4; len < 10; ++len) {
    const std::vector<std::uint8_t> covers(len, 255);
    for (int kind = 0; kind < 3; ++kind) {
      for (bool opaque : {false, true}) {
        SCOPED_TRACE(testing::Message() << "len " << len << " kind " << kind
                                        << (opaque ? " copy-or-blend" : " blend"));
        for (int d = 0; d < 256; ++d) {
          Row row(12);
          // Over the 256 rounds each channel takes every byte value, since multiplying by the odd
          // number 7 modulo 256 only reorders them. Alpha also differs from pixel to pixel.
          for (int i = 0; i < 12; ++i) row.Set(i, Px(d, 255 - d, (d * 7) & 255, (d + i) & 255));
          const Row before = row;
          SpanTableSource table;
          // Kind 0 one opaque colour, 1 opaque colours, 2 with a transparent one.
          for (int i = 0; i < 4; ++i)
            table.colours.push_back(kind == 0 ? colours[0] : colours[kind == 1 && i == 2 ? 3 : i]);
          // Used for kind 0 only, in place of the table.
          SolidSource solid{colours[1]};
          auto blend = [&](auto format) {
            if (kind == 0)
              format.BlendSpan(row.data(), 0, 1, len, covers.data(), solid);
            else
              format.BlendSpan(row.data(), 0, 1, len, covers.data(), table);
          };
          if (opaque)
            blend(Make<PixFmtLerpOpaque>(12, 12));
          else
            blend(Make<PixFmtLerp>(12, 12));
          for (unsigned i = 0; i < 12; ++i) {
            EnginePixel want = before.At(static_cast<int>(i));
            if (i >= 1 && i < 1 + len) {
              const EnginePixel s = kind == 0 ? colours[1] : table.colours[i % 4];
              // Cover is 255 throughout, so c + 1 is 256. Alpha 254 weighs 65024 in both formats,
              // and an opaque colour weighs 65280 in blend but 65536 in copy-or-blend.
              want = LerpPixel(want, s, opaque && s.a == 255 ? 65536 : s.a * 256);
            }
            ExpectPixel(row.At(static_cast<int>(i)), want);
          }
        }
      }
    }
  }
}
