/*
 * Checks the line helpers against results worked out by hand: slopes, crossings, points at a given
 * x or y, a line cut to a rectangle, boxes widened by a limit and wrapped vertex indexes.
 * kInfinite stands both for a vertical slope and for a coordinate that does not exist.
 */
#include "geometry/curves/Lines.h"

#include <gtest/gtest.h>

#include "core/GeomConstants.h"
#include "tests/core/logs/TraceCapture.h"

TEST(Lines, SlopeAndIntersections) {
  EXPECT_EQ(LineSlope(1, 1, 1, 5), kInfinite);
  EXPECT_DOUBLE_EQ(LineSlope(0, 0, 2, 1), 0.5);

  struct Case {
    FPOINT a, b, c, d, crossing;
  } cases[] = {
      {{3, -1}, {3, 4}, {-2, 2}, {5, 2}, {3, 2}},  // vertical with horizontal
      {{-2, 2}, {5, 2}, {3, -1}, {3, 4}, {3, 2}},  // the other way round
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, {1, 1}},    // two diagonals
      {{0, 1}, {1, 3}, {0, 4}, {1, 3}, {1, 3}},    // slopes 2 and -1
  };
  // The last row solves 1 + 2x = 4 - x, so x = 1 and y = 3.
  for (const Case& c : cases) {
    FPOINT p = LineIntersection(c.a, c.b, c.c, c.d);
    EXPECT_NEAR(p.x, c.crossing.x, 1e-5);
    EXPECT_NEAR(p.y, c.crossing.y, 1e-5);
  }
}

TEST(Lines, ParallelLinesHaveNoIntersection) {
  const FPOINT none(static_cast<float>(kInfinite), static_cast<float>(kInfinite));
  EXPECT_EQ(LineIntersection({0, 0}, {1, 1}, {0, 1}, {1, 2}), none);
  EXPECT_EQ(LineIntersection({0, 0}, {0, 1}, {2, 0}, {2, 5}), none);  // two verticals
  EXPECT_EQ(LineIntersection({0, 0}, {4, 0}, {0, 3}, {1, 3}), none);  // two horizontals

  // The preset 7, 7 shows that a null return leaves the caller's point untouched.
  FPOINT out(7, 7);
  EXPECT_EQ(LineSlopeIntersection(out, {0, 0}, 0.5, {0, 3}, 0.5), nullptr);
  EXPECT_EQ(out, FPOINT(7, 7));
}

TEST(Lines, SlopeIntersectionTreatsSteepSlopesAsVertical) {
  FPOINT out;
  // Taken as a true slope, 20000 would cross near x = 2.00015; as a vertical it gives x = 2 and y
  // = 2 + 1 exactly.
  ASSERT_EQ(LineSlopeIntersection(out, {2, 0}, 20000, {0, 1}, 1), &out);
  EXPECT_EQ(out, FPOINT(2, 3));
  ASSERT_NE(LineSlopeIntersection(out, {0, 1}, -1, {4, 0}, kInfinite), nullptr);
  EXPECT_EQ(out, FPOINT(4, -3));
  ASSERT_NE(LineSlopeIntersection(out, {0, 0}, 1, {0, 2}, -1), nullptr);
  EXPECT_EQ(out, FPOINT(1, 1));
}

TEST(Lines, PointsAtXAndY) {
  const double diag = kPi / 4;
  EXPECT_NEAR(LineXAtY({1, 1}, 3, diag), 3, 1e-9);
  // At angle 0 the line stays at y = 1 and never reaches 3.
  EXPECT_EQ(LineXAtY({1, 1}, 3, 0), kInfinite);
  EXPECT_NEAR(LineYAtX({1, 1}, -2, diag), -2, 1e-9);
}

TEST(Lines, MapToRectAsLine) {
  TraceCapture capture;
  FPOINT a, b;
  ASSERT_TRUE(MapToRectAsLine({5, 3}, 0, 10, 10, 0, 0, a, b));
  EXPECT_EQ(a, FPOINT(0, 3));
  EXPECT_EQ(b, FPOINT(10, 3));
  EXPECT_EQ(TraceCapture::Connection(), "MapToRectAsLine(2)\n");

  // The line y = x + 3 enters at (0, 3) and leaves through y = 10 at x = 7, before it reaches x =
  // 10.
  ASSERT_TRUE(MapToRectAsLine({2, 5}, 0, 10, 10, 0, kPi / 4, a, b));
  EXPECT_NEAR(a.x, 0, 1e-5);
  EXPECT_NEAR(a.y, 3, 1e-5);
  EXPECT_NEAR(b.x, 7, 1e-4);
  EXPECT_EQ(b.y, 10);

  // Drops what the earlier calls traced, since the compare below is on the whole text.
  TraceCapture::Clear();
  EXPECT_FALSE(MapToRectAsLine({5, 20}, 0, 10, 10, 0, 0, a, b));  // misses the rectangle
  EXPECT_EQ(TraceCapture::Connection(), "MapToRectAsLine(1) - failed\n");
}

TEST(Lines, SegmentTests) {
  EXPECT_TRUE(IsPointInSegmentBox({4.5f, 1}, 0, 0, 4, 2, 0.5f));  // limit included
  EXPECT_FALSE(IsPointInSegmentBox({4.6f, 1}, 0, 0, 4, 2, 0.5f));
  // The segment's ends may come in either order.
  EXPECT_TRUE(IsPointInSegmentBox({2, 1}, 4, 2, 0, 0, 0));
  EXPECT_TRUE(IsDPointInSegmentBox(DPOINT::FromDoubles(-0.25, 2.25), {0, 0}, {4, 2}, 0.25));
  EXPECT_FALSE(IsDPointInSegmentBox(DPOINT::FromDoubles(-0.26, 1), {0, 0}, {4, 2}, 0.25));
}

TEST(Lines, PolygonVertices) {
  EXPECT_EQ(NextIndexWrapped(4, 3), 0);
  EXPECT_EQ(NextIndexWrapped(4, 1), 2);
  EXPECT_EQ(PrevIndexWrapped(4, 0), 3);
  // A negative index gives the last vertex; wrapping -3 modulo 4 would give 1.
  EXPECT_EQ(PrevIndexWrapped(4, -2), 3);
  EXPECT_EQ(PrevIndexWrapped(4, 2), 1);
}
