/*
 * Checks the arithmetic of 2D points, polar offsets and rectangles against small values worked out
 * by hand. Results are compared exactly where a special case or plain float arithmetic must give
 * the precise number, and with a tolerance where trigonometry rounds. Rectangles have y pointing
 * up, so top is the larger y. The tests share no state.
 */
#include "geometry/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/GeomConstants.h"
#include "geometry/dpoint.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "tests/core/logs/TraceCapture.h"

TEST(FPOINT, AngleToFollowsTheQuadrantsAndTheExactAxisCases) {
  struct Case {
    FPOINT to;
    double angle;
  } cases[] = {
      {{0, 0}, kHalfPi},  // a point to itself
      {{0, 1}, kHalfPi},
      {{0, -2}, kThreeHalfPi},
      {{3, 0}, 0.0},
      {{-3, 0}, kPi},
      {{1, 1}, static_cast<float>(std::atan(1.0))},
      {{1, -1}, kTwoPi - static_cast<float>(std::atan(1.0))},
      {{-1, 1}, kPi - static_cast<float>(std::atan(1.0))},
      {{-1, -1}, kPi + static_cast<float>(std::atan(1.0))},
      {{-2, 1}, kPi - static_cast<float>(std::atan(0.5))},
  };
  for (const Case& c : cases) {
    // The diagonal cases round the arctangent to float before the quadrant offset is added in
    // double, so an FPOINT angle worked out wholly in double would fail this exact match.
    EXPECT_EQ(FPOINT(0, 0).AngleTo(c.to), c.angle) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(DPOINT(FPOINT(0, 0)).AngleTo(DPOINT(c.to)), c.angle, 1e-7);
  }
  EXPECT_EQ(FPOINT(5, 5).AngleTo(FPOINT(5, 1)), 4.712388981);
  EXPECT_EQ(FPOINT(5, 5).AngleTo(FPOINT(1, 5)), 3.141592654);
}

TEST(FPOINT, PolarMovesKeepVerticalMovesExactInX) {
  const float x = 0.1f;
  FPOINT p(x, 2);
  p += FPOLAR(1.570796327, 3);
  EXPECT_EQ(p, FPOINT(x, 5));
  p += FPOLAR(-1.570796327, 1);
  EXPECT_EQ(p, FPOINT(x, 4));
  p += FPOLAR(4.712388981, 1.5f);
  EXPECT_EQ(p, FPOINT(x, 2.5f));

  // The plain operator has no special case: cos(pi/2) is not quite 0.
  FPOINT q = FPOINT(x, 2) + FPOLAR(1.570796327, 1000);
  // The angle exceeds pi/2 by about 2e-10, so over 1000 units x moves by about -2e-7, well above
  // the float spacing of about 7e-9 near 0.1.
  EXPECT_NE(q.x, x);
  EXPECT_FLOAT_EQ(q.y, 1002);

  FPOINT r = FPOINT(1, 1).PlusPolar(FPOLAR(kPi, 2));
  EXPECT_FLOAT_EQ(r.x, -1);
  EXPECT_NEAR(r.y, 1, 1e-6);

  DPOINT d = DPOINT::FromDoubles(0.1, 0);
  d += FPOLAR(kHalfPi, 1);
  // Even a tiny cosine term would show in double, so this holds only if += leaves x untouched for
  // vertical angles here too.
  EXPECT_EQ(d.x, 0.1);
  EXPECT_EQ(d.y, 1.0);
}

TEST(FPOINT, RotateShearAndDistances) {
  FPOINT p(2, 1);
  p.RotateAround(FPOINT(1, 1), kHalfPi);
  EXPECT_NEAR(p.x, 1, 1e-6);
  EXPECT_NEAR(p.y, 2, 1e-6);

  FPOINT s(1, 3);
  // The point is 2 above the base, so x gains 2 * 0.5 = 1. ShearY then works from the new x: 2 * 2
  // = 4 is added to 3, giving 7.
  s.ShearX(FPOINT(0, 1), std::atan(0.5));
  EXPECT_FLOAT_EQ(s.x, 2);
  s.ShearY(FPOINT(0, 0), std::atan(2.0));
  EXPECT_FLOAT_EQ(s.y, 7);

  EXPECT_DOUBLE_EQ(FPOINT(1, 2).DistanceTo(FPOINT(4, 6)), 5);
  EXPECT_EQ(MidPoint(FPOINT(1, 2), FPOINT(4, 6)), FPOINT(2.5f, 4));
  EXPECT_EQ(MakeOffsetPoint(1, 2, 3, -4), FPOINT(4, -2));
  EXPECT_EQ(FPOINT::FromIntegers(-3, 7), FPOINT(-3, 7));
  EXPECT_FALSE(FPOINT(0, 0).IsNonZero());
  EXPECT_TRUE(FPOINT(0, -0.5f).IsNonZero());
  EXPECT_EQ(FPOINT(5, 3) - FPOINT(1, 1), FPOINT(4, 2));
}

TEST(FPOINT, NearestIndexTakesTheFirstStrictlyNearerPoint) {
  FPOINT pts[] = {{5, 5}, {1, 0}, {0, 1}, {-1, 0}};
  FPOINT origin(0, 0);
  EXPECT_EQ(origin.NearestIndex(pts, 4), 1);  // three equally near: first wins
  EXPECT_EQ(origin.NearestIndex(pts, 0), -1);
  FPOINT far[] = {{2e7f, 0}};
  EXPECT_EQ(origin.NearestIndex(far, 1), -1);  // 10,000,000 or more is never chosen
}

