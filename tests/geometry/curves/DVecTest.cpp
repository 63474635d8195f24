// The vector and matrix helpers of the curve fitting against values worked
// out by hand.
#include <gtest/gtest.h>

#include "geometry/DVec.h"

namespace {

DPOINT P(double x, double y) { return DPOINT::FromDoubles(x, y); }

void ExpectPoint(const DPOINT& got, double x, double y) {
  EXPECT_DOUBLE_EQ(got.x, x);
  EXPECT_DOUBLE_EQ(got.y, y);
}

TEST(DVec, OperationsGiveTheHandWorkedValues) {
  const DPOINT a = P(3, 4);
  const DPOINT b = P(-1, 2);
  DPOINT r;
  EXPECT_DOUBLE_EQ(DVecLengthSquared(a), 25);
  EXPECT_DOUBLE_EQ(DVecLength(a), 5);
  EXPECT_DOUBLE_EQ(DVecDot(a, b), 5);
  EXPECT_DOUBLE_EQ(DVecDistance(a, b), std::sqrt(20.0));
  ExpectPoint(DVecAdd(a, b, r), 2, 6);
  ExpectPoint(DVecSub(a, b, r), 4, 2);
  ExpectPoint(DVecLerp(a, b, r, 0), 3, 4);
  ExpectPoint(DVecLerp(a, b, r, 1), -1, 2);
  ExpectPoint(DVecLerp(a, b, r, 0.25), 2, 3.5);
  ExpectPoint(DVecCombine(a, b, r, 2, -3), 9, 2);
  ExpectPoint(DVecMulComponents(a, b, r), -3, 8);
  ExpectPoint(DVecPerpendicular(a, r), -4, 3);
  ExpectPoint(DVecNew(7, -8), 7, -8);
  ExpectPoint(DVecDuplicate(b), -1, 2);

  DPOINT v = a;
  ExpectPoint(DVecNegate(v), -3, -4);
  v = a;
  ExpectPoint(DVecNormalize(v), 0.6, 0.8);
  v = a;
  ExpectPoint(DVecSetLength(v, 10), 6, 8);
  // A zero vector has no direction: both leave it as it is.
  DPOINT zero;
  ExpectPoint(DVecNormalize(zero), 0, 0);
  ExpectPoint(DVecSetLength(zero, 3), 0, 0);
}

TEST(DVec, TheProjectiveTransformDividesByTheThirdComponentUnlessItIsZero) {
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const double halving[9] = {1, 0, 0, 0, 1, 0, 0, 0, 2};
  // x' = 2x + 1, y' = 3y - 2, w = x: w is 0 on the y axis.
  const double mixed[9] = {2, 0, 1, 0, 3, 0, 1, -2, 0};
  struct Case {
    const double* m;
    DPOINT p;
    double x, y;
  } cases[] = {
      {identity, P(2.5, -7), 2.5, -7},
      {halving, P(4, -6), 2, -3},
      {mixed, P(2, 1), 2.5, 0.5},
      {mixed, P(0, 1), 1, 1},
  };
  for (const Case& c : cases) {
    DPOINT p = c.p;
    ExpectPoint(DVecTransformProjective(p, c.m), c.x, c.y);
  }
}

TEST(DVec, TheMatrixProductTakesRowsByColumns) {
  const double a[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const double b[9] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  const double ab[9] = {30, 24, 18, 84, 69, 54, 138, 114, 90};
  double r[9];
  DMat3Multiply(a, b, r);
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(r[i], ab[i]) << i;
  // The result may be one of the factors.
  double in[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  DMat3Multiply(in, b, in);
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(in[i], ab[i]) << i;
}

}  // namespace
