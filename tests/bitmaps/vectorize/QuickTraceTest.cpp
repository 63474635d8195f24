// Quick tracing with potrace: filled shapes come back as closed loops of
// their size and place (within a pixel), holes stay in their shape, the
// speck size drops small specks, the black level moves an edge and the
// blur is left out at 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bitmaps/vectorize/OutlineRaster.h"
#include "bitmaps/vectorize/QuickTrace.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void AddPolygon(VECLIST& list, const std::vector<FPOINT>& points) {
  list.AddVec(VEC(VT_START, points[0].x, points[0].y));
  for (std::size_t i = 1; i < points.size(); ++i)
    list.AddVec(VEC(VT_LINE, points[i].x, points[i].y));
  VEC* last = list.AddVec(VEC(VT_LINE, points[0].x, points[0].y));
  last->flags |= VT_END;
}
void AddCircle(VECLIST& list, float cx, float cy, float r) {
  std::vector<FPOINT> points;
  for (int i = 0; i < 360; ++i)
    points.emplace_back(cx + r * static_cast<float>(std::cos(i * kPi / 180)),
                        cy + r * static_cast<float>(std::sin(i * kPi / 180)));
  AddPolygon(list, points);
}
void AddRect(VECLIST& list, float l, float b, float r, float t) {
  AddPolygon(list, {FPOINT(l, b), FPOINT(r, b), FPOINT(r, t), FPOINT(l, t)});
}

int CountBlack(const CPixelImage& image) {
  return static_cast<int>(
      std::count_if(image.pixels.begin(), image.pixels.end(), [](std::uint32_t c) { return (c & 0xFFFFFF) == 0; }));
}

struct Loop {
  FRECT box;
  bool closed;
};
std::vector<Loop> LoopsOf(VECLIST& list) {
  std::vector<Loop> loops;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (!v->IsStart()) continue;
    VEC* end = v;
    for (VEC* w = list.GetNext(v); w; w = list.GetNext(w)) {
      end = w;
      if (w->flags & VT_END) break;
    }
    loops.push_back({list.GetLoopBounds(v), end != v && (end->flags & VT_END) &&
                                                std::fabs(end->end.x - v->end.x) < 1e-4f &&
                                                std::fabs(end->end.y - v->end.y) < 1e-4f});
  }
  return loops;
}

constexpr double kResolution = 50;  // pixels per unit: a pixel is 0.02

TEST(QuickTrace, ACircleAndASquareGiveTwoClosedShapesOfTheirSizeAndPlace) {
  VECLIST art;
  AddCircle(art, 2, 2, 1);
  AddRect(art, 5, 1, 6.5f, 2.5f);
  FRECT frame;
  frame.InitLBRT(0, 0, 8, 4);
  FRECT covered;
  const CPixelImage image = RasterizeLoops(art, frame, kResolution, &covered);
  ASSERT_FALSE(image.Empty());
  // A frame moved elsewhere moves the trace with it.
  FRECT placed = covered;
  placed.left += 10;
  placed.right += 10;
  std::vector<std::unique_ptr<VECLIST>> shapes = QuickTraceImage(image, placed, QuickTraceSettings());
  ASSERT_EQ(shapes.size(), 2u);
  std::sort(shapes.begin(), shapes.end(),
            [](const auto& a, const auto& b) { return a->GetBounds().left < b->GetBounds().left; });
  const float boxes[2][4] = {{11, 1, 13, 3}, {15, 1, 16.5f, 2.5f}};
  for (int i = 0; i < 2; ++i) {
    std::vector<Loop> loops = LoopsOf(*shapes[i]);
    ASSERT_EQ(loops.size(), 1u) << i;
    EXPECT_TRUE(loops[0].closed) << i;
    const FRECT& box = loops[0].box;
    const float pixel = static_cast<float>(1 / kResolution);
    EXPECT_NEAR(box.left, boxes[i][0], pixel) << i;
    EXPECT_NEAR(box.bottom, boxes[i][1], pixel) << i;
    EXPECT_NEAR(box.right, boxes[i][2], pixel) << i;
    EXPECT_NEAR(box.top, boxes[i][3], pixel) << i;
  }
}

