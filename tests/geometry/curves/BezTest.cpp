#include "geometry/curves/bez.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/GeometrySettings.h"
#include "geometry/curves/Angles.h"
#include "geometry/vec.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// A strongly bent curve: both control points stand a full chord off the line.
BEZ Arch() { return BEZ(FPOINT(0, 0), FPOINT(0, 1), FPOINT(1, 1), FPOINT(1, 0)); }

}  // namespace

TEST(BEZ, ChordCountFollowsTheBulge) {
  struct Case {
    const char* what;
    BEZ bez;
    int chords;
  };
  const Case cases[] = {
      {"controls on the chord", BEZ(FPOINT(0, 0), FPOINT(1, 0), FPOINT(2, 0), FPOINT(3, 0)), 2},
      {"controls on the ends", BEZ(FPOINT(0, 0), FPOINT(0, 0), FPOINT(3, 0), FPOINT(3, 0)), 2},
      {"bulge below 2 degrees",
       BEZ(FPOINT(0, 0), FPOINT(0.01f, 0.01f), FPOINT(2.99f, 0.01f), FPOINT(3, 0)), 2},
      // H = 0.149: 3 chords by the bulge, raised to the least of 10.
      {"small bulge", BEZ(FPOINT(0, 0), FPOINT(0.1f, 0.05f), FPOINT(2.9f, 0.05f), FPOINT(3, 0)),
       10},
      // H = 1.335: 27 chords, made even.
      {"medium bulge", BEZ(FPOINT(0, 0), FPOINT(1, 0.05f), FPOINT(2, 0.05f), FPOINT(3, 0)), 28},
      // H = 4: 81 chords, cut to the maximum.
      {"long control polygon", Arch(), 32},
      {"zero length", BEZ(FPOINT(1, 1), FPOINT(2, 2), FPOINT(2, 2), FPOINT(1, 1)), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bez.ChordCount(32, 0), c.chords) << c.what;
}

// The chord count asks for the arms' arc tangents only when an arm may lie
// along the chord; its counts must be those of the arc-tangent rule for
// every curve, also where single precision merges two directions.
TEST(BEZ, ChordCountAgreesWithTheArcTangentRuleNearTheChord) {
  // The rule as stated: a curve whose arms both run along the chord (by
  // AngleTo's angles) is straight.
  auto byAngles = [](const BEZ& b, int maximum) {
    const double chord = b.p0.AngleTo(b.p3);
    const double turning = std::fabs(AngleDifference(chord, b.p0.AngleTo(b.p1))) +
                           std::fabs(AngleDifference(chord, b.p2.AngleTo(b.p3)));
    // Turning arms count by their bulge alone; a straight curve gets 2.
    return turning * (b.p0.DistanceTo(b.p3) / 2) != 0 ? b.ChordCount(maximum, 0) : 2;
  };
  std::vector<BEZ> curves = {
      // Arms along the chord, one pointing back past the start.
      BEZ(FPOINT(0, 0), FPOINT(-1, 0), FPOINT(2, 0), FPOINT(3, 0)),
      // Arms off the chord by less than single precision tells apart.
      BEZ(FPOINT(0, 0), FPOINT(1000, 1e-5f), FPOINT(2000, -1e-5f), FPOINT(3000, 0)),
      // Just below the x axis: an angle of a full turn, which is the chord's 0.
      BEZ(FPOINT(0, 0), FPOINT(1, -1e-30f), FPOINT(2, 0), FPOINT(3, 0)),
      // A control on its anchor takes a quarter turn: along a vertical chord.
      BEZ(FPOINT(0, 0), FPOINT(0, 0), FPOINT(0, 2), FPOINT(0, 3)),
      BEZ(FPOINT(0, 0), FPOINT(0, 0), FPOINT(1, 2), FPOINT(3, 3)),
      // Arms a thousandth of a radian off.
      BEZ(FPOINT(0, 0), FPOINT(1, 0.001f), FPOINT(2, 0.001f), FPOINT(3, 0)),
  };
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % 2001) / 100.0f - 10.0f;
  };
  for (int i = 0; i < 2000; ++i) {
    const FPOINT a(next(), next()), d(next(), next());
    // Every other curve has its arms on the chord's line.
    const float s = next() / 10, t = next() / 10;
    if (i % 2)
      curves.emplace_back(a, FPOINT(a.x + (d.x - a.x) * s, a.y + (d.y - a.y) * s),
                          FPOINT(d.x - (d.x - a.x) * t, d.y - (d.y - a.y) * t), d);
    else
      curves.emplace_back(a, FPOINT(next(), next()), FPOINT(next(), next()), d);
  }
  for (const BEZ& b : curves)
    EXPECT_EQ(b.ChordCount(32, 0), byAngles(b, 32))
        << b.p0.x << "," << b.p0.y << " " << b.p1.x << "," << b.p1.y << " " << b.p2.x << ","
        << b.p2.y << " " << b.p3.x << "," << b.p3.y;
}