TEST(FPOINT, ProjectionOntoLines) {
  struct Case {
    FPOINT p, a, b, foot;
  } cases[] = {
      {{2, 5}, {0, 0}, {10, 0}, {2, 0}},    // horizontal line
      {{5, 2}, {1, -3}, {1, 9}, {1, 2}},    // vertical line
      {{0, 2}, {0, 0}, {2, 2}, {1, 1}},     // diagonal
      {{3, 3}, {0, 0}, {2, 2}, {3, 3}},     // already on the line
      {{-4, 1}, {10, 0}, {0, 0}, {-4, 0}},  // beyond the segment's end
  };
  for (const Case& c : cases) {
    // The foot is not clamped to the segment. In the last case the parameter from a to b is 140 /
    // 100 = 1.4, which gives x = 10 - 14 = -4.
    FPOINT foot = c.p.ProjectedOntoLine(c.a, c.b);
    EXPECT_NEAR(foot.x, c.foot.x, 1e-5) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(foot.y, c.foot.y, 1e-5) << c.p.x << "," << c.p.y;
    FPOINT moved = c.p;
    moved.ProjectOntoLine(c.a, c.b);
    EXPECT_EQ(moved, foot);
  }
}

TEST(FRECT, UnionAndAddPointTreatTheZeroRectangleAsEmpty) {
  FRECT r;
  FRECT a;
  a.InitLBRT(1, 2, 4, 5);
  r.Union(a);
  EXPECT_EQ(r, a);
  FRECT zero;
  // Taken as a real point at the origin, the zero rectangle would pull left and bottom down to 0;
  // as an empty one it changes nothing.
  a.Union(zero);
  EXPECT_TRUE(FRECT::EqualsLTRB(a.left, a.top, a.right, a.bottom, 1, 5, 4, 2));
  FRECT b;
  b.InitLBRT(-1, 3, 2, 9);
  a.Union(b);
  EXPECT_TRUE(FRECT::EqualsLTRB(a.left, a.top, a.right, a.bottom, -1, 9, 4, 2));

  FRECT p;
  p.AddPoint(FPOINT(3, 4));
  EXPECT_TRUE(FRECT::EqualsLTRB(p.left, p.top, p.right, p.bottom, 3, 4, 3, 4));
  p.AddPoint(FPOINT(0, 0));
  EXPECT_TRUE(FRECT::EqualsLTRB(p.left, p.top, p.right, p.bottom, 0, 4, 3, 0));

  FRECT q;
  q.AddPoint(FPOINT(0, 0));  // still the zero rectangle: empty
  q.AddPoint(FPOINT(3, 4));
  EXPECT_TRUE(FRECT::EqualsLTRB(q.left, q.top, q.right, q.bottom, 3, 4, 3, 4));
}

TEST(FRECT, Measures) {
  FRECT r;
  r.SetOriginSize(1, 2, 4, 8);
  EXPECT_EQ(r.Width(), 4);
  EXPECT_EQ(r.Height(), 8);
  // Height over width: 8 / 4 = 2. With zero width, as in thin below, the result is 0.
  EXPECT_EQ(r.GetAspectRatio(), 2);
  EXPECT_EQ(r.GetSize(), FPOINT(4, 8));
  EXPECT_EQ(r.BottomLeft(), FPOINT(1, 2));
  FRECT thin;
  thin.InitLBRT(3, 0, 3, 5);
  EXPECT_EQ(thin.GetAspectRatio(), 0);

  EXPECT_EQ(r.ToUnit(3, 6), FPOINT(0.5f, 0.5f));
  EXPECT_EQ(r.FromUnit(0.25f, 1), FPOINT(2, 10));
  // Mirroring is about the middle of the rectangle, (3, 6): x goes from 2 to 6 - 2 = 4, and in the
  // next check y goes from 3 to 12 - 3 = 9.
  EXPECT_EQ(r.MirrorPoint(2, 3, true, false), FPOINT(4, 3));
  EXPECT_EQ(r.MirrorPoint(2, 3, false, true), FPOINT(2, 9));
  r.Inflate(1, 2);
  EXPECT_TRUE(FRECT::EqualsLTRB(r.left, r.top, r.right, r.bottom, 0, 12, 6, 0));

  EXPECT_TRUE(r.StrictlyContains(1, 11, 5, 1));
  EXPECT_FALSE(r.StrictlyContains(0, 11, 5, 1));  // a coinciding edge
  EXPECT_FALSE(FRECT::IsSet(0, 0, 0, 0));
  EXPECT_TRUE(FRECT::IsSet(0, 0, 0, -1));
}

TEST(IntegerPoints, Helpers) {
  // The delta is second minus first, 5 - 1 and -1 - 2, while IntPointDifference below subtracts
  // its second argument from its first.
  POINT d = IntPointDelta(1, 2, 5, -1);
  EXPECT_EQ(d.x, 4);
  EXPECT_EQ(d.y, -3);
  POINT p{1, 1};
  IntPointAdd(p, d);
  EXPECT_TRUE(IntPairEqual(p, POINT{5, -2}));
  POINT diff = IntPointDifference(POINT{5, 5}, POINT{2, 7});
  EXPECT_TRUE(IntPairEqual(diff, POINT{3, -2}));
}
