// Outline segments: offsets, directions and turns, end moves, bounds,
// sampling and building from list elements.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/savec/SavecList.h"
#include "geometry/savec/savec.h"
#include "tests/core/logs/TraceCapture.h"

namespace {

SAVEC LineSeg(FPOINT a, FPOINT b) {
  LINESEG l;
  l.InitPoints(a, b);
  SAVEC s;
  s.SetLine(l);
  return s;
}

// An arc about the centre from the start angle through the sweep.
SAVEC ArcSeg(FPOINT centre, double radius, double start, double sweep) {
  ARC a;
  a.InitFromCircle(CIRCLE(centre, radius), start, start + sweep, sweep);
  SAVEC s;
  s.SetArc(a);
  return s;
}

// The Bezier segment that a list element draws from its start point.
SAVEC BezSeg(const BEZ& curve) {
  VEC start(VT_START, curve.p0.x, curve.p0.y);
  VEC element;
  element.SetBezier(curve.p1, curve.p2, curve.p3);
  SAVEC s;
  s.SetFromVecs(&start, element);
  return s;
}

void ExpectNear(const FPOINT& p, float x, float y, float tolerance = 1e-5f) {
  EXPECT_NEAR(p.x, x, tolerance);
  EXPECT_NEAR(p.y, y, tolerance);
}

}  // namespace

TEST(Savec, LineOffsetMovesToTheLeftOfTravel) {
  struct Case {
    FPOINT a, b;
    FPOINT offA, offB;
  } cases[] = {
      {{0, 0}, {10, 0}, {0, 2}, {10, 2}},    // heading right
      {{10, 0}, {0, 0}, {10, -2}, {0, -2}},  // heading left
      {{0, 0}, {0, 10}, {-2, 0}, {-2, 10}},  // heading up
      {{0, 10}, {0, 0}, {2, 10}, {2, 0}},    // heading down
  };
  for (const Case& c : cases) {
    SAVEC s = LineSeg(c.a, c.b);
    s.Offset(2);
    EXPECT_EQ(s.line.start, c.offA);
    EXPECT_EQ(s.line.end, c.offB);
  }
  // A diagonal moves along its normal.
  SAVEC d = LineSeg({0, 0}, {1, 1});
  d.Offset(std::sqrt(2.0));
  ExpectNear(d.line.start, -1, 1);
  ExpectNear(d.line.end, 0, 2);
  // Reversed first, the same line moves to the other side.
  SAVEC r = LineSeg({0, 0}, {10, 0});
  r.SwapEnds();
  r.Offset(2);
  EXPECT_EQ(r.line.start.y, -2);
  EXPECT_EQ(r.line.end.y, -2);
}

TEST(Savec, ArcOffsetShrinksCounterClockwiseAndGrowsClockwise) {
  SAVEC ccw = ArcSeg({0, 0}, 10, 0, kHalfPi);
  SAVEC cw = ArcSeg({0, 0}, 10, kHalfPi, -kHalfPi);
  ccw.Offset(2);
  cw.Offset(2);
  EXPECT_DOUBLE_EQ(ccw.arc.radius, 8);
  EXPECT_DOUBLE_EQ(cw.arc.radius, 12);
}

TEST(Savec, DirectionsAndTurns) {
  SAVEC right = LineSeg({0, 0}, {1, 0});
  EXPECT_NEAR(right.JoinAngle(LineSeg({1, 0}, {1, 1})), kHalfPi, 1e-9);
  EXPECT_NEAR(right.JoinAngle(LineSeg({1, 0}, {1, -1})), -kHalfPi, 1e-9);

  SAVEC quarter = ArcSeg({0, 0}, 1, 0, kHalfPi);
  EXPECT_NEAR(quarter.StartTangentAngle(), kHalfPi, 1e-6);
  EXPECT_NEAR(quarter.EndTangentAngle(), kPi, 1e-6);
  quarter.SwapEnds();
  EXPECT_DOUBLE_EQ(quarter.arc.start, kHalfPi);
  EXPECT_DOUBLE_EQ(quarter.arc.end, 0);
  EXPECT_DOUBLE_EQ(quarter.arc.sweep, -kHalfPi);
  // 0 up to the float rounding of the start point, which may give 2pi.
  EXPECT_NEAR(AngleDifference(quarter.StartTangentAngle(), 0), 0, 1e-6);
  EXPECT_NEAR(quarter.EndTangentAngle(), kThreeHalfPi, 1e-6);

  // A first control point on the start takes the direction towards P2.
  SAVEC b = BezSeg(BEZ({0, 0}, {0, 0}, {0, 1}, {1, 1}));
  EXPECT_NEAR(b.StartTangentAngle(), kHalfPi, 1e-9);
  b.bez.p2 = b.bez.p3;
  EXPECT_NEAR(b.EndTangentAngle(), b.bez.p1.AngleTo(b.bez.p3), 1e-9);
}

