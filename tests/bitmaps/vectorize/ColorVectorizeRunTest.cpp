// Colour vectorizing of a drawn logo: every region one loop of its colour
// and of its drawn area (holes the loops of the regions inside), in
// lines-and-arcs, Bezier and line-art modes; the letter "B" of a real font
// keeps its two counters; the Bezier conversion of one loop.
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "bitmaps/vectorize/ColorVectorize.h"
#include "bitmaps/vectorize/ImageStyle.h"
#include "bitmaps/vectorize/PTFArray.h"
#include "bitmaps/vectorize/Vectorizor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;

struct LoopInfo {
  bool hasColour = false;
  std::uint32_t colour = 0;
  double area = 0;  // absolute
  bool closed = false;
};

// The loops of the list, each flattened and measured by the shoelace sum.
std::vector<LoopInfo> Loops(VECLIST& list) {
  std::vector<LoopInfo> loops;
  std::vector<FPOINT> outline, points;
  FPOINT last, first;
  auto finish = [&]() {
    if (outline.empty()) return;
    double sum = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const FPOINT& a = outline[i];
      const FPOINT& b = outline[(i + 1) % outline.size()];
      sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    loops.back().area = std::fabs(sum) / 2;
    loops.back().closed = outline.back() == first;
    outline.clear();
  };
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) {
      finish();
      loops.emplace_back();
      loops.back().hasColour = (v->flags & VT_NEWCOLOR) != 0;
      loops.back().colour = v->GetColor();
      first = last = v->end;
      outline.push_back(v->end);
      continue;
    }
    v->ToPoints(last, 0.02, 64, points);
    outline.insert(outline.end(), points.begin(), points.end());
    last = v->end;
  }
  finish();
  return loops;
}

// A 240 x 160 logo on white: a black ring (its hole white), a red
// rectangle holding a blue square.
CPixelImage Logo() {
  CPixelImage image(240, 160, kWhite);
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 240; ++x) {
      const double dx = x + 0.5 - 70, dy = y + 0.5 - 80;
      const double r = std::hypot(dx, dy);
      if (r <= 55 && r > 25) image.Set(x, y, kBlack);
      if (x >= 150 && x < 220 && y >= 30 && y < 130) image.Set(x, y, kRed);
      if (x >= 170 && x < 200 && y >= 60 && y < 100) image.Set(x, y, kBlue);
    }
  return image;
}

// Pixels within the outer boundary of each colour's region of the logo.
std::map<std::uint32_t, double> LogoOuterAreas(const CPixelImage& logo) {
  std::map<std::uint32_t, double> count;
  for (std::uint32_t p : logo.pixels) count[p] += 1;
  return {{kBlack, count[kBlack] + 0},  // the hole is added below
          {kRed, count[kRed] + count[kBlue]},
          {kBlue, count[kBlue]}};
}

}  // namespace

TEST(ColorVectorizeRun, LogoLoopsKeepColoursAndAreasInEveryMode) {
  const CPixelImage logo = Logo();
  std::map<std::uint32_t, double> expected = LogoOuterAreas(logo);
  double hole = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 240; ++x)
      if (std::hypot(x + 0.5 - 70, y + 0.5 - 80) <= 25) hole += 1;
  expected[kBlack] += hole;
  FRECT covered;
  covered.InitLBRT(0, 0, 240, 160);  // a unit per pixel
  const CImageStyle style("{Normal} 1 8 1 1 4 5");

  struct Case {
    const char* name;
    bool bezier;
    bool linesOnly;
  } cases[] = {{"lines and arcs", false, false}, {"bezier", true, false}, {"lines", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ColorVectorizeOptions options;
    options.lineArt = false;
    options.removeBorder = true;
    options.palette = {kWhite, kBlack, kRed, kBlue};
    options.bezier = c.bezier;
    options.linesOnly = c.linesOnly;
    std::unique_ptr<VECLIST> result = ColorVectorizeImage(logo, covered, style, options);
    const std::vector<LoopInfo> loops = Loops(*result);
    // The ring, its hole, the rectangle and the square; the frame is gone.
    ASSERT_EQ(loops.size(), 4u);
    std::map<std::uint32_t, int> seen;
    for (const LoopInfo& loop : loops) {
      EXPECT_TRUE(loop.hasColour);
      EXPECT_TRUE(loop.closed);
      ++seen[loop.colour];
      const double want = loop.colour == kWhite ? hole : expected[loop.colour];
      EXPECT_NEAR(loop.area, want, want * 0.01) << std::hex << loop.colour;
    }
    EXPECT_EQ(seen[kWhite], 1);
    EXPECT_EQ(seen[kBlack], 1);
    EXPECT_EQ(seen[kRed], 1);
    EXPECT_EQ(seen[kBlue], 1);
    if (c.bezier) {
      int curves = 0;
      for (VEC* v = result->GetFirst(); v; v = result->GetNext(v))
        if (v->flags & VT_BEZIER) ++curves;
      EXPECT_GT(curves, 0);
      EXPECT_LT(result->GetCount(), 120) << "a few curves, not a line per pixel";
    }
  }

  // Line art on white and black: red and blue become black, so the
  // rectangle is one black shape; colour marks are cleared.
  ColorVectorizeOptions art;
  art.palette = {kWhite, kBlack};
  art.bezier = true;
  std::unique_ptr<VECLIST> mono = ColorVectorizeImage(logo, covered, style, art);
  const std::vector<LoopInfo> loops = Loops(*mono);
  ASSERT_EQ(loops.size(), 3u) << "ring, hole, the rectangle as one black shape";
  for (const LoopInfo& loop : loops) EXPECT_FALSE(loop.hasColour);
}