TEST(BEZ, ChordCountNeverExceedsTheFlatteningBuffers) {
  ScopedGeometrySetting chords("Globals.BezChords", "1000");
  EXPECT_EQ(GetBezMaxChords(), kBezChordLimit);
  BEZ wild(FPOINT(0, 0), FPOINT(0, 1000), FPOINT(1, 1000), FPOINT(1, 0));
  EXPECT_EQ(wild.ChordCount(1000, 0), kBezChordLimit);
  EXPECT_LE(wild.ChordCount(99, 0), kBezChordLimit);
}

TEST(BEZ, ScaleCountsOnlyWithOptimizedRendering) {
  BEZ arch = Arch();
  EXPECT_EQ(arch.ChordCount(32, 3.0), 32);
  ScopedGeometrySetting optimized("Globals.OptimizedRendering", "1");
  // |p3 - p0| x scale x 5 = 15 chords, made even.
  EXPECT_EQ(arch.ChordCount(32, 3.0), 16);
  // A curve too small for one device chord still gets two.
  EXPECT_EQ(arch.ChordCount(32, 0.01), 2);
  EXPECT_EQ(arch.ChordCount(32, 0), 32);
}

TEST(BEZ, FlattenEndsExactlyOnTheEndPoint) {
  BEZ arch = Arch();
  FPOINT points[4];
  ASSERT_EQ(arch.Flatten(3, points), 4);
  EXPECT_EQ(points[0], arch.p0);
  EXPECT_EQ(points[3], arch.p3);
  FPOINT third = arch.PointAt(1.0 / 3);
  EXPECT_FLOAT_EQ(points[1].x, third.x);
  EXPECT_FLOAT_EQ(points[1].y, third.y);
  // The symmetric arch peaks at 0.75 in the middle.
  EXPECT_FLOAT_EQ(arch.PointAt(0.5).x, 0.5f);
  EXPECT_FLOAT_EQ(arch.PointAt(0.5).y, 0.75f);

  DPOINT d[4];
  ASSERT_EQ(arch.FlattenToDPoints(3, d), 4);
  EXPECT_DOUBLE_EQ(d[3].x, 1.0);
  EXPECT_DOUBLE_EQ(d[1].y, points[1].y);
}

TEST(BEZ, TheNearestFlattenedPointIsTheFirstOfEquals) {
  auto D = DPOINT::FromDoubles;
  const DPOINT points[] = {D(0, 0), D(2, 0), D(4, 0), D(2, 0)};
  EXPECT_EQ(FindNearestPoint(D(-1, 0), points, 4), 0);
  EXPECT_EQ(FindNearestPoint(D(3.9, 1), points, 4), 2);
  // Equally near: the earlier point wins, also over an exact repeat.
  EXPECT_EQ(FindNearestPoint(D(3, 0), points, 4), 1);
  EXPECT_EQ(FindNearestPoint(D(2, 5), points, 4), 1);
  EXPECT_EQ(FindNearestPoint(D(0, 0), points, 0), -1);
}

TEST(BEZ, FlattenToVectorSkipsRepeatedPoints) {
  BEZ arch = Arch();
  std::vector<FPOINT> points{FPOINT(0, 0)};
  EXPECT_EQ(arch.FlattenToVector(points, 4), 5);
  ASSERT_EQ(points.size(), 5u);  // the first sample equals the point already there
  EXPECT_EQ(points.back(), arch.p3);
  // A curve collapsed onto one point gives it once.
  BEZ dot(FPOINT(2, 2), FPOINT(2, 2), FPOINT(2, 2), FPOINT(2, 2));
  std::vector<FPOINT> single;
  dot.FlattenToVector(single, 8);
  EXPECT_EQ(single.size(), 1u);
}

