// The return tape: a loop's lengths, bends and skips, the strip it makes,
// the lanes across the material and the tool-radius corners.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/tape/ReturnTapeLanes.h"
#include "led/tape/ReturnTapeLoop.h"
#include "led/tape/ReturnTapeOffset.h"
#include "tests/support/NativeFontScope.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A closed polygon loop through the points, in their order.
void AddPolygon(VECLIST& list, const std::vector<FPOINT>& points) {
  list.AddVec(VEC(VT_START, points[0].x, points[0].y));
  for (std::size_t i = 1; i < points.size(); ++i)
    list.AddVec(VEC(VT_LINE, points[i].x, points[i].y));
  list.AddVec(VEC(VT_LINE | VT_END, points[0].x, points[0].y));
}

std::vector<VEC*> Elements(VECLIST& list) {
  std::vector<VEC*> all;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) all.push_back(v);
  return all;
}

TEST(ReturnTapeLoop, ARectangleGivesItsFourSidesWithQuarterTurnBends) {
  const std::filesystem::path root =
      std::filesystem::path(std::getenv("LUMAFORM_DATA")) / "ReturnTapeLoopFonts";
  NativeFontScope fonts(root);
  VECLIST list;
  // Counter-clockwise: every corner a left turn.
  AddPolygon(list, {{0, 0}, {10, 0}, {10, 4}, {0, 4}});
  ReturnTapeLoop loop(4, 0.16f, 4, 1);
  loop.BuildLengths(list, list.GetFirst(), 1);
  ASSERT_EQ(loop.lengths.size(), 4u);
  const float expected[] = {10, 4, 10, 4};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(loop.lengths[i].length, expected[i]);
    EXPECT_NEAR(loop.lengths[i].angle, -kPi / 2, 1e-6) << i;
    EXPECT_EQ(loop.lengths[i].bend, 1);
    EXPECT_EQ(loop.lengths[i].counter, 1);
    EXPECT_EQ(ReturnTapeLoop::AngleText(loop.lengths[i].angle), "-90");
  }
  EXPECT_FLOAT_EQ(loop.TotalLength(), 28);

  CGraphic strip;
  strip.Create(nullptr, nullptr, false);
  loop.MakeStrip(strip, 0.5f);
  // The strip is the loop plus the overlap long and the tape high.
  EXPECT_NEAR(strip.Actual.right - strip.Actual.left, 28.5f, 1e-4);
  EXPECT_NEAR(strip.Actual.top - strip.Actual.bottom, 4.0f, 1e-4);
  // The loop picture keeps a notch at every node but the closing one:
  // nothing was skipped.
  for (const TapeLength& t : loop.lengths) EXPECT_EQ(t.skip, 0);
  // Picture, four notches, the arrow's three paths, eight ticks per left
  // turn and the rectangle make 41 paths; the number and the four angle
  // labels add their strokes.
  int paths = 0;
  for (VEC* v : Elements(*strip.Vecs)) paths += v->IsStart() ? 1 : 0;
  EXPECT_GT(paths, 46);
}

TEST(ReturnTapeLoop, ShortElementsAndThoseBeforeAShortBendGetNoMark) {
  struct Case {
    float length;
    double angleDegrees;
    int bend;
    int skip;
  };
  // Short is under 0.16.
  const Case cases[] = {
      {0.1f, 5, 0, 1},    // short, slight: skipped
      {0.1f, 20, 0, 0},   // short but bending more than 6 degrees
      {2.0f, 10, 0, 1},   // followed by a short element bending over 45
      {0.1f, 90, 1, 0},   // that short sharp bend keeps its own mark
      {2.0f, 5, 0, 0},    // long and slight: marked
  };
  ReturnTapeLoop loop(4, 0.16f, 4, 1);
  for (const Case& c : cases) {
    TapeLength t;
    t.length = c.length;
    t.angle = c.angleDegrees * kPi / 180;
    t.bend = c.bend;
    loop.lengths.push_back(t);
  }
  loop.MarkSkips();
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(loop.lengths[i].skip, cases[i].skip) << "element " << i;
}

TEST(ReturnTapeLanes, LongestStripsFirstIntoTheLeastUsedLane) {
  ReturnTapeLanes lanes(10, 4, 1);
  ASSERT_EQ(lanes.Count(), 2);
  const std::vector<FPOINT> places = lanes.Place({15, 30, 20});
  ASSERT_EQ(places.size(), 3u);
  // The longest (30) goes to lane 0 at x 1, the next (20) to lane 1 at
  // x 1, the last to lane 1, which holds less, after a gap.
  EXPECT_FLOAT_EQ(places[1].x, 1);
  EXPECT_FLOAT_EQ(places[1].y, 0);
  EXPECT_FLOAT_EQ(places[2].x, 1);
  EXPECT_FLOAT_EQ(places[2].y, 5);
  EXPECT_FLOAT_EQ(places[0].x, 22);
  EXPECT_FLOAT_EQ(places[0].y, 5);
}

TEST(ReturnTapeLanes, AMaterialNarrowerThanTapeAndGapHasNoLane) {
  for (float material : {4.9f, 0.0f, -3.0f}) {
    ReturnTapeLanes lanes(material, 4, 1);
    EXPECT_EQ(lanes.Count(), 0) << material;
    EXPECT_TRUE(lanes.Place({10}).empty());
  }
  EXPECT_EQ(ReturnTapeLanes(10, 0, 0).Count(), 0);
}

TEST(ReturnTapeOffset, AnInsideCornerGetsATangentArcOfTheToolRadius) {
  VECLIST list;
  // Clockwise L: the one left turn is the inside corner at (2, 2).
  AddPolygon(list, {{0, 0}, {0, 6}, {2, 6}, {2, 2}, {6, 2}, {6, 0}});
  EXPECT_EQ(AddInsideCornerArcs(list, 0.5), 1);
  VEC* arc = nullptr;
  for (VEC* v : Elements(list))
    if (v->flags & VT_TOOLRADIUS) arc = v;
  ASSERT_NE(arc, nullptr);
  ASSERT_TRUE(arc->flags & VT_ARC);
  EXPECT_NEAR(arc->aux.x, 2.5, 1e-4);
  EXPECT_NEAR(arc->aux.y, 2.5, 1e-4);
  EXPECT_NEAR(arc->end.x, 2.5, 1e-4);
  EXPECT_NEAR(arc->end.y, 2.0, 1e-4);
  EXPECT_NEAR(std::fabs(arc->GetSweep()), kPi / 2, 1e-4);
  VEC* before = list.GetPrev(arc);
  EXPECT_NEAR(before->end.x, 2.0, 1e-4);
  EXPECT_NEAR(before->end.y, 2.5, 1e-4);
}

TEST(ReturnTapeOffset, ASmoothLoopStartMovesOntoTheNearCorner) {
  VECLIST list;
  // Starts in the middle of the bottom side: the corner before it (at the
  // closing element's start) becomes the start.
  AddPolygon(list, {{5, 0}, {10, 0}, {10, 4}, {0, 4}, {0, 0}});
  MoveLoopStartsToCorners(list);
  VEC* start = list.GetFirst();
  EXPECT_FLOAT_EQ(start->end.x, 0);
  EXPECT_FLOAT_EQ(start->end.y, 0);
}

}  // namespace