TEST(ColorVectorizeRun, LetterBOfARealFontKeepsItsTwoCounters) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  if (FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face) != 0) {
    FT_Done_FreeType(library);
    GTEST_SKIP() << "DejaVu Sans is not installed";
  }
  FT_Set_Pixel_Sizes(face, 0, 160);
  ASSERT_EQ(FT_Load_Char(face, 'B', FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
  const FT_Bitmap& glyph = face->glyph->bitmap;
  CPixelImage image(static_cast<int>(glyph.width) + 20, static_cast<int>(glyph.rows) + 20, kWhite);
  for (unsigned y = 0; y < glyph.rows; ++y)
    for (unsigned x = 0; x < glyph.width; ++x)
      if (glyph.buffer[y * glyph.pitch + x / 8] & (0x80 >> (x % 8)))
        image.Set(static_cast<int>(x) + 10, static_cast<int>(y) + 10, kBlack);
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  FRECT covered;
  covered.InitLBRT(0, 0, static_cast<float>(image.width), static_cast<float>(image.height));
  for (bool bezier : {false, true}) {
    SCOPED_TRACE(bezier);
    ColorVectorizeOptions options;
    options.lineArt = false;
    options.palette = {kWhite, kBlack};
    options.bezier = bezier;
    std::unique_ptr<VECLIST> result =
        ColorVectorizeImage(image, covered, CImageStyle("{Normal} 1 8 1 1 4 5"), options);
    int black = 0, white = 0;
    for (const LoopInfo& loop : Loops(*result)) {
      EXPECT_TRUE(loop.closed);
      (loop.colour == kBlack ? black : white) += 1;
    }
    EXPECT_EQ(black, 1);
    EXPECT_EQ(white, 2) << "the two counters";
  }
}

TEST(ColorVectorizeRun, TooLargeOrEmptyImagesStopBeforeWork) {
  CPixelImage huge;
  huge.width = 100000;
  huge.height = 100000;  // no pixels are made: the size alone stops it
  FRECT covered;
  covered.InitLBRT(0, 0, 1, 1);
  EXPECT_THROW(ColorVectorizeImage(huge, covered, CImageStyle(), ColorVectorizeOptions()),
               std::invalid_argument);
}

TEST(ConvertToBeziers, RunsEndAtCornersAndTheLoopCloses) {
  CVectorizor vectorizor{CImageStyle()};
  vectorizor.SetCornersChoice(true);
  // Four points, a corner at the third: a line to it before any fit.
  std::vector<PXLPT> four = {{0, 0, 0}, {1, 0, 0}, {2, 0, PTF_CORNER}, {2, 1, 0}};
  std::unique_ptr<VECLIST> out = vectorizor.ConvertToBeziers(four);
  ASSERT_GE(out->GetCount(), 2);
  VEC* second = out->GetNext(out->GetFirst());
  EXPECT_TRUE(second->flags & VT_LINE);
  EXPECT_EQ(second->end, FPOINT(2, 0));
  EXPECT_TRUE(out->GetLast()->flags & VT_END);
  EXPECT_EQ(out->GetLast()->end, FPOINT(0, 0)) << "closed on its first point";

  // A circle of 200 points, no corners: a few curves ending on the start.
  CVectorizor smooth{CImageStyle()};
  std::vector<PXLPT> circle;
  for (int i = 0; i <= 200; ++i) {
    const double a = 2 * M_PI * (i % 200) / 200;
    circle.push_back(
        {static_cast<float>(50 * std::cos(a)), static_cast<float>(50 * std::sin(a)), 0});
  }
  out = smooth.ConvertToBeziers(circle);
  int curves = 0;
  for (VEC* v = out->GetFirst(); v; v = out->GetNext(v)) curves += (v->flags & VT_BEZIER) ? 1 : 0;
  EXPECT_GE(curves, 2);
  EXPECT_LE(curves, 8);
  EXPECT_TRUE(out->GetLast()->flags & VT_END);
  EXPECT_EQ(out->GetLast()->end, out->GetFirst()->end);
  EXPECT_TRUE(circle.empty()) << "the points are consumed";
}