TEST(BEZ, SubdivideWritesThePieceEnds) {
  BEZ arch = Arch();
  FPOINT points[4];
  EXPECT_EQ(arch.Subdivide(2, points), 3);
  EXPECT_EQ(points[3], arch.p3);
  EXPECT_FLOAT_EQ(points[1].x, 0.5f);
  EXPECT_FLOAT_EQ(points[1].y, 0.75f);
  EXPECT_EQ(arch.Subdivide(0, points), 0);
  EXPECT_EQ(points[0], arch.p3);
}

TEST(BEZ, LengthAndBounds) {
  BEZ straight(FPOINT(0, 0), FPOINT(1, 0), FPOINT(2, 0), FPOINT(3, 4));
  BEZ line;
  line.InitFromLine(FPOINT(0, 0), FPOINT(3, 4), 0.4);
  EXPECT_EQ(line.kind, BEZ::kFromLine);
  EXPECT_NEAR(line.p1.x, 1.2, 1e-6);
  EXPECT_NEAR(line.p1.y, 1.6, 1e-6);
  EXPECT_NEAR(line.p2.x, 1.8, 1e-6);
  EXPECT_NEAR(line.p2.y, 2.4, 1e-6);
  EXPECT_NEAR(line.Length(0), 5.0, 1e-5);

  // A quarter circle of radius 1 as the usual cubic: pi/2 long.
  const float k = 0.5522848f;
  BEZ quarter(FPOINT(1, 0), FPOINT(1, k), FPOINT(k, 1), FPOINT(0, 1));
  EXPECT_NEAR(quarter.Length(64), kHalfPi, 1e-3);
  EXPECT_GT(quarter.Length(0), straight.p0.DistanceTo(FPOINT(0, 1)));

  FRECT r;
  r.InitLBRT(10, 10, -10, -10);
  Arch().AddToBounds(r, false);
  EXPECT_FLOAT_EQ(r.left, 0);
  EXPECT_FLOAT_EQ(r.right, 1);
  EXPECT_FLOAT_EQ(r.bottom, 0);
  EXPECT_FLOAT_EQ(r.top, 0.75f);  // the curve, not its control points
  Arch().AddToBounds(r, true);
  EXPECT_FLOAT_EQ(r.top, 1);
}

TEST(BEZ, BuiltFromAnElement) {
  VEC v = BezTo(FPOINT(1, 2), FPOINT(3, 4), FPOINT(5, 6));
  BEZ b = BEZ::FromVec(FPOINT(-1, 0), v);
  EXPECT_EQ(b.p0, FPOINT(-1, 0));
  EXPECT_EQ(b.p1, FPOINT(1, 2));
  EXPECT_EQ(b.p2, FPOINT(3, 4));
  EXPECT_EQ(b.p3, FPOINT(5, 6));
  EXPECT_EQ(GetSharedBEZ(FPOINT(-1, 0), v)->p2, FPOINT(3, 4));
}

TEST(BEZ, ShortenToKeepsTheStartAndMeetsTheLengthOrLeavesTheCurve) {
  const BEZ curve(FPOINT(0, 0), FPOINT(2, 4), FPOINT(8, 4), FPOINT(10, 0));
  const double full = curve.Length(32);
  struct Case {
    double length;
    bool shortened;
  };
  for (const Case& c :
       {Case{full / 2, true}, Case{full * 0.9, true}, Case{full + 1, false}, Case{0, false}}) {
    SCOPED_TRACE(c.length);
    BEZ b = curve;
    const double answer = b.ShortenTo(c.length);
    EXPECT_EQ(b.p0, curve.p0);
    if (!c.shortened) {
      EXPECT_EQ(answer, 0);
      EXPECT_EQ(b.p1, curve.p1);
      EXPECT_EQ(b.p2, curve.p2);
      EXPECT_EQ(b.p3, curve.p3);
      continue;
    }
    EXPECT_NEAR(answer, b.Length(32), 1e-5);
    // The new end lies on the old curve's flattening at the length.
    EXPECT_NEAR(answer, c.length, 0.05 * c.length);
    EXPECT_NEAR(b.p0.DistanceTo(b.p1), c.length / 3, 1e-4);
    EXPECT_NEAR(b.p0.AngleTo(b.p1), curve.p0.AngleTo(curve.p1), 1e-5);
    EXPECT_NEAR(b.p3.DistanceTo(b.p2), c.length / 3, 1e-4);
  }
}
