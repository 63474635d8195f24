/*
 * Fits one cubic Bezier to as many leading points as it can carry. FitBezierCurves tries the whole
 * run first, then prefixes growing from three points, and asks FitCubic about each. Beyond the
 * two-point case, FitCubic gives the points parameters by chord length, solves for the curve,
 * measures the worst squared distance and, if that is close enough, refines the parameters with
 * Newton steps and solves again. Parameters are indexed from 0 but points from first, so the steps
 * must offset by first.
 */
#include "geometry/curves/BezierFit.h"

#include <cmath>

#include "geometry/DVec.h"

namespace {

DPOINT Make(double x, double y) { return DVecNew(x, y); }
DPOINT Add(const DPOINT& a, const DPOINT& b) {
  DPOINT r;
  return DVecAdd(a, b, r);
}
DPOINT Sub(const DPOINT& a, const DPOINT& b) {
  DPOINT r;
  return DVecSub(a, b, r);
}
DPOINT Scale(const DPOINT& a, double s) { return Make(a.x * s, a.y * s); }

// The vector scaled to length 1; a zero vector stays zero.
DPOINT Unit(DPOINT a) { return DVecNormalize(a); }

// The vector scaled to the given length; a zero vector stays zero.
DPOINT ScaledTo(DPOINT a, double length) { return DVecSetLength(a, length); }

// The cubic Bernstein weights of the four control points. They sum to 1 at any t: at t = 0.5 they
// are 0.125, 0.375, 0.375 and 0.125.
double B0(double t) { return (1 - t) * (1 - t) * (1 - t); }
double B1(double t) { return 3 * t * (1 - t) * (1 - t); }
double B2(double t) { return 3 * t * t * (1 - t); }
double B3(double t) { return t * t * t; }

void Copy(const DPOINT from[4], DPOINT to[4]) {
  for (int i = 0; i < 4; ++i) to[i] = from[i];
}

// One Newton-Raphson step for parameter u of point p on the curve q.
double NewtonRaphsonRootFind(const DPOINT q[4], const DPOINT& p, double u) {
  DPOINT q1[3], q2[2];
  // q1 and q2 are the control points of the first and second derivative, curves of degree 2 and 1.
  // The step seeks the u where the line from p to the curve is perpendicular to the tangent, that
  // is where diff and q1u have the dot product 0; the denominator is the derivative of that
  // product.
  for (int i = 0; i < 3; ++i) q1[i] = Scale(Sub(q[i + 1], q[i]), 3);
  for (int i = 0; i < 2; ++i) q2[i] = Scale(Sub(q1[i + 1], q1[i]), 2);
  DPOINT qu = BezierPoint(3, q, u);
  DPOINT q1u = BezierPoint(2, q1, u);
  DPOINT q2u = BezierPoint(1, q2, u);
  DPOINT diff = Sub(qu, p);
  double numerator = DVecDot(diff, q1u);
  double denominator = DVecDot(q1u, q1u) + DVecDot(diff, q2u);
  if (denominator == 0) return u;
  return u - numerator / denominator;
}

}  // namespace

DPOINT BezierPoint(int degree, const DPOINT* control, double t) {
  if (degree < 0) return DPOINT();
  // The work array holds four points, so a higher degree must not reach the copy.
  if (degree > 3) degree = 3;
  DPOINT work[4];
  for (int i = 0; i <= degree; ++i) work[i] = control[i];
  // Each level blends neighbours and leaves one point fewer. Going upwards in i lets work[i] be
  // overwritten in place, because work[i + 1] still holds the value of the level before.
  for (int level = 1; level <= degree; ++level)
    for (int i = 0; i <= degree - level; ++i)
      work[i] = Make((1 - t) * work[i].x + t * work[i + 1].x, (1 - t) * work[i].y + t * work[i + 1].y);
  return work[0];
}

std::vector<double> ChordLengthParameterize(const DPOINT* points, int first, int last) {
  // Needs last >= first, as the total is read from the last element. Gaps of 3 and 1 give the
  // parameters 0, 0.75 and 1.
  std::vector<double> u(static_cast<std::size_t>(last - first + 1), 0.0);
  for (int i = first + 1; i <= last; ++i)
    u[i - first] = u[i - first - 1] + DVecDistance(points[i], points[i - 1]);
  // Coincident points have no length to divide by: their parameters stay 0
  // rather than becoming 0 / 0.
  const double total = u.back();
  if (total != 0)
    for (double& value : u) value /= total;
  return u;
}

