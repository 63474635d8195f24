/*
 * Checks the operations that change path elements: moving an end or a start, scaling, rotating,
 * offsetting, setting a length and splitting. An element stores its end but not its start, which
 * is why so many calls take the previous element or a start point. Most arcs here lie on the unit
 * circle with their centre, kept in aux, at the origin, so that the expected sweeps are plain
 * fractions of a turn. Results that pass through trigonometry are compared with a tolerance, and
 * copied points exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GeomConstants.h"
#include "geometry/curves/bez.h"
#include "geometry/vec.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

FPOINT OnUnitCircle(double degrees) {
  double r = degrees / kRadToDeg;
  return FPOINT(static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)));
}

}  // namespace

TEST(ElementEditing, MovingAnArcEndKeepsItsDirection) {
  VEC start = Start(1, 0);
  // Half a turn counter-clockwise: an end dragged below the start's line
  // fits clockwise through three points, and the arc goes the long way.
  VEC half = ArcTo(-1, 0, 0, 0, kPi, VT_END | VT_CCW);
  half.SetEndPoint(FPOINT(0.5f, -0.8f), &start);
  ASSERT_TRUE(half.flags & VT_ARC);
  EXPECT_GT(half.GetSweep(), kPi);
  EXPECT_EQ(half.end, FPOINT(0.5f, -0.8f));
  EXPECT_EQ(half.flags, VT_ARC | VT_END | VT_CCW);  // marks kept

  // A 60 degree arc dragged the same way may turn round.
  VEC small = ArcTo(OnUnitCircle(60).x, OnUnitCircle(60).y, 0, 0, kPi / 3);
  small.SetEndPoint(FPOINT(0.5f, -0.8f), &start);
  EXPECT_LT(small.GetSweep(), 0);

  // The keep-mid form passes through the old midpoint.
  VEC quarter = ArcTo(0, 1, 0, 0, kHalfPi);
  // The old midpoint (0.707, 0.707), the start (1, 0) and the new end (-1, 0) all lie on the unit
  // circle, so the centre stays and the sweep grows from a quarter to half a turn.
  quarter.SetEndPointKeepMid(FPOINT(-1, 0), &start);
  EXPECT_NEAR(quarter.aux.x, 0, 1e-4);
  EXPECT_NEAR(quarter.aux.y, 0, 1e-4);
  EXPECT_NEAR(quarter.GetSweep(), kPi, 1e-4);

  // Without a start an arc cannot be re-fitted; lines and Beziers simply
  // take the end, keeping their control points.
  VEC lone = ArcTo(0, 1, 0, 0, kHalfPi);
  lone.SetEndPoint(FPOINT(5, 5), nullptr);
  // The arc stays as it was, its end included, since a new end without a new centre would no
  // longer fit it.
  EXPECT_EQ(lone.end, FPOINT(0, 1));
  VEC bez = BezTo(FPOINT(1, 1), FPOINT(2, 2), FPOINT(3, 3));
  bez.SetEndPoint(FPOINT(4, 0), nullptr);
  EXPECT_EQ(bez.end, FPOINT(4, 0));
  EXPECT_EQ(bez.GetCP1(), FPOINT(1, 1));

  // Three collinear points make a line.
  VEC flat = ArcTo(-1, 0, 0, 0, kPi);
  // (1, 0), (0.5, 0) and (0, 0) lie on one line, so no circle passes through them and the element
  // changes its kind.
  FPOINT through(0.5f, 0);
  flat.SetEndPoint(FPOINT(0, 0), &start, &through);
  EXPECT_EQ(flat.flags & (VT_ARC | VT_LINE), VT_LINE);

  // The arc form carries its own start, so it has to be taken with the old start and before the
  // element is edited.
  ARC old = ArcTo(0, 1, 0, 0, kHalfPi).ToArc(FPOINT(1, 0));
  VEC withArc = ArcTo(0, 1, 0, 0, kHalfPi);
  withArc.SetEndPointWithArc(FPOINT(-1, 0), FPOINT(1, 0), &old);
  EXPECT_NEAR(withArc.GetSweep(), kPi, 1e-4);
}

TEST(ElementEditing, MovingAnArcStart) {
  VEC start = Start(1, 0);
  VEC quarter = ArcTo(0, 1, 0, 0, kHalfPi);
  // An unchanged start is reported as nothing done. The last argument forces the fit all the same,
  // which must give back the quarter turn.
  EXPECT_FALSE(quarter.SetStartPoint(FPOINT(1, 0), &start));
  EXPECT_TRUE(quarter.SetStartPoint(FPOINT(1, 0), &start, nullptr, true));
  EXPECT_NEAR(quarter.GetSweep(), kHalfPi, 1e-4);

  // The point (0, -1) is on the same circle, so the arc from there to the unmoved end (0, 1) is
  // half a turn about the same centre. The start element passed along still holds the old point.
  FPOINT newStart = OnUnitCircle(-90);
  EXPECT_TRUE(quarter.SetStartPoint(newStart, &start));
  EXPECT_NEAR(quarter.GetSweep(), kPi, 1e-4);
  EXPECT_NEAR(quarter.aux.x, 0, 1e-4);
  EXPECT_EQ(quarter.end, FPOINT(0, 1));

  VEC line = Line(3, 3);
  EXPECT_TRUE(line.SetStartPoint(FPOINT(2, 2), &start));
  EXPECT_EQ(line.end, FPOINT(3, 3));

  ARC old = ArcTo(0, 1, 0, 0, kHalfPi).ToArc(FPOINT(1, 0));
  VEC arc = ArcTo(0, 1, 0, 0, kHalfPi);
  arc.SetStartPointWithArc(OnUnitCircle(-90), old);
  EXPECT_NEAR(arc.GetSweep(), kPi, 1e-4);
}

TEST(ElementEditing, Transforms) {
  VEC arc = ArcTo(1, 2, 3, 4, 1.0);
  VEC scaled = arc;
  scaled.Scale(-1);
  EXPECT_EQ(scaled.end, FPOINT(-1, -2));
  EXPECT_EQ(scaled.aux, FPOINT(-3, -4));
  EXPECT_DOUBLE_EQ(scaled.GetSweep(), 1.0);  // a half turn keeps the direction

  // Opposite signs mirror the arc, which then turns the other way.
  VEC xy = arc;
  xy.ScaleXY(-1, 2);
  EXPECT_EQ(xy.end, FPOINT(-1, 4));
  EXPECT_EQ(xy.aux, FPOINT(-3, 8));
  EXPECT_DOUBLE_EQ(xy.GetSweep(), -1.0);
  VEC xy2 = arc;
  xy2.ScaleXY(2, 3);
  EXPECT_DOUBLE_EQ(xy2.GetSweep(), 1.0);

  // A quarter turn takes (x, y) to (-y, x), so the end (1, 1) goes to (-1, 1). The offset further
  // down works on this rotated curve: (0, 1) + (1, 2) = (1, 3).
  VEC bez = BezTo(FPOINT(1, 0), FPOINT(0, 1), FPOINT(1, 1));
  bez.Rotate(kHalfPi, FPOINT(0, 0));
  EXPECT_NEAR(bez.GetCP1().x, 0, 1e-6);
  EXPECT_NEAR(bez.GetCP1().y, 1, 1e-6);
  EXPECT_NEAR(bez.GetCP2().x, -1, 1e-6);
  EXPECT_NEAR(bez.end.x, -1, 1e-6);
  EXPECT_NEAR(bez.end.y, 1, 1e-6);

  bez.Offset(FPOINT(1, 2), false);
  EXPECT_NEAR(bez.GetCP1().x, 1, 1e-6);
  EXPECT_NEAR(bez.GetCP1().y, 3, 1e-6);
  VEC moved = arc;
  moved.Offset(FPOINT(1, 1), false);
  EXPECT_EQ(moved.aux, FPOINT(4, 5));
  EXPECT_EQ(moved.end, FPOINT(2, 3));

  // A part marker moves only when the last argument of Offset is true, and Scale does not touch
  // it.
  VEC marker(VT_NEWPART, 1, 1);
  marker.Offset(FPOINT(5, 5), false);
  EXPECT_EQ(marker.end, FPOINT(1, 1));
  marker.Offset(FPOINT(5, 5), true);
  EXPECT_EQ(marker.end, FPOINT(6, 6));
  marker.Scale(10);
  EXPECT_EQ(marker.end, FPOINT(6, 6));

  // An element that holds a colour has no position to move, so it stays put even with the argument
  // that moves markers.
  VEC colour;
  colour.SetColor(0xFF);
  colour.Offset(FPOINT(1, 1), true);
  colour.Rotate(1, FPOINT(0, 0));
  EXPECT_EQ(colour.end, FPOINT(0, 0));

  // The argument is the arc's old start, which becomes its end. The centre is kept and the sweep
  // changes sign.
  VEC rev = ArcTo(0, 1, 0, 0, kHalfPi);
  rev.ReverseTo(FPOINT(1, 0));
  EXPECT_EQ(rev.end, FPOINT(1, 0));
  EXPECT_DOUBLE_EQ(rev.GetSweep(), -kHalfPi);
}

TEST(ElementEditing, SetLength) {
  VEC line = Line(3, 4);
  line.SetLength(FPOINT(0, 0), 10, false);
  EXPECT_NEAR(line.end.x, 6, 1e-5);
  EXPECT_NEAR(line.end.y, 8, 1e-5);

  // On a circle of radius 1 the length equals the angle, so a length of pi makes half a turn. The
  // given length is positive, and the arc must stay clockwise.
  VEC arc = ArcTo(0, -1, 0, 0, -kHalfPi, VT_END | VT_CW);
  arc.SetLength(FPOINT(1, 0), kPi, false);
  EXPECT_NEAR(arc.GetSweep(), -kPi, 1e-6);
  EXPECT_NEAR(arc.end.x, -1, 1e-6);
  EXPECT_EQ(arc.flags, VT_ARC | VT_END | VT_CW);

  VEC chord = ArcTo(0, 1, 0, 0, kHalfPi);
  // The last argument measures the length along the chord: 2 asin(1.414 / 2) is a quarter turn.
  chord.SetLength(FPOINT(1, 0), std::sqrt(2.0), true);
  EXPECT_NEAR(chord.GetSweep(), kHalfPi, 1e-6);
  // No chord is longer than the diameter: the longest is a half turn.
  chord.SetLength(FPOINT(1, 0), 5, true);
  EXPECT_NEAR(chord.GetSweep(), kPi, 1e-6);

  VEC bez = BezTo(FPOINT(1, 1), FPOINT(2, 2), FPOINT(3, 3));
  bez.SetLength(FPOINT(0, 0), 1, false);
  EXPECT_EQ(bez.end, FPOINT(3, 3));
}

TEST(ElementEditing, Splitting) {
  VEC start = Start(0, 0);
  VEC line = Line(4, 2, VT_END);
  VEC second;
  line.SplitAtPoint(&start, FPOINT(2, 1), second);
  EXPECT_EQ(line.end, FPOINT(2, 1));
  EXPECT_EQ(second.end, FPOINT(4, 2));
  EXPECT_TRUE(second.flags & VT_END);

  VEC bez = BezTo(FPOINT(0, 3), FPOINT(4, 3), FPOINT(4, 0), VT_END);
  VEC bez2;
  // The point (2, 2) is not on the curve, whose middle is (2, 2.25), and the halves still meet at
  // it exactly. Both also keep VT_END.
  bez.SplitAtPoint(&start, FPOINT(2, 2), bez2);
  EXPECT_EQ(bez.end, FPOINT(2, 2));
  EXPECT_EQ(bez2.end, FPOINT(4, 0));
  EXPECT_EQ(bez.flags, VT_BEZIER | VT_END);
  EXPECT_EQ(bez2.flags, VT_BEZIER | VT_END);
  // Straight halves: control points 0.4 of the length from the ends.
  EXPECT_NEAR(bez.GetCP1().x, 0.8, 1e-5);
  EXPECT_NEAR(bez.GetCP1().y, 0.8, 1e-5);
  // The second half runs from (2, 2) to (4, 0); 0.4 of the way back from its end is (3.2, 0.8).
  EXPECT_NEAR(bez2.GetCP2().x, 4 - 0.8, 1e-5);
  EXPECT_NEAR(bez2.GetCP2().y, 0.8, 1e-5);

  VEC arcStart = Start(1, 0);
  VEC half = ArcTo(-1, 0, 0, 0, kPi);
  VEC rest;
  EXPECT_TRUE(half.SplitAtMidpoint(&arcStart, rest));
  EXPECT_NEAR(half.end.x, 0, 1e-6);
  EXPECT_NEAR(half.end.y, 1, 1e-6);
  EXPECT_NEAR(half.GetSweep(), kHalfPi, 1e-4);
  EXPECT_NEAR(rest.GetSweep(), kHalfPi, 1e-4);
  EXPECT_EQ(rest.end, FPOINT(-1, 0));
}

TEST(ElementEditing, SplitArcInHalf) {
  TraceCapture trace;
  VEC semi = ArcTo(-1, 0, 0, 0, kPi, VT_END | VT_SHARP_TURN | VT_CCW);
  VEC a, b;
  ASSERT_TRUE(semi.SplitArcInHalf(FPOINT(1, 0), a, b));
  EXPECT_NEAR(a.end.x, 0, 1e-6);
  EXPECT_NEAR(a.end.y, 1, 1e-6);
  EXPECT_DOUBLE_EQ(a.GetSweep(), kHalfPi);
  EXPECT_DOUBLE_EQ(b.GetSweep(), kHalfPi);
  EXPECT_EQ(a.aux, semi.aux);
  EXPECT_EQ(b.aux, semi.aux);
  // The first half no longer ends the path, so VT_END and the sharp turn mark go to the second
  // half alone, while the direction mark stays on both.
  EXPECT_EQ(a.flags, VT_ARC | VT_CCW);
  EXPECT_EQ(b.flags, semi.flags);
  EXPECT_EQ(b.end, semi.end);

  // A sweep of 20000 radians is refused. The call returns false, leaves the first output element
  // as it was and writes a trace.
  VEC wild = ArcTo(-1, 0, 0, 0, 20000);
  VEC c = Line(7, 7), d = Line(8, 8);
  EXPECT_FALSE(wild.SplitArcInHalf(FPOINT(1, 0), c, d));
  EXPECT_EQ(c.end, FPOINT(7, 7));
  EXPECT_NE(TraceCapture::Connection().find("wild delta"), std::string::npos);
}
