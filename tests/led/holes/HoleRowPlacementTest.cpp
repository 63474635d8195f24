// The planning rules of the mounting-hole rows: the spans between
// crossings, the alignment holes and the distribution that gives the fewest
// gaps no wider than the maximum spacing.
#include "led/holes/HoleRowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Tests the hole planner of a row from crossing points to finished holes, and the count function
// behind even distribution. PlannedX plans one span at height 5, checks that height, size and flag
// reach every hole unchanged, and returns just the x values for the table of cases to compare.
std::vector<float> PlannedX(float from, float to, const HoleRowRules& rules) {
  std::vector<AutoMountingHole> holes;
  PlanRowHoles({FPOINT(from, 5), FPOINT(to, 5)}, rules, 0.25f, holes);
  std::vector<float> xs;
  for (const AutoMountingHole& hole : holes) {
    EXPECT_EQ(hole.position.y, 5);
    EXPECT_EQ(hole.size, 0.25f);
    EXPECT_EQ(hole.flags, kRowHole);
    xs.push_back(hole.position.x);
  }
  return xs;
}

HoleRowRules Rules(bool left, bool centre, bool right, bool distribute, float spacing) {
  HoleRowRules rules;
  rules.alignLeft = left;
  rules.alignCenter = centre;
  rules.alignRight = right;
  rules.distribute = distribute;
  rules.maxSpacing = spacing;
  return rules;
}

TEST(HoleRowPlacementTest, SpansGetAlignedOrEvenlyDistributedHoles) {
  struct Case {
    const char* name;
    float from, to;
    HoleRowRules rules;
    std::vector<float> xs;
  };
  // A span of 20 with spacing 8 needs three gaps of 6.67, and the hole at 10 gives way to the even
  // ones. A span of 10 needs two gaps of 5: the middle and right holes come from the distribution
  // even with their alignment off, but the left one only with alignLeft. When the spacing is 0 or
  // not below the width, the alignment flags alone decide.
  const std::vector<Case> cases = {
      {"distributed, left end added",
       0,
       20,
       Rules(true, true, true, true, 8),
       {0, 20.0f / 3, 40.0f / 3, 20}},
      {"spacing as wide as the span", 0, 20, Rules(true, true, true, true, 20), {0, 10, 20}},
      {"distribution off", 0, 20, Rules(true, true, true, false, 8), {0, 10, 20}},
      {"short span reaches three points", 0, 10, Rules(false, true, true, true, 8), {5, 10}},
      {"short span with the left end", 0, 10, Rules(true, false, false, true, 8), {0, 5, 10}},
      {"spacing 0 disables distribution", 0, 20, Rules(false, true, false, true, 0), {10}},
      {"only the right end", 2, 6, Rules(false, false, true, false, 8), {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> xs = PlannedX(c.from, c.to, c.rules);
    // Stops on a wrong count, since the loop indexes both lists.
    ASSERT_EQ(xs.size(), c.xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-4f);
  }
}

TEST(HoleRowPlacementTest, TheSpacingLoopGivesTheFewestGapsNotAboveTheMaximum) {
  for (float width : {7.9f, 8.1f, 16.0f, 16.1f, 20.0f, 47.0f, 100.0f}) {
    const int n = DistributedHoleCount(width, 8);
    SCOPED_TRACE(width);
    // A span no wider than the spacing needs no distribution.
    if (width <= 8) {
      EXPECT_LE(n, 2);
      continue;
    }
    // Also keeps the divisor n - 2 below from being zero.
    ASSERT_GT(n, 2);
    // n counts both ends, so there are n - 1 gaps. For 20, n is 4: 20 / 3 is within 8, while one
    // gap fewer gives 10. For 16.0, n is 3, as a gap of exactly 8 is allowed.
    EXPECT_LE(width / static_cast<float>(n - 1), 8.0f);
    EXPECT_GT(width / static_cast<float>(n - 2), 8.0f);
  }
}

TEST(HoleRowPlacementTest, ALeftOverCrossingStillGetsALeftHole) {
  std::vector<AutoMountingHole> holes;
  // Crossings are taken in pairs: 0 to 4 is a span with a left and a right hole, and 9 has no
  // partner. Were 4 to 9 a span too, there would be four holes.
  PlanRowHoles({FPOINT(0, 1), FPOINT(4, 1), FPOINT(9, 1)}, Rules(true, false, true, false, 8), 1,
               holes);
  ASSERT_EQ(holes.size(), 3u);
  EXPECT_EQ(holes[0].position.x, 0);
  EXPECT_EQ(holes[1].position.x, 4);
  EXPECT_EQ(holes[2].position.x, 9);
}

}  // namespace
