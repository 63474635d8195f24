#include "geometry/curves/arcpoly.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/curves/Arcs.h"
#include "tests/geometry/GeometryTestSupport.h"

TEST(ARCPOLY, ChordCountsByStep) {
  struct Case {
    const char* what;
    double sweep;
    double step;
    bool exact;
    int count;
  };
  const Case cases[] = {
      {"zero sweep", 0, 0, false, 1},
      {"zero sweep, exact", 0, 0, true, 2},
      {"step lowered to 7 degrees: 25.7 chords, made even", kPi, 1.0, false, 26},
      {"default 2 degrees on a full circle", kTwoPi, 0, false, 180},
      {"720 chords asked, 358 given", kTwoPi, 0.5 * kOneDegree, true, 358},
      {"step raised to 2 degrees", kPi, 0.001, false, 90},
      {"exact step kept", kHalfPi, 10 * kOneDegree, true, 10},
      {"negative sweep", -kHalfPi, 0, false, 46},  // 45 made even
      {"wild sweep", 100000.0, 0, false, 358},
  };
  for (const Case& c : cases) {
    ARCPOLY poly(UnitArc(c.sweep), c.step, c.exact);
    EXPECT_EQ(poly.count, c.count) << c.what;
  }
}

TEST(ARCPOLY, PointsRunFromAfterTheStartToTheEnd) {
  ARCPOLY poly(UnitArc(kHalfPi, 2), 0, false);
  ASSERT_EQ(poly.count, 46);
  double first = kHalfPi / 46;
  EXPECT_NEAR(poly.points[0].x, 2 * std::cos(first), 1e-6);
  EXPECT_NEAR(poly.points[0].y, 2 * std::sin(first), 1e-6);
  EXPECT_NEAR(poly.points[45].x, 0, 1e-5);
  EXPECT_NEAR(poly.points[45].y, 2, 1e-6);
  // Clockwise arcs walk the other way.
  ARCPOLY cw(UnitArc(-kHalfPi), 0, false);
  EXPECT_LT(cw.points[0].y, 0);
  EXPECT_NEAR(cw.points[cw.count - 1].y, -1, 1e-6);
}

TEST(ARCPOLY, DefaultStepFollowsTheSetting) {
  {
    ScopedGeometrySetting span("Globals.aChordAngleSpan", "5");
    EXPECT_EQ(ARCPOLY(UnitArc(kPi), 0, false).count, 36);
    double saved = GetChordAngleSpan();
    SetChordAngleSpan(10 * kOneDegree);
    EXPECT_EQ(ARCPOLY(UnitArc(kPi), 0, false).count, 18);
    SetChordAngleSpan(saved);
  }
  {
    // A span of 0 would give no count at all: it is read as 2 degrees.
    ScopedGeometrySetting span("Globals.aChordAngleSpan", "0");
    EXPECT_EQ(ARCPOLY(UnitArc(kPi), 0, false).count, 90);
  }
}

TEST(ARCPOLY, ChordLengthGivesTheFewestShorterChords) {
  ARCPOLY poly(UnitArc(0), 0, false);
  poly.CreateFromChordLength(UnitArc(kPi), 0.1);
  EXPECT_EQ(poly.count, 32);
  EXPECT_LT(poly.points[0].DistanceTo(poly.points[1]), 0.1);
  poly.CreateFromChordLength(UnitArc(3 * kHalfPi), 0.1);
  EXPECT_EQ(poly.count, 48);
}

TEST(ARCPOLY, DeviceCountsInOptimizedMode) {
  ScopedGeometrySetting optimized("Globals.OptimizedRendering", "1");
  ARCPOLY poly(UnitArc(0), 0, false);
  poly.CreateForDevice(UnitArc(kHalfPi), 0, static_cast<float>(kHalfPi), 10);
  EXPECT_EQ(poly.count, 16);
  poly.CreateForDevice(UnitArc(kHalfPi), 0, static_cast<float>(kHalfPi), 1000);
  EXPECT_EQ(poly.count, 90);
}

TEST(ARCPOLY, DeviceCountsByStepOtherwise) {
  ARCPOLY poly(UnitArc(0), 0, false);
  poly.CreateForDevice(UnitArc(kPi), 1.0, static_cast<float>(kPi), 1000);
  EXPECT_EQ(poly.count, 26);
  poly.CreateForDevice(UnitArc(kPi), 0.001, static_cast<float>(kPi), 1000);
  EXPECT_EQ(poly.count, 90);
}
