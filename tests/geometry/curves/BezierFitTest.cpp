// Fitting Bezier curves to digitized points: the two-point and one-point
// curves, points taken from one cubic, a corner, the size limit of a span
// and the strict error test.
#include "geometry/curves/BezierFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

DPOINT P(double x, double y) { return DPOINT::FromDoubles(x, y); }

// n points of the cubic at evenly spaced parameters.
std::vector<DPOINT> SampleCubic(const DPOINT c[4], int n) {
  std::vector<DPOINT> points;
  for (int i = 0; i < n; ++i) points.push_back(BezierPoint(3, c, static_cast<double>(i) / (n - 1)));
  return points;
}

// n points along the x axis, one unit apart.
std::vector<DPOINT> Straight(int n) {
  std::vector<DPOINT> points;
  points.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) points.push_back(P(i, 0));
  return points;
}

TEST(BezierFit, TwoPointsGiveTheStraightCurveWhateverTheTolerance) {
  const DPOINT points[2] = {P(1, 1), P(7, 1)};
  for (double tolerance : {0.0, 1e-9, 100.0}) {
    SCOPED_TRACE(tolerance);
    DPOINT curve[4];
    ASSERT_EQ(FitBezierCurves(curve, points, 2, tolerance), 2);
    EXPECT_EQ(curve[0].x, 1);
    EXPECT_EQ(curve[1].x, 3);  // a third of the length along the start tangent
    EXPECT_EQ(curve[2].x, 5);
    EXPECT_EQ(curve[3].x, 7);
    for (const DPOINT& p : curve) EXPECT_EQ(p.y, 1);
  }
}

TEST(BezierFit, OnePointGivesACurveOnThatPoint) {
  const DPOINT point = P(2.5, -4);
  DPOINT curve[4];
  ASSERT_EQ(FitBezierCurves(curve, &point, 1, 0.01), 1);
  for (const DPOINT& p : curve) {
    EXPECT_EQ(p.x, 2.5);
    EXPECT_EQ(p.y, -4);
  }
  EXPECT_EQ(FitBezierCurves(curve, &point, 0, 0.01), 0);
}

TEST(BezierFit, PointsOfOneCubicFitAtOnce) {
  // A gentle curve three inches long within a hundredth of an inch: the
  // chord-length parameters are close enough at the first solve.
  const DPOINT gentle[4] = {P(0, 0), P(1, 0.3), P(2, 0.3), P(3, 0)};
  std::vector<DPOINT> points = SampleCubic(gentle, 40);
  DPOINT curve[4];
  ASSERT_EQ(FitBezierCurves(curve, points.data(), 40, 1e-4), 40);
  EXPECT_EQ(curve[0].x, 0);
  EXPECT_EQ(curve[3].x, 3);
  EXPECT_NEAR(curve[1].x, 1, 0.02);
  EXPECT_NEAR(curve[1].y, 0.3, 0.02);
  EXPECT_NEAR(curve[2].x, 2, 0.02);

  // A strongly bent curve with a tolerance above 1 (so that its square is
  // larger): the first solve misses, re-parameterising brings the control
  // points near the true ones.
  const DPOINT bent[4] = {P(0, 0), P(100, 200), P(300, 200), P(400, 0)};
  points = SampleCubic(bent, 40);
  ASSERT_EQ(FitBezierCurves(curve, points.data(), 40, 20), 40);
  EXPECT_NEAR(curve[1].x, 100, 6);
  EXPECT_NEAR(curve[1].y, 200, 6);
  EXPECT_NEAR(curve[2].x, 300, 6);
  EXPECT_NEAR(curve[2].y, 200, 6);
  // Without re-parameterising the same points need a far larger tolerance.
  EXPECT_LT(FitBezierCurves(curve, points.data(), 40, 2), 40);
}

TEST(BezierFit, ACornerEndsThePrefix) {
  // Ten points along x, then ten straight up from the last of them.
  std::vector<DPOINT> points;
  for (int i = 0; i < 10; ++i) points.push_back(P(i, 0));
  for (int i = 1; i <= 10; ++i) points.push_back(P(9, i));
  DPOINT curve[4];
  const int covered = FitBezierCurves(curve, points.data(), 20, 0.01);
  // The ten straight points fit; the first point past the corner does not
  // pull the curve far enough to fail until a few more follow.
  EXPECT_GE(covered, 10);
  EXPECT_LT(covered, 20);
  EXPECT_EQ(curve[3].x, points[covered - 1].x);
  EXPECT_EQ(curve[3].y, points[covered - 1].y);
  // One more point does not fit with the tangent of its own end.
  DPOINT more[4];
  const DPOINT t1 = P(1, 0);
  const DPOINT back = points[covered - 1];
  const DPOINT last = points[covered];
  double dx = back.x - last.x, dy = back.y - last.y, length = std::hypot(dx, dy);
  EXPECT_FALSE(FitCubic(points.data(), 0, covered, t1, P(dx / length, dy / length), 0.01, more));
}

