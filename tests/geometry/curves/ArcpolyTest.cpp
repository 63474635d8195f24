#include "geometry/curves/arcpoly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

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

namespace {

std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Compares every point of Fill with centre + radius * cos/sin(theta) rounded
// to floats, theta added up step by step: the formula the points are defined
// by. Returns the number of arcs that differed.
int CountArcsDifferingFromTheFormula(ARCPOLY& poly, const ARC& arc, int n, const char* what) {
  poly.Fill(arc, n);
  EXPECT_EQ(poly.count, n) << what;
  double delta = arc.sweep / n;
  double theta = arc.start;
  for (int i = 0; i < n; ++i) {
    theta += delta;
    float x = static_cast<float>(arc.centre.x + arc.radius * std::cos(theta));
    float y = static_cast<float>(arc.centre.y + arc.radius * std::sin(theta));
    if (Bits(poly.points[i].x) != Bits(x) || Bits(poly.points[i].y) != Bits(y)) {
      ADD_FAILURE() << what << ": point " << i << " of " << n << " is (" << poly.points[i].x << ", "
                    << poly.points[i].y << "), the formula gives (" << x << ", " << y
                    << "); centre (" << arc.centre.x << ", " << arc.centre.y << ") radius "
                    << arc.radius << " start " << arc.start << " sweep " << arc.sweep;
      return 1;
    }
  }
  return 0;
}

}  // namespace

TEST(ARCPOLY, FillGivesTheFormulasFloatsBitForBit) {
  ARCPOLY poly(UnitArc(0), 0, false);
  int failed = 0;

  // Random arcs: centres near 0 and far out, radii 1e-4 to 1e4 (log-uniform),
  // any start, sweeps near 0, +-pi and +-2pi and in between, many counts.
  std::mt19937_64 random(239);
  std::uniform_real_distribution<double> unit(0, 1);
  const double sweeps[] = {1e-9,       1e-5,           0.01,   kPi - 1e-12,   kPi,
                           kPi + 1e-9, kTwoPi - 1e-12, kTwoPi, kTwoPi + 1e-7, 1.0};
  const int counts[] = {1, 2, 4, 16, 17, 18, 32, 46, 90, 180, 358, 360, 3600};
  for (int k = 0; k < 6000 && failed < 5; ++k) {
    double radius = std::pow(10.0, -4 + 8 * unit(random));
    double spread = k % 3 == 0 ? 1e4 : k % 3 == 1 ? 10 : 0;
    FPOINT centre(static_cast<float>(spread * (2 * unit(random) - 1)),
                  static_cast<float>(spread * (2 * unit(random) - 1)));
    double start = k % 4 == 0 ? 0 : kTwoPi * (2 * unit(random) - 1);
    double sweep = k % 5 == 0 ? kTwoPi * (2 * unit(random) - 1) : sweeps[k % 10];
    if (k % 2) sweep = -sweep;
    failed += CountArcsDifferingFromTheFormula(poly, ArcAt(centre, radius, start, sweep),
                                               counts[k % 13], "random");
  }

  // Points exactly on a float midpoint or on zero: theta reaches 0 exactly
  // (power-of-two steps) at points the rotation makes, where the x of a
  // radius of 1 + odd / 2^24 (times a power of two) lies halfway between two
  // floats and y is a zero whose sign follows the centre's.
  for (int odd = 1; odd < 40 && failed < 5; odd += 2) {
    for (int e = -6; e <= 6; e += 3) {
      double radius = std::ldexp(1 + odd * 0x1p-24, e);
      for (int at = 1; at < 40; at += 3) {
        for (float cy : {0.0f, -0.0f}) {
          double delta = 0x1p-5;
          ARC arc = ArcAt(FPOINT(0, cy), radius, -at * delta, 64 * delta);
          failed += CountArcsDifferingFromTheFormula(poly, arc, 64, "midpoint");
          arc.start = kPi - at * delta;  // x near -radius, y crossing 0 near pi
          failed += CountArcsDifferingFromTheFormula(poly, arc, 64, "midpoint at pi");
        }
      }
    }
  }

  // Arcs that cannot be rotated: radius 0, negative, subnormal, huge, not a
  // number; a centre at the edge of the float range.
  const double oddRadii[] = {0, -1, 4.9e-324, 1e-300, 1e300, std::nan(""), HUGE_VAL};
  for (double radius : oddRadii) {
    for (FPOINT centre : {FPOINT(0, -0.0f), FPOINT(3.4e38f, -3.4e38f)}) {
      failed += CountArcsDifferingFromTheFormula(poly, ArcAt(centre, radius, 0.3, kTwoPi), 90,
                                                 "odd radius");
    }
  }
  EXPECT_EQ(failed, 0);
}