TEST(Savec, SegmentsOfNoKindAreReportedAndLeftAlone) {
  TraceCapture capture;
  SAVEC none;
  none.type = VT_NEWPART;
  EXPECT_EQ(none.StartTangentAngle(), kInfinite);
  EXPECT_EQ(none.EndTangentAngle(), kInfinite);
  FPOINT kept(3, 4);
  EXPECT_EQ(none.StartPoint(kept), FPOINT(3, 4));
  none.SwapEnds();
  const std::string log = TraceCapture::Connection();
  EXPECT_NE(log.find("SAVEC::StartTangentAngle(): Last block (code 128) is invalid!"),
            std::string::npos);
  EXPECT_NE(log.find("SAVEC::EndTangentAngle(): Last block (code 128) is invalid!"),
            std::string::npos);
  EXPECT_NE(log.find("**** SAVEC::SwapEnds() : invalid type"), std::string::npos);
  EXPECT_EQ(none.GetLength(), 0);
}

TEST(Savec, ExtendKeepsTheChosenEnd) {
  SAVEC atEnd = LineSeg({0, 0}, {2, 0});
  atEnd.Extend(static_cast<float>(atEnd.GetLength() + 0.001), 0);
  EXPECT_EQ(atEnd.line.start, FPOINT(0, 0));
  EXPECT_NEAR(atEnd.line.end.x, 2.001, 1e-6);

  SAVEC atStart = LineSeg({0, 0}, {2, 0});
  atStart.Extend(static_cast<float>(atStart.GetLength() + 0.001), 1);
  EXPECT_EQ(atStart.line.end, FPOINT(2, 0));
  EXPECT_NEAR(atStart.line.start.x, -0.001, 1e-6);

  // An arc keeps its start and turning direction; with the flag its end.
  SAVEC arc = ArcSeg({0, 0}, 1, 0, -kHalfPi);
  arc.Extend(static_cast<float>(kPi), 1);
  EXPECT_NEAR(arc.arc.sweep, -kPi, 1e-6);
  FPOINT e;
  ExpectNear(arc.EndPoint(e), 0, -1);
}

TEST(Savec, ArcEndMovesRefitOrTurnIntoLines) {
  SAVEC s = ArcSeg({0, 0}, 1, 0, kHalfPi);
  s.SetEndPoint(FPOINT(-1, 0));
  EXPECT_TRUE(s.IsArc());
  EXPECT_NEAR(s.arc.radius, 1, 1e-6);
  FPOINT e;
  ExpectNear(s.EndPoint(e), -1, 0);

  // Collinear with the old start and mid-sweep point: a line from the old
  // start to the new end.
  SAVEC c = ArcSeg({0, 0}, 1, 0, kHalfPi);
  FPOINT start = c.arc.GetStartPoint();
  FPOINT mid = c.arc.GetMidPoint();
  FPOINT beyond(mid.x + (mid.x - start.x), mid.y + (mid.y - start.y));
  c.SetEndPoint(beyond);
  EXPECT_TRUE(c.IsLine());
  EXPECT_FALSE(c.IsArc());
  EXPECT_EQ(c.line.start, start);
  EXPECT_EQ(c.line.end, beyond);

  // Moving the end keeps the turning direction where a plain refit would
  // take the short way round.
  SAVEC big = ArcSeg({0, 0}, 1, 0, 1.5 * kPi);
  big.MoveEndPoint(FPOINT(0, -1), true, 0.5);
  EXPECT_GT(big.arc.sweep, 0);
}

