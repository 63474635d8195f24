// The crossings of a row with an outline answer the same as the point test
// of the outline for every point along the row: letters with counters,
// rows at several heights and angles, through vertices and along edges.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curves/RowCrossings.h"
#include "geometry/veclist.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"

namespace {

TEST(RowCrossings, AgreeWithThePointTestAlongRows) {
  VECLIST letter("VEC");
  AddLetterB(letter);
  AddSquare(letter, 3, 0, 2);  // a square whose corners rows pass through
  letter.ChordCurves(6, 0, 0, 0, false);
  letter.ReorderLoops(nullptr, 0, nullptr, nullptr);
  CRowCrossings rows(letter);
  int inside = 0, tested = 0;
  for (double direction : {0.0, 0.3, 1.5707963267948966, 2.5}) {
    for (float y = -0.5f; y <= 3.5f; y += 0.25f) {  // 0, 2 through the square's corners
      const FPOINT origin(-1, y);
      rows.SetRow(origin, direction);
      for (double along = 0; along < 8; along += 0.037) {
        const FPOINT p(static_cast<float>(origin.x + along * std::cos(direction)),
                       static_cast<float>(origin.y + along * std::sin(direction)));
        const bool expected = letter.IsPointInside(p.x, p.y);
        ++tested;
        inside += expected ? 1 : 0;
        ASSERT_EQ(rows.IsInside(along), expected)
            << "direction " << direction << " row " << y << " at " << along;
      }
    }
  }
  EXPECT_GT(inside, tested / 20);
  rows.SetRow(FPOINT(-1, 10), 0);
  EXPECT_TRUE(rows.Crossings().empty()) << "a row above the letter crosses nothing";
}

}  // namespace
