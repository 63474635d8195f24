#include "geometry/curves/arc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Arcs.h"
#include "tests/core/logs/TraceCapture.h"

TEST(CircleFromThreePoints, FitsCirclesAndRejectsCollinearPoints) {
  struct Case {
    FPOINT p0, p1, p2, centre;
    double radius;
  } cases[] = {
      {{0, 0}, {1, 1}, {2, 0}, {1, 0}, 1},   {{0, 0}, {1, 1}, {2, 2}, {0, 0}, 0},  // collinear
      {{0, 0}, {0, 2}, {1, 1}, {0, 1}, 1},  // p0, p1 share x: reordered
      {{0, 0}, {2, 2}, {0, 4}, {0, 2}, 2},  // p0, p2 share x: reordered
      {{1, 0}, {0, -1}, {-1, 0}, {0, 0}, 1}, {{3, 4}, {-4, 3}, {0, -5}, {0, 0}, 5},
      {{1, 1}, {1, 1}, {4, 2}, {0, 0}, 0},  // two equal points
      {{0, 0}, {0, 1}, {0, 3}, {0, 0}, 0},  // on one vertical line
  };
  for (const Case& c : cases) {
    CIRCLE circle = CircleFromThreePoints(c.p0, c.p1, c.p2);
    EXPECT_NEAR(circle.centre.x, c.centre.x, 1e-6) << c.p0.x << "," << c.p0.y;
    EXPECT_NEAR(circle.centre.y, c.centre.y, 1e-6) << c.p0.x << "," << c.p0.y;
    EXPECT_NEAR(circle.radius, c.radius, 1e-6) << c.p0.x << "," << c.p0.y;
  }
}

TEST(ARC, ThreePointsGiveTheShortArcAndPARClTheArcThroughTheMiddle) {
  ARC shortArc({1, 0}, {0, -1}, {-1, 0});
  EXPECT_EQ(shortArc.start, 0);
  EXPECT_EQ(shortArc.end, kPi);
  EXPECT_EQ(shortArc.sweep, -kPi);  // a half turn maps to -pi

  EXPECT_EQ(pARCl({1, 0}, {0, -1}, {-1, 0}).sweep, -kPi);  // (0, -1) lies inside
  EXPECT_EQ(pARCl({1, 0}, {0, 1}, {-1, 0}).sweep, kPi);

  ARC threeQuarters = pARCl({1, 0}, {0, 1}, {0, -1});
  EXPECT_NEAR(threeQuarters.sweep, -kHalfPi + kTwoPi, 1e-12);
  ARC quarter = ARC({1, 0}, {0, 1}, {0, -1});
  EXPECT_NEAR(quarter.sweep, -kHalfPi, 1e-12);
}

TEST(ARC, CollinearPointsGiveTheZeroArcAndATrace) {
  TraceCapture capture;
  ARC a({0, 0}, {1, 1}, {2, 2});
  EXPECT_EQ(a.radius, 0);
  EXPECT_EQ(a.sweep, 0);
  EXPECT_EQ(TraceCapture::Connection(), "[@Arc] ARC::ARC() can't make arc out of three points\n");
  TraceCapture::Clear();
  ARC b = pARCl({0, 0}, {1, 1}, {2, 2});
  EXPECT_EQ(b.radius, 0);
  EXPECT_EQ(b.centre, FPOINT(0, 0));
  EXPECT_EQ(TraceCapture::Connection(), "[@Arc] pARCl(): could not create arc (radius=0\n");
}

