/*
 * Checks the angle helpers: differences, wrapped sums, sweeps, range tests, snapping to the axes
 * and quadrant rounding. Angles are in radians, and most cases sit where they pass through zero or
 * meet a limit. The tables give the inputs with the expected result, so a boundary rule can be
 * read from its row.
 */
#include "geometry/curves/Angles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/GeomConstants.h"

// The result lies from -pi up to, but not including, pi. The expected values use the literal
// 6.283185308 because EXPECT_DOUBLE_EQ tolerates only a few units in the last place; 2 pi to full
// precision would not match.
TEST(Angles, AngleDifferenceWrapsIntoMinusPiToPi) {
  struct Case {
    double a, b, diff;
  } cases[] = {
      {0.1, 6.2, 0.1 - 6.2 + 6.283185308},
      {3.141592654, 0, -3.141592654},  // a half turn becomes -pi
      {0, 3.141592654, -3.141592654},
      {6.2, 0.1, 6.2 - 0.1 - 6.283185308},
      {1.0, 0.5, 0.5},
      {0.5, 1.0, -0.5},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(AngleDifference(c.a, c.b), c.diff) << c.a << " " << c.b;
}

TEST(Angles, AddAnglesWrapsWithAtMostTenCorrections) {
  EXPECT_DOUBLE_EQ(AddAngles(-0.5, 0), 5.783185308);
  EXPECT_EQ(AddAngles(6.283185308, 0), 6.283185308);  // exactly 2pi stays
  EXPECT_DOUBLE_EQ(AddAngles(6.0, 1.0), 7.0 - 6.283185308);
  // Ten turns add about 62.83, leaving about -37.17, still outside one turn. Callers with such
  // inputs need the unbounded form, which adds 16 turns and reaches about 0.53.
  EXPECT_DOUBLE_EQ(AddAngles(-100, 0), -100 + 10 * 6.283185308);  // only partly wrapped
  EXPECT_DOUBLE_EQ(AddAngles(100, 0), 100 - 10 * 6.283185308);
  double full = AddAnglesUnbounded(-100, 0);
  EXPECT_GE(full, 0);
  EXPECT_LE(full, kTwoPi);
  EXPECT_NEAR(full, -100 + 16 * 6.283185308, 1e-9);
  // A huge or infinite sum must not hang the program.
  double huge = AddAnglesUnbounded(1e300, 0);
  // At this size, subtracting one turn does not change a double at all, so repeated subtraction
  // would never finish.
  EXPECT_GE(huge, 0);
  EXPECT_LE(huge, kTwoPi);
  EXPECT_TRUE(std::isinf(AddAnglesUnbounded(INFINITY, 0)));
}

TEST(Angles, SweepBetweenAndMidAngle) {
  // The first argument is the end and the second the start. The sign selects the way round: 0.5 -
  // 1.0 = -0.5 becomes positive for 1, while 0 leaves the plain difference.
  EXPECT_DOUBLE_EQ(SweepBetween(0.5, 1.0, 1), 0.5 - 1.0 + kTwoPi);
  EXPECT_DOUBLE_EQ(SweepBetween(1.0, 0.5, -1), 0.5 - kTwoPi);
  EXPECT_DOUBLE_EQ(SweepBetween(1.0, 0.5, 1), 0.5);
  EXPECT_DOUBLE_EQ(SweepBetween(0.5, 1.0, 0), -0.5);
  EXPECT_DOUBLE_EQ(MidAngle(kHalfPi, 0), kHalfPi / 2);
  EXPECT_NEAR(MidAngle(0.2, 6.0), AddAngles(6.0, (0.2 - 6.0 + kTwoPi) / 2), 1e-12);
}

// Columns are the tested angle, the range's start and end, and the sweep whose sign gives the
// direction. From 5.5 to 0.5 counter-clockwise passes through zero, so 6.0 and 0.2 are inside and
// 3.0 is not. The strict form excludes the end points.
TEST(Angles, IsAngleBetweenWithWrappingRanges) {
  struct Case {
    double e, s, t, w;
    bool strict, inclusive;
  } cases[] = {
      {6.0, 5.5, 0.5, 1, true, true},    {0.2, 5.5, 0.5, 1, true, true},
      {3.0, 5.5, 0.5, 1, false, false},  {5.5, 5.5, 0.5, 1, false, true},
      {1.0, 0.5, 2.0, 1, true, true},    {0.5, 0.5, 2.0, 1, false, true},
      {1.0, 2.0, 0.5, -1, true, true},  // clockwise from 2 down to 0.5
      {3.0, 2.0, 0.5, -1, false, false}, {3.0, 0.5, 2.0, -1, true, true},  // clockwise through 0
      {1.0, 0.5, 2.0, -1, false, false}, {2.0, 0.5, 2.0, -1, false, true},
      {1.0, 2.0, 0.5, 0, true, true},  // a zero sweep counts as clockwise
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsAngleBetween(c.e, c.s, c.t, c.w), c.strict) << c.e << " " << c.s << " " << c.t;
    EXPECT_EQ(IsAngleBetweenInclusive(c.e, c.s, c.t, c.w), c.inclusive)
        << c.e << " " << c.s << " " << c.t;
  }
}

TEST(Angles, NearnessAndSnapping) {
  // An angle just below a full turn snaps to 0, not to 2 pi.
  EXPECT_EQ(SnapAngleToAxis(6.27, 0.05), 0.0);
  EXPECT_EQ(SnapAngleToAxis(1.55, 0.05), kHalfPi);
  EXPECT_EQ(SnapAngleToAxis(3.2, 0.1), kPi);
  EXPECT_EQ(SnapAngleToAxis(4.7, 0.05), kThreeHalfPi);
  EXPECT_EQ(SnapAngleToAxis(1.0, 0.05), 1.0);
  EXPECT_TRUE(IsAngleNear(0.01, 6.28, 0.02));
  EXPECT_FALSE(IsAngleNear(0.5, 0.6, 0.1 - 1e-9));
}

// The angle is measured from the base, and the result is the upper limit of its quadrant without
// the base added: 30 degrees with base 20 gives 90, not 110.
TEST(Angles, QuadrantAngle) {
  struct Case {
    double deg, base, result;
  } cases[] = {
      {45, 0, kHalfPi}, {135, 0, kPi}, {225, 0, kThreeHalfPi},
      {300, 0, 0},      {10, 20, 0},   {30, 20, kHalfPi},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QuadrantAngle(c.deg / kRadToDeg, c.base), c.result) << c.deg << " " << c.base;
  // Exactly on a boundary the angle comes back unchanged: 1 radian is
  // exactly kRadToDeg degrees, which is the base plus 90 here.
  EXPECT_EQ(QuadrantAngle(1.0, kRadToDeg - 90), 1.0);
}