TEST(BezierFit, SpansOfTheLimitFailAndThePrefixSearchGoesOn) {
  const std::vector<DPOINT> line = Straight(kBezierFitMaxPoints);
  const DPOINT forward = P(1, 0), backward = P(-1, 0);
  DPOINT curve[4];
  std::vector<double> u = ChordLengthParameterize(line.data(), 0, kBezierFitMaxPoints - 1);
  EXPECT_FALSE(GenerateBezier(line.data(), 0, kBezierFitMaxPoints - 1, u, forward, backward, curve));
  EXPECT_FALSE(FitCubic(line.data(), 0, kBezierFitMaxPoints - 1, forward, backward, 1e-6, curve));
  // One point fewer is carried by one straight curve.
  ASSERT_TRUE(FitCubic(line.data(), 0, kBezierFitMaxPoints - 2, forward, backward, 1e-6, curve));
  EXPECT_EQ(curve[3].x, kBezierFitMaxPoints - 2);
  // Fewer parameters than points are refused rather than read past.
  u.resize(10);
  EXPECT_FALSE(GenerateBezier(line.data(), 0, 20, u, forward, backward, curve));

  // 100,000 points with a corner after the first 30: the full fit fails and
  // the search stops at the prefix before the corner.
  std::vector<DPOINT> cornered = Straight(30);
  for (int i = 1; cornered.size() < static_cast<std::size_t>(kBezierFitMaxPoints); ++i)
    cornered.push_back(P(29, i));
  const int covered = FitBezierCurves(curve, cornered.data(), kBezierFitMaxPoints, 0.01);
  EXPECT_GE(covered, 30);
  EXPECT_LT(covered, 40);
}

TEST(BezierFit, ToleranceZeroRefusesEveryFitOfThreePointsOrMore) {
  const std::vector<DPOINT> line = Straight(6);
  DPOINT curve[4];
  for (int n = 3; n <= 6; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(FitBezierCurves(curve, line.data(), n, 0), 0);
  }
  EXPECT_EQ(FitBezierCurves(curve, line.data(), 2, 0), 2);
  EXPECT_EQ(FitBezierCurves(curve, line.data(), 6, 1e-9), 6);
}

TEST(BezierFit, ParametersErrorsAndCurvePoints) {
  const DPOINT points[4] = {P(0, 0), P(3, 4), P(3, 4), P(3, 9)};
  std::vector<double> u = ChordLengthParameterize(points, 0, 3);
  ASSERT_EQ(u.size(), 4u);
  EXPECT_EQ(u[0], 0);
  EXPECT_EQ(u[1], 0.5);
  EXPECT_EQ(u[2], 0.5);
  EXPECT_EQ(u[3], 1);
  // Coincident points: parameters 0, not 0 / 0.
  const DPOINT same[3] = {P(1, 1), P(1, 1), P(1, 1)};
  for (double value : ChordLengthParameterize(same, 0, 2)) EXPECT_EQ(value, 0);

  const DPOINT c[4] = {P(0, 0), P(0, 3), P(3, 3), P(3, 0)};
  DPOINT mid = BezierPoint(3, c, 0.5);
  EXPECT_EQ(mid.x, 1.5);
  EXPECT_EQ(mid.y, 2.25);
  DPOINT quarter = BezierPoint(1, c, 0.25);
  EXPECT_EQ(quarter.y, 0.75);

  // The largest of the inner errors and where it is; the later of equal
  // ones wins.
  const DPOINT onCurve[5] = {c[0], BezierPoint(3, c, 0.25), P(1.5, 3.25), P(2.5, 0), c[3]};
  const std::vector<double> params = {0, 0.25, 0.5, 0.75, 1};
  int split = -1;
  const double error = ComputeMaxError(onCurve, 0, 4, c, params, &split);
  DPOINT at75 = BezierPoint(3, c, 0.75);
  const double e3 = (at75.x - 2.5) * (at75.x - 2.5) + at75.y * at75.y;
  EXPECT_DOUBLE_EQ(error, std::max(1.0, e3));
  EXPECT_EQ(split, e3 >= 1.0 ? 3 : 2);
  EXPECT_EQ(ComputeMaxError(onCurve, 0, 1, c, params, &split), 0);
  EXPECT_EQ(split, 1);

  // Re-parameterising moves a parameter towards its point's nearest curve
  // point.
  const DPOINT target[3] = {c[0], BezierPoint(3, c, 0.6), c[3]};
  std::vector<double> better = Reparameterize(target, 0, 2, {0, 0.5, 1}, c);
  EXPECT_GT(better[1], 0.5);
  EXPECT_LT(std::fabs(better[1] - 0.6), 0.1);
}

}  // namespace