TEST(QuickTrace, AShapesHoleStaysInItAndTheTraceCoversItsPixels) {
  // A letter O beside an L: the outline filled again gives back the
  // pixels, within one percent of them.
  VECLIST art;
  AddCircle(art, 2, 2, 1.5f);
  AddCircle(art, 2, 2, 0.8f);
  AddPolygon(art, {FPOINT(4, 0.5f), FPOINT(6, 0.5f), FPOINT(6, 1), FPOINT(4.6f, 1),
                   FPOINT(4.6f, 3.5f), FPOINT(4, 3.5f)});
  FRECT frame;
  frame.InitLBRT(0, 0, 7, 4);
  FRECT covered;
  const CPixelImage image = RasterizeLoops(art, frame, kResolution, &covered);
  std::vector<std::unique_ptr<VECLIST>> shapes = QuickTraceImage(image, covered, QuickTraceSettings());
  ASSERT_EQ(shapes.size(), 2u);
  VECLIST all;
  int loops = 0;
  for (auto& shape : shapes) {
    const std::size_t n = LoopsOf(*shape).size();
    EXPECT_TRUE(n == 1 || n == 2);
    loops += static_cast<int>(n);
    for (VEC* v = shape->GetFirst(); v; v = shape->GetNext(v)) all.AddVec(*v);
  }
  EXPECT_EQ(loops, 3);
  FRECT again;
  const CPixelImage refilled = RasterizeLoops(all, covered, kResolution, &again);
  ASSERT_EQ(refilled.width, image.width);
  ASSERT_EQ(refilled.height, image.height);
  int differing = 0;
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    differing += ((image.pixels[i] ^ refilled.pixels[i]) & 0xFFFFFF) != 0 ? 1 : 0;
  EXPECT_LT(differing, CountBlack(image) / 100);
}

TEST(QuickTrace, TheSpeckSizeDropsSpecksUpToItsArea) {
  CPixelImage image(60, 40, 0xFFFFFF);
  for (int y = 10; y < 30; ++y)
    for (int x = 30; x < 50; ++x) image.Set(x, y, 0);
  for (int y = 5; y < 8; ++y)
    for (int x = 5; x < 8; ++x) image.Set(x, y, 0);  // a speck of 9 pixels
  FRECT frame;
  frame.InitLBRT(0, 0, 60, 40);
  const struct {
    int specSize;
    std::size_t shapes;
  } cases[] = {{2, 2}, {8, 2}, {9, 1}, {50, 1}, {400, 0}};
  for (const auto& c : cases) {
    QuickTraceSettings settings;
    settings.blur = 0;
    settings.specSize = c.specSize;
    EXPECT_EQ(QuickTraceImage(image, frame, settings).size(), c.shapes) << c.specSize;
  }
}

TEST(QuickTrace, TheBlackLevelMovesTheEdgeOfAGreyRamp) {
  // Grey rising from black at the left to white at the right, one unit a
  // pixel: the trace's right edge lies where the ramp crosses the level.
  CPixelImage image(256, 20, 0xFFFFFF);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 256; ++x) image.Set(x, y, x | (x << 8) | (x << 16));
  FRECT frame;
  frame.InitLBRT(0, 0, 256, 20);
  for (float level : {0.25f, 0.5f, 0.75f}) {
    QuickTraceSettings settings;
    settings.blur = 0;
    settings.blackLevel = level;
    std::vector<std::unique_ptr<VECLIST>> shapes = QuickTraceImage(image, frame, settings);
    ASSERT_EQ(shapes.size(), 1u) << level;
    const FRECT box = shapes[0]->GetBounds();
    EXPECT_NEAR(box.left, 0, 1) << level;
    EXPECT_NEAR(box.right, 255 * level, 1.5) << level;
  }
  QuickTraceSettings none;
  none.blackLevel = 0;
  EXPECT_TRUE(QuickTraceImage(image, frame, none).empty());
}

TEST(QuickTrace, BlurZeroLeavesTheBlurOutAndABlurSpreadsAThinLine) {
  // A black line one pixel wide: unblurred it is black on every row; a
  // blur of 3 spreads it to a grey lighter than the level, and nothing is
  // traced.
  CPixelImage image(40, 30, 0xFFFFFF);
  for (int y = 0; y < 30; ++y) image.Set(20, y, 0);
  FRECT frame;
  frame.InitLBRT(0, 0, 40, 30);
  QuickTraceSettings sharp;
  sharp.blur = 0;
  const std::vector<unsigned char> black = QuickTraceThreshold(image, sharp);
  EXPECT_EQ(std::count(black.begin(), black.end(), 1), 30);
  EXPECT_EQ(QuickTraceImage(image, frame, sharp).size(), 1u);
  QuickTraceSettings blurred;
  blurred.blur = 3;
  const std::vector<unsigned char> spread = QuickTraceThreshold(image, blurred);
  EXPECT_EQ(std::count(spread.begin(), spread.end(), 1), 0);
  EXPECT_TRUE(QuickTraceImage(image, frame, blurred).empty());
}

}  // namespace
