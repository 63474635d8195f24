// Squaring up a font character on the design grid: points near the baseline
// and the capital line snap onto them, lines within the angle tolerance of
// horizontal or vertical are made so, and a loop's closing line is squared
// against the loop's start.
#include "text/fonts/FontSquareUp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "tests/support/ShapeNotation.h"

namespace {

std::vector<FPOINT> Points(VECLIST& list) {
  std::vector<FPOINT> points;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) points.push_back(v->end);
  return points;
}

// A line from (0, 2) running 5 units at the angle (degrees) above
// horizontal, then up to y 9 and back to its start.
std::vector<FPOINT> SquaredTriangle(double degrees) {
  const double a = degrees / 57.29577950560105;
  const float x = static_cast<float>(5 * std::cos(a));
  const float y = static_cast<float>(2 + 5 * std::sin(a));
  VECLIST list;
  AddShape(list, "S 0,2 L " + std::to_string(x) + "," + std::to_string(y) + " L 2,9 L 0,2 E");
  SquareUpOutline(list, SquareUpSettings());
  return Points(list);
}

TEST(FontSquareUpTest, LinesWithinTheToleranceBecomeHorizontalOthersStay) {
  const struct {
    double degrees;
    bool squared;
  } cases[] = {{0.9, true}, {-0.9, true}, {1.1, false}, {-1.1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const std::vector<FPOINT> p = SquaredTriangle(c.degrees);
    ASSERT_EQ(p.size(), 4u);
    if (c.squared)
      EXPECT_FLOAT_EQ(p[1].y, p[0].y);
    else
      EXPECT_GT(std::fabs(p[1].y - p[0].y), 0.08f);
  }
}

TEST(FontSquareUpTest, PointsNearTheGridLinesSnapOntoThem) {
  const struct {
    float y;
    float expected;
  } cases[] = {{9.95f, 10}, {0.05f, 0}, {0.07f, 0.07f}, {10.07f, 10.07f}, {-0.05f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    VECLIST list;
    // A steep stroke, so that no line is squared; the point under test is
    // the loop start and the second node.
    const std::string y = std::to_string(c.y);
    AddShape(list, "S 0," + y + " L 3," + y + " L 1.5,5 L 0," + y + " E");
    SquareUpOutline(list, SquareUpSettings());
    const std::vector<FPOINT> p = Points(list);
    EXPECT_NEAR(p[0].y, c.expected, 1e-6);
    EXPECT_NEAR(p[1].y, c.expected, 1e-6);
  }
}

TEST(FontSquareUpTest, AClosingLineIsSquaredAgainstTheLoopStartAndMeetsIt) {
  VECLIST list;
  // The last side runs from (0.05, 6) down to the start at (0, 2): nearly
  // vertical, so its first node moves onto the start's x.
  AddShape(list, "S 0,2 L 4,2 L 4,6 L 0.05,6 L 0,2 E");
  SquareUpOutline(list, SquareUpSettings());
  const std::vector<FPOINT> p = Points(list);
  EXPECT_FLOAT_EQ(p[3].x, 0);
  EXPECT_FLOAT_EQ(p[4].x, p[0].x);
  EXPECT_FLOAT_EQ(p[4].y, p[0].y);
}

}  // namespace