TEST(ARC, PointsTangentsAndLength) {
  ARC a = MakeArc(CIRCLE(FPOINT(1, 1), 2), 0, kHalfPi, kHalfPi);
  EXPECT_EQ(a.GetStartPoint(), FPOINT(3, 1));
  EXPECT_NEAR(a.GetEndPoint().x, 1, 1e-6);
  EXPECT_NEAR(a.GetEndPoint().y, 3, 1e-6);
  DPOINT endD = a.GetEndPointD();
  EXPECT_NEAR(endD.y, 3, 1e-12);
  FPOINT mid = a.GetMidPoint();
  EXPECT_NEAR(mid.x, 1 + std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(mid.y, 1 + std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(a.PointAtFraction(0.5).x, mid.x, 1e-6);
  EXPECT_NEAR(a.PointAtFractionFromEnd(1).x, 3, 1e-6);
  EXPECT_FLOAT_EQ(a.GetLength(), static_cast<float>(kPi));
  EXPECT_NEAR(a.GetStartTangent(), kHalfPi, 1e-9);
  EXPECT_NEAR(a.GetEndTangent(), kPi, 1e-6);

  // A sweep of 0 counts as clockwise.
  ARC flat = MakeArc(CIRCLE(FPOINT(0, 0), 1), 0, 0, 0);
  EXPECT_NEAR(flat.GetStartTangent(), kThreeHalfPi, 1e-12);

  ARC negative = MakeArc(CIRCLE(FPOINT(0, 0), -2), 1, 0, -1);
  EXPECT_FLOAT_EQ(negative.GetLength(), 2);

  // A fraction below zero wraps once onto the circle.
  ARC back = MakeArc(CIRCLE(FPOINT(0, 0), 1), 0.2, kTwoPi - 0.2, -0.4);
  FPOINT p = back.PointAtFraction(1);
  EXPECT_NEAR(p.x, std::cos(-0.2), 1e-6);
  EXPECT_NEAR(p.y, std::sin(-0.2), 1e-6);

  EXPECT_TRUE(a.IsPointInSweep({2, 2}));
  EXPECT_FALSE(a.IsPointInSweep({0, 0}));
  EXPECT_FALSE(a.IsPointInSweep({3, 1}));  // the start itself
  EXPECT_TRUE(a.IsPointInSweepInclusive(DPOINT::FromDoubles(3, 1)));
}

TEST(ARC, AngleEdits) {
  ARC a = MakeArc(CIRCLE(FPOINT(0, 0), 1), kPi, 0.5, 0.5 - kPi);
  a.SetSweep(-1);
  EXPECT_DOUBLE_EQ(a.end, kPi - 1);
  a.Reverse();
  EXPECT_DOUBLE_EQ(a.start, kPi - 1);
  EXPECT_DOUBLE_EQ(a.end, kPi);
  EXPECT_DOUBLE_EQ(a.sweep, 1);

  TraceCapture capture;
  ARC zero;
  zero.Flip();
  EXPECT_EQ(zero.sweep, -kTwoPi);
  EXPECT_NE(TraceCapture::Connection().find("ARC::Flip("), std::string::npos);
  zero.Flip();
  EXPECT_NEAR(zero.sweep, 0, 1e-12);
}

TEST(ARC, FromPoints) {
  ARC a = ArcFromPoints({2, 1}, {1, 2}, {1, 1}, kHalfPi);
  EXPECT_EQ(a.radius, 1);
  EXPECT_EQ(a.start, 0);
  EXPECT_EQ(a.end, kHalfPi);
  EXPECT_EQ(a.sweep, kHalfPi);
}

TEST(ARC, MovingAnEndKeepsTheOtherEndAndTheTurn) {
  // A counter-clockwise three-quarter arc on the unit circle from (1, 0) to
  // (0, -1); moving the end to (-1, 0) makes the short fit clockwise, which
  // MoveEnd turns back.
  ARC a = pARCl({1, 0}, {0, 1}, {0, -1});
  ASSERT_GT(a.sweep, 0);
  a.MoveEnd({-1, 0}, true, 0.25);
  EXPECT_NEAR(a.sweep, kPi, 1e-6);
  EXPECT_NEAR(a.GetStartPoint().x, 1, 1e-6);

  ARC b = pARCl({1, 0}, {0, 1}, {0, -1});
  b.MoveStart({0, 1}, false, 0);
  EXPECT_GT(b.sweep, 0);
  EXPECT_NEAR(b.sweep, kPi, 1e-6);
  EXPECT_NEAR(b.GetEndPoint().y, -1, 1e-6);

  // Under one degree MoveStart keeps the new direction, MoveEnd does not.
  const double tiny = 0.5 * kOneDegree;
  // The new start lies just past the old end, so the refit turns clockwise.
  FPOINT nearEnd(static_cast<float>(std::cos(-kHalfPi + tiny)),
                 static_cast<float>(std::sin(-kHalfPi + tiny)));
  ARC c = MakeArc(CIRCLE(FPOINT(0, 0), 1), 0, kThreeHalfPi, kThreeHalfPi);
  c.MoveStart(nearEnd, true, 0.0001);
  EXPECT_LT(c.sweep, 0);
  EXPECT_GT(c.sweep, -kOneDegree);

  FPOINT nearStart(static_cast<float>(std::cos(-tiny)), static_cast<float>(std::sin(-tiny)));
  ARC d = MakeArc(CIRCLE(FPOINT(0, 0), 1), 0, kThreeHalfPi, kThreeHalfPi);
  d.MoveEnd(nearStart, true, 0.0001);
  EXPECT_GT(d.sweep, kTwoPi - kOneDegree);
}
