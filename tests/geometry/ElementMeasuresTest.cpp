/*
 * Checks the measures of single path elements: tangents and joint angles, lengths, mid and nearest
 * points, arc coherence, deviation, bounds and conversion to points. An element does not hold its
 * own start, so the calls that need it take it from outside, some as the previous element and
 * others as a bare point. Two tests change a setting through ScopedGeometrySetting, which makes
 * the geometry read it at once and takes it back at the end of its scope, so the order of checks
 * around it matters. Some tests also search the captured trace for the message of a refused input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/bez.h"
#include "geometry/vec.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/RectExpect.h"

namespace {

// An empty box to grow: its left and bottom lie far above its right and top, so the first point
// added sets all four sides. A box that still has these values proves that nothing was added.
FRECT Inverted() {
  FRECT r;
  r.InitLBRT(10000000, 10000000, -10000000, -10000000);
  return r;
}

}  // namespace

TEST(ElementTangents, EndAndStartDirections) {
  VEC start = Start(0, 0);
  VEC line = Line(1, 1);
  // Without a previous element a line reports 0, not kNoDirection, so a caller cannot tell this
  // from a line that really heads along +x.
  EXPECT_DOUBLE_EQ(line.GetEndTangent(nullptr), 0);
  EXPECT_NEAR(line.GetEndTangent(&start), kPi / 4, 1e-6);
  EXPECT_EQ(start.GetEndTangent(nullptr), VEC::kNoDirection);
  EXPECT_EQ(VEC().GetEndTangent(&start), VEC::kNoDirection);

  // A counter-clockwise quarter from (1, 0) to (0, 1) arrives heading -x;
  // the clockwise one leaves (0, 1) heading +x.
  VEC ccw = ArcTo(0, 1, 0, 0, kHalfPi);
  // An arc needs no previous element: the end lies at 90 degrees on the circle, and a
  // counter-clockwise sweep adds another 90, giving pi.
  EXPECT_NEAR(ccw.GetEndTangent(nullptr), kPi, 1e-6);
  VEC atTop = Start(0, 1);
  VEC cw = ArcTo(1, 0, 0, 0, -kHalfPi);
  EXPECT_NEAR(atTop.GetStartTangentOfNext(&cw), 0, 1e-6);

  // A Bezier whose second control point lies on its end takes its end
  // tangent from the first; leaving, a first control point on the start
  // gives way to the second.
  VEC bez = BezTo(FPOINT(0, 0), FPOINT(2, 0), FPOINT(2, 0));
  // Placed so that the chord to (2, 0) would head 45 degrees; the expected 0 can only come from
  // the first control point.
  VEC from = Start(0, -2);
  EXPECT_NEAR(bez.GetEndTangent(&from), 0, 1e-6);
  VEC bez2 = BezTo(FPOINT(1, 0), FPOINT(1, 1), FPOINT(2, 2));
  VEC origin = Start(0, 0);
  EXPECT_NEAR(origin.GetStartTangentOfNext(&bez2), 0, 1e-6);
  VEC bez3 = BezTo(FPOINT(0, 0), FPOINT(0, 1), FPOINT(2, 2));
  EXPECT_NEAR(origin.GetStartTangentOfNext(&bez3), kHalfPi, 1e-6);
  EXPECT_EQ(origin.GetStartTangentOfNext(nullptr), VEC::kNoDirection);
}

TEST(ElementTangents, JointAngleModesAndTheTangencyFlag) {
  VEC a = Start(0, 0);
  VEC b = Line(1, 0);
  // Builds a line that leaves (1, 0) at the given angle with length 1. The element before it heads
  // along +x, so the joint angle equals the argument.
  auto next = [](double degrees) {
    double r = degrees / kRadToDeg;
    return Line(static_cast<float>(1 + std::cos(r)), static_cast<float>(std::sin(r)));
  };
  VEC left = next(30);
  EXPECT_NEAR(b.JointAngle(&a, &left, 0), 30 / kRadToDeg, 1e-6);
  EXPECT_NEAR(b.JointAngle(&a, &left, 20), 30 / kRadToDeg, 1e-6);
  // Mode 1 turns the sign round: the same left turn of 30 degrees gives -30.
  EXPECT_NEAR(b.JointAngle(&a, &left, 1), -30 / kRadToDeg, 1e-6);

  VEC slight = next(1.9);
  VEC corner = next(2.01);
  // The default limit lies between 1.9 and 2.01 degrees. The function returns the flag and also
  // sets or clears it in the element.
  EXPECT_EQ(VEC_SetTangentFlag(&b, &a, &slight), VT_TANGENT);
  EXPECT_TRUE(b.flags & VT_TANGENT);
  EXPECT_EQ(VEC_SetTangentFlag(&b, &a, &corner), 0u);
  EXPECT_FALSE(b.flags & VT_TANGENT);
  {
    // A limit of 5 degrees accepts the 2.01 degree corner refused just above; the inner scope ends
    // the setting before the checks that follow.
    ScopedGeometrySetting wide("Globals.aTangency", "5");
    EXPECT_EQ(VEC_SetTangentFlag(&b, &a, &corner), VT_TANGENT);
  }

  TraceCapture trace;
  // Set by hand so that the next call can show that a missing neighbour returns 0 yet leaves the
  // element's flag as it was.
  b.flags |= VT_TANGENT;
  EXPECT_EQ(VEC_SetTangentFlag(&b, &a, nullptr), 0u);
  EXPECT_TRUE(b.flags & VT_TANGENT);
  EXPECT_NE(TraceCapture::Connection().find("VEC_SetTangentFlag(): NULL"), std::string::npos);
}

TEST(ElementMeasures, LengthsAndMidPoints) {
  FPOINT o(0, 0);
  VEC start = Start(0, 0);
  VEC line = Line(3, 4);
  VEC half = ArcTo(-2, 0, 0, 0, kPi);
  VEC arcStart = Start(2, 0);
  VEC bez = BezTo(FPOINT(0, 3), FPOINT(3, 3), FPOINT(3, 0));
  EXPECT_FLOAT_EQ(line.Length(o), 5);
  // Radius 2 through pi gives 2 pi; the point passed in is the start of the arc.
  EXPECT_NEAR(half.Length(FPOINT(2, 0)), 2 * kPi, 1e-5);
  EXPECT_FLOAT_EQ(bez.Length(o), 3);  // its chord, as every caller expects
  EXPECT_FLOAT_EQ(start.Length(o), 0);
  EXPECT_FLOAT_EQ(VEC(VT_NEWPART, 5, 5).Length(o), 0);

  EXPECT_EQ(line.MidPoint(&start), FPOINT(1.5f, 2));
  FPOINT top = half.MidPoint(&arcStart);
  EXPECT_NEAR(top.x, 0, 1e-6);
  EXPECT_NEAR(top.y, 2, 1e-6);
  // At t = 0.5 the inner control points weigh 3/8 each, so y = (3 * 3 + 3 * 3) / 8 = 2.25.
  FPOINT peak = bez.MidPoint(&start);
  EXPECT_FLOAT_EQ(peak.x, 1.5f);
  EXPECT_FLOAT_EQ(peak.y, 2.25f);
  // With no previous element the line falls back to its end point; a start gives its own point
  // even when an element is passed.
  EXPECT_EQ(line.MidPoint(nullptr), FPOINT(3, 4));
  EXPECT_EQ(start.MidPoint(&line), FPOINT(0, 0));
}

TEST(ElementMeasures, NearestPoints) {
  FPOINT o(0, 0);
  VEC line = Line(4, 0);
  FPOINT out(99, 99);
  line.NearestPoint(o, FPOINT(6, 3), out);
  // On the infinite line, past the end (drawn through points 1000 away, so
  // float rounding shows).
  EXPECT_NEAR(out.x, 6, 1e-3);
  EXPECT_NEAR(out.y, 0, 1e-3);

  // A quarter arc from (1, 0) to (0, 1): the nearest point of its circle may
  // lie outside the sweep.
  VEC quarter = ArcTo(0, 1, 0, 0, kHalfPi);
  FPOINT a(1, 0);
  // (-3, 0) projects to (-1, 0), at 180 degrees, while the arc covers only 0 to 90. A caller that
  // needs a point on the arc itself must check the sweep.
  quarter.NearestPoint(a, FPOINT(-3, 0), out);
  EXPECT_NEAR(out.x, -1, 1e-6);
  EXPECT_NEAR(out.y, 0, 1e-6);

  VEC bez = BezTo(FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0));
  bez.NearestPoint(o, FPOINT(0.5f, 5), out);
  EXPECT_FLOAT_EQ(out.x, 0.5f);  // the 33rd of 65 samples, the top of the arch
  EXPECT_FLOAT_EQ(out.y, 0.75f);

  // For a marker the output is not written, so a caller must set it beforehand.
  FPOINT untouched(7, 7);
  VEC(VT_NEWPART, 1, 1).NearestPoint(o, FPOINT(0, 0), untouched);
  EXPECT_EQ(untouched, FPOINT(7, 7));
}

TEST(ElementMeasures, Coherence) {
  VEC arc = ArcTo(0, 1, 0, 0, kHalfPi);
  VEC from = Start(1, 0);
  VEC off = Start(1.01f, 0);
  EXPECT_TRUE(arc.IsArcCoherent(&from, 0.0001));
  // The start is 1.01 from the centre and the end 1, a gap of 0.01 against a tolerance of 0.0001.
  EXPECT_FALSE(arc.IsArcCoherent(&off, 0.0001));
  EXPECT_FALSE(arc.IsArcCoherent(nullptr, 1));
}

TEST(ElementMeasures, MaxDeviationOfTwoElements) {
  FPOINT o(0, 0);
  VEC line = Line(2, 0);
  EXPECT_DOUBLE_EQ(line.MaxDeviation(o, line, o, 4), 0);
  // A line lying 0.5 above the other deviates by 0.5 everywhere.
  VEC above = Line(2, 0.5f);
  EXPECT_NEAR(line.MaxDeviation(o, above, FPOINT(0, 0.5f), 4), 0.5, 1e-6);
}

TEST(ElementBounds, ArcsAddTheirExtremes) {
  struct Case {
    const char* what;
    FPOINT start;
    VEC arc;
    float l, b, r, t;
  };
  // The box is the arc's two ends plus the axis extremes its sweep passes. Three quarters about
  // (2, 3) run from (3, 3) over (2, 4) and (1, 3) to (2, 2), giving 1, 2, 3, 4. The two half turns
  // share their ends, so only the sign of the sweep decides whether the top or the bottom is
  // added.
  const Case cases[] = {
      // No axis extreme lies strictly inside the quarter.
      {"quarter", FPOINT(1, 0), ArcTo(0, 1, 0, 0, kHalfPi), 0, 0, 1, 1},
      {"upper half", FPOINT(1, 0), ArcTo(-1, 0, 0, 0, kPi), -1, 0, 1, 1},
      {"lower half, clockwise", FPOINT(1, 0), ArcTo(-1, 0, 0, 0, -kPi), -1, -1, 1, 0},
      {"three quarters about (2, 3)", FPOINT(3, 3), ArcTo(2, 2, 2, 3, 3 * kHalfPi), 1, 2, 3, 4},
      // Past 324 degrees an arc still bounds its circle.
      {"sweep of 6 radians", FPOINT(1, 0),
       ArcTo(static_cast<float>(std::cos(6.0)), static_cast<float>(std::sin(6.0)), 0, 0, 6.0), -1,
       -1, 1, 1},
      {"full circle", FPOINT(1, 0), ArcTo(1, 0, 0, 0, kTwoPi), -1, -1, 1, 1},
      {"full circle, clockwise", FPOINT(0, 2), ArcTo(0, 2, 0, 0, -kTwoPi), -2, -2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FRECT r = Inverted();
    EXPECT_TRUE(c.arc.AddToBounds(r, c.start));
    ExpectRect(r, c.l, c.b, c.r, c.t);
  }
}

TEST(ElementBounds, OtherKinds) {
  FRECT r = Inverted();
  EXPECT_TRUE(Start(2, 3).AddToBounds(r, FPOINT(-50, -50)));  // a start uses its own point
  ExpectRect(r, 2, 3, 2, 3);
  // The box keeps growing through connected elements: each call passes the end of the one before
  // as its start.
  Line(4, 1).AddToBounds(r, FPOINT(2, 3));
  ExpectRect(r, 2, 1, 4, 3);
  BezTo(FPOINT(4, 9), FPOINT(6, 9), FPOINT(6, 1)).AddToBounds(r, FPOINT(4, 1));
  // The control points rise 8 above the ends, and such an arch reaches 3/4 of that, so the top is
  // 1 + 6 = 7, not 9.
  ExpectRect(r, 2, 1, 6, 1 + 8 * 0.75f);  // the curve, not its control points

  FRECT untouched = Inverted();
  VEC housing;
  housing.InitHousing(NH_QUAD, 0, 7);
  // Far from the origin, so that the box would visibly grow if the housing's end were counted.
  housing.end = FPOINT(100, 100);
  housing.AddToBounds(untouched, FPOINT(0, 0));
  VEC(VT_NEWPART, 100, 100).AddToBounds(untouched, FPOINT(0, 0));
  VEC().AddToBounds(untouched, FPOINT(0, 0));
  ExpectRect(untouched, 10000000, 10000000, -10000000, -10000000);

  TraceCapture trace;
  FRECT flat = Inverted();
  // An arc with no sweep adds just its two ends and leaves a message in the trace.
  ArcTo(3, 0, 1, 1, 0).AddToBounds(flat, FPOINT(2, 0));
  ExpectRect(flat, 2, 0, 3, 0);
  EXPECT_NE(TraceCapture::Connection().find("INVALID ARC"), std::string::npos);
}

TEST(ElementBounds, TheCorruptVectorCheck) {
  FRECT r = Inverted();
  EXPECT_TRUE(Line(6000000, 0).AddToBounds(r, FPOINT(0, 0)));
  // Stays on to the end of the test. From here 6000000 is refused and the box left as it was,
  // while 4000000 passes, so the limit lies between them.
  ScopedGeometrySetting check("CorruptVecCheck", "1");
  FRECT checked = Inverted();
  EXPECT_FALSE(Line(6000000, 0).AddToBounds(checked, FPOINT(0, 0)));
  ExpectRect(checked, 10000000, 10000000, -10000000, -10000000);
  EXPECT_TRUE(Line(4000000, 0).AddToBounds(checked, FPOINT(0, 0)));
  // The key is written back so that it shows in the settings file.
  std::int32_t value = 0;
  EXPECT_EQ(CurrentSettingsStore->GetInt(&value, "CorruptVecCheck", "5"), 1);
}

TEST(ElementPoints, PointsAfterTheStart) {
  // The point put in first must be gone afterwards: the output is replaced, not appended to.
  std::vector<FPOINT> points{FPOINT(9, 9)};
  EXPECT_EQ(Line(3, 4).ToPoints(FPOINT(0, 0), 0, 0, points), 1);
  EXPECT_EQ(points[0], FPOINT(3, 4));

  VEC half = ArcTo(-1, 0, 0, 0, kPi, VT_END);
  EXPECT_EQ(half.ToPoints(FPOINT(1, 0), 0, 0, points), 90);
  EXPECT_EQ(points.back(), FPOINT(-1, 0));  // exactly the end
  // 90 points over a half turn are 2 degrees apart and begin after the start, so index 44 is the
  // 45th step, at 90 degrees.
  EXPECT_NEAR(points[44].y, 1, 1e-6);

  VEC bez = BezTo(FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0));
  EXPECT_EQ(bez.ToPoints(FPOINT(0, 0), 0, 4, points), 4);
  // The start is left out, so the points of consecutive elements can be joined without doubling
  // the shared one.
  EXPECT_NE(points.front(), FPOINT(0, 0));
  EXPECT_EQ(points.back(), FPOINT(1, 0));
}