bool GenerateBezier(const DPOINT* points, int first, int last, const std::vector<double>& u,
                    const DPOINT& t1, const DPOINT& t2, DPOINT out[4]) {
  const int count = last - first + 1;
  if (count >= kBezierFitMaxPoints || count < 1 || u.size() < static_cast<std::size_t>(count))
    return false;
  const DPOINT& d0 = points[first];
  const DPOINT& d3 = points[last];
  double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
  for (int i = 0; i < count; ++i) {
    const double t = u[i];
    // The two columns of the least-squares matrix, formed as they are
    // accumulated: nothing is kept per point.
    const DPOINT a0 = ScaledTo(t1, B1(t));
    const DPOINT a1 = ScaledTo(t2, B2(t));
    c00 += DVecDot(a0, a0);
    c01 += DVecDot(a0, a1);
    c11 += DVecDot(a1, a1);
    // The part of the point that the fixed ends do not explain. Each inner control point is its
    // end plus a length along the tangent, so the end carries both its own weight and that of its
    // neighbour.
    const DPOINT r =
        Sub(points[first + i], Add(Scale(d0, B0(t) + B1(t)), Scale(d3, B2(t) + B3(t))));
    x0 += DVecDot(a0, r);
    x1 += DVecDot(a1, r);
  }
  // Cramer's rule for the two tangent lengths. The determinant is 0 when, for example, a tangent
  // is zero; both lengths then start at 0.
  const double det = c00 * c11 - c01 * c01;
  double alphaL = det == 0 ? 0 : (x0 * c11 - x1 * c01) / det;
  double alphaR = det == 0 ? 0 : (c00 * x1 - c01 * x0) / det;
  const double segLength = DVecDistance(d3, d0);
  const double epsilon = 1.0e-6 * segLength;
  // A negative or vanishing length would put a control point behind its end or on it. Both are
  // then replaced by a third of the distance between the ends: ends 9 apart give 3 and 3.
  if (alphaL < epsilon || alphaR < epsilon) alphaL = alphaR = segLength / 3;
  out[0] = d0;
  out[1] = Add(d0, Scale(t1, alphaL));
  out[2] = Add(d3, Scale(t2, alphaR));
  out[3] = d3;
  return true;
}

double ComputeMaxError(const DPOINT* points, int first, int last, const DPOINT curve[4],
                       const std::vector<double>& u, int* split) {
  int where = (last - first + 1) / 2;
  double maxDist = 0;
  // The two ends are skipped, since the curve starts and stops exactly on them.
  for (int i = first + 1; i < last; ++i) {
    DPOINT p = BezierPoint(3, curve, u[i - first]);
    DPOINT v = Sub(p, points[i]);
    double dist = DVecDot(v, v);
    if (dist >= maxDist) {
      maxDist = dist;
      where = i;
    }
  }
  if (split) *split = where;
  return maxDist;
}

std::vector<double> Reparameterize(const DPOINT* points, int first, int last,
                                   const std::vector<double>& u, const DPOINT curve[4]) {
  std::vector<double> next(static_cast<std::size_t>(last - first + 1));
  for (int i = first; i <= last; ++i)
    next[i - first] = NewtonRaphsonRootFind(curve, points[i], u[i - first]);
  return next;
}

bool FitCubic(const DPOINT* points, int first, int last, const DPOINT& t1, const DPOINT& t2,
              double tolerance, DPOINT out[4]) {
  // With no inner point there is nothing to measure, so the tolerance is not consulted.
  if (last == first + 1) {
    const double dist = DVecDistance(points[last], points[first]) / 3;
    out[0] = points[first];
    out[1] = Add(points[first], Scale(t1, dist));
    out[2] = Add(points[last], Scale(t2, dist));
    out[3] = points[last];
    return true;
  }
  std::vector<double> u = ChordLengthParameterize(points, first, last);
  DPOINT curve[4];
  if (!GenerateBezier(points, first, last, u, t1, t2, curve)) return false;
  // Copied before the test, so that the caller has the latest curve even when the fit fails.
  Copy(curve, out);
  int split = 0;
  double maxError = ComputeMaxError(points, first, last, curve, u, &split);
  if (maxError < tolerance) return true;
  // Re-parameterising is tried only when the fit is already close: below the
  // tolerance squared.
  if (maxError < tolerance * tolerance) {
    // With a tolerance of 4, an error of 9 gets up to four rounds and an error of 20 gets none.
    for (int i = 0; i < 4; ++i) {
      std::vector<double> uPrime = Reparameterize(points, first, last, u, curve);
      if (!GenerateBezier(points, first, last, uPrime, t1, t2, curve)) return false;
      Copy(curve, out);
      maxError = ComputeMaxError(points, first, last, curve, uPrime, &split);
      if (maxError < tolerance) return true;
      // The next round must refine the parameters that belong to the current curve.
      u = std::move(uPrime);
    }
  }
  return false;
}

int FitBezierCurves(DPOINT out[4], const DPOINT* points, int n, double tolerance) {
  if (n < 1 || !points) return 0;
  // One point has no neighbour: both tangents stay zero.
  const DPOINT t1 = n > 1 ? Unit(Sub(points[1], points[0])) : DPOINT();
  DPOINT t2 = n > 1 ? Unit(Sub(points[n - 2], points[n - 1])) : DPOINT();
  if (FitCubic(points, 0, n - 1, t1, t2, tolerance, out)) return n;
  // FitCubic also writes curves that fail, so the last good one is kept apart until the search
  // ends.
  DPOINT kept[4];
  int covered = 0;
  for (int k = 3; k < n; ++k) {
    // The end tangent belongs to the prefix's own last point and changes with k; t1 stays, as all
    // prefixes start at points[0].
    t2 = Unit(Sub(points[k - 2], points[k - 1]));
    DPOINT curve[4];
    // The search ends at the first prefix that fails; longer ones are not tried.
    if (!FitCubic(points, 0, k - 1, t1, t2, tolerance, curve)) break;
    Copy(curve, kept);
    covered = k;
  }
  if (covered) Copy(kept, out);
  return covered;
}