TEST(Savec, BoundsIncludeTheAxisPointsInsideTheSweep) {
  FRECT r;
  SAVEC half = ArcSeg({0, 0}, 1, 0, kPi);  // (1,0) over the top to (-1,0)
  half.GetBounds(r);
  EXPECT_NEAR(r.top, 1, 1e-6);
  EXPECT_NEAR(r.bottom, 0, 1e-6);
  EXPECT_NEAR(r.left, -1.001, 1e-6);
  EXPECT_NEAR(r.right, 1.001, 1e-6);

  // A Bezier includes nothing: the start rectangle comes back as it was.
  SAVEC b = BezSeg(BEZ({0, 0}, {0, 1}, {1, 1}, {1, 0}));
  b.GetBounds(r);
  EXPECT_EQ(r.left, 10000000.0f);
  EXPECT_EQ(r.bottom, 10000000.0f);
  EXPECT_EQ(r.right, -10000000.0f);
  EXPECT_EQ(r.top, -10000000.0f);

  // A rectangle to grow keeps the result.
  FRECT grow;
  grow.InitLBRT(0, 0, 0, 0);
  LineSeg({-2, 3}, {1, 1}).GetBounds(r, &grow);
  EXPECT_EQ(grow, r);
  EXPECT_NEAR(grow.left, -2.001, 1e-6);
  EXPECT_EQ(grow.top, 3);
}

TEST(Savec, SamplingAlongSegments) {
  std::vector<FPOINT> pts;
  FPOINT p;
  SAVEC arc = ArcSeg({0, 0}, 2, 0, -kHalfPi);  // clockwise from (2, 0)
  ExpectNear(arc.PointAtDistance(p, kPi), 0, -2);

  // The LED channel code's Bezier sampling: depth 4, fifteen inner points.
  SAVEC b = BezSeg(BEZ({0, 0}, {0, 1}, {1, 1}, {1, 0}));
  pts.clear();
  EXPECT_EQ(b.AppendPoints(pts, 20, 0.08726646), 15);
  EXPECT_EQ(b.AppendPoints(pts, 10000, 0.08726646), 15 + 255);  // held at 2^8 leaves

  pts.clear();
  int n = ArcSeg({0, 0}, 1, 0, kHalfPi).AppendPoints(pts, 20, 0.08726646);
  EXPECT_EQ(n, 18);
  ExpectNear(pts.back(), 0, 1);

  SAVEC l = LineSeg({0, 0}, {4, 0});
  ExpectNear(l.ClosestPoint(p, FPOINT(7, 3)), 7, 0);
  ExpectNear(ArcSeg({0, 0}, 1, 0, kHalfPi).ClosestPoint(p, FPOINT(0, -3)), 0, -1);
}

TEST(Savec, BuiltFromListElements) {
  VEC start(VT_START, 1, 0);
  VEC arc;
  arc.SetArc(FPOINT(0, 1), FPOINT(0, 0), kHalfPi, VT_END | VT_NEWLETTER);
  SAVEC s;
  s.SetFromVecs(&start, arc);
  EXPECT_EQ(s.type, arc.flags | VT_START);
  EXPECT_NEAR(s.arc.radius, 1, 1e-6);
  FPOINT a, b;
  ExpectNear(s.StartPoint(a), 1, 0);
  ExpectNear(s.EndPoint(b), 0, 1);
  EXPECT_EQ(s.prevElement, nullptr);
  EXPECT_EQ(s.index, 0);

  VEC back;
  back.FromSAVEC(s);
  EXPECT_EQ(back.flags, s.type);
  EXPECT_EQ(back.GetCentre(), FPOINT(0, 0));
  EXPECT_DOUBLE_EQ(back.GetSweep(), kHalfPi);

  VEC line(VT_LINE, 5, 5);
  s.SetFromVecs(&start, line);
  back.FromSAVEC(s);
  EXPECT_EQ(back.flags, VT_LINE | VT_START);
  EXPECT_EQ(back.end, FPOINT(5, 5));
}
