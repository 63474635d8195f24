// Ellipses, B-splines and fitted splines as Béziers, and elements placed by
// an affine transform.
#include "exchange/dxf/DXFCurves.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Working point in double precision. Results are rounded to the float FPOINT once, in F, so errors
// do not build up through the intermediate steps.
struct P2 {
  double x = 0, y = 0;
};
P2 operator+(P2 p, P2 q) { return {p.x + q.x, p.y + q.y}; }
P2 operator-(P2 p, P2 q) { return {p.x - q.x, p.y - q.y}; }
P2 operator*(double k, P2 p) { return {k * p.x, k * p.y}; }
double Length(P2 p) { return std::hypot(p.x, p.y); }
double Cross(P2 p, P2 q) { return p.x * q.y - p.y * q.x; }
P2 Of(const FPOINT& p) { return {p.x, p.y}; }
FPOINT F(P2 p) { return FPOINT(static_cast<float>(p.x), static_cast<float>(p.y)); }

VEC Bezier(P2 cp1, P2 cp2, P2 end) {
  VEC v;
  v.SetBezier(F(cp1), F(cp2), F(end));
  return v;
}

// The curve centre + cos t * u + sin t * v from t0 to t1 (either way) as
// Béziers of at most a quarter turn.
void ConicBeziers(P2 centre, P2 u, P2 v, double t0, double t1, std::vector<VEC>& out) {
  const double span = t1 - t0;
  // The small subtraction keeps a span that rounding left just above a whole number of quarter
  // turns from gaining an extra sliver: a half turn gives 2 pieces, not 3. The max keeps one piece
  // for a zero span, so step never divides by zero.
  const int pieces =
      std::max(1, static_cast<int>(std::ceil(std::fabs(span) / kQuarterTurn - 1e-9)));
  const double step = span / pieces;
  // Handle length for an arc of this step, about 0.5523 for a quarter turn. It takes the sign of
  // step, so a span running backwards gets its handles reversed without a separate case.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  const auto at = [&](double t) { return centre + std::cos(t) * u + std::sin(t) * v; };
  const auto slope = [&](double t) { return (-std::sin(t)) * u + std::cos(t) * v; };
  for (int i = 0; i < pieces; ++i) {
    const double a = t0 + step * i;
    // The last piece ends on t1 itself rather than on a sum of steps, so the curve meets its given
    // end exactly.
    const double b = i + 1 == pieces ? t1 : a + step;
    out.push_back(Bezier(at(a) + k * slope(a), at(b) - k * slope(b), at(b)));
  }
}

// The cubic Bézier through p0, pa, pb and p3 at the parameters 0, 1/3, 2/3
// and 1: exact for a polynomial piece of degree 3 at most.
VEC BezierThrough(P2 p0, P2 pa, P2 pb, P2 p3) {
  // At 1/3 the Bézier satisfies 27 pa = 8 p0 + 12 cp1 + 6 cp2 + p3, and at 2/3 the mirrored
  // equation holds. So a = 12 cp1 + 6 cp2 and b = 6 cp1 + 12 cp2, and 2a - b leaves 18 cp1.
  const P2 a = 27 * pa - 8 * p0 - p3;
  const P2 b = 27 * pb - p0 - 8 * p3;
  return Bezier((1.0 / 18) * (2 * a - b), (1.0 / 18) * (2 * b - a), p3);
}

}  // namespace

FPOINT DXFTRANSFORM::Apply(const FPOINT& p) const {
  return FPOINT(static_cast<float>(a * p.x + c * p.y + e),
                static_cast<float>(b * p.x + d * p.y + f));
}

// Applying the result equals applying in first and this second. The shift of in therefore passes
// through this one's linear part: a scale by 2 after a shift of 3 in x gives e = 6.
DXFTRANSFORM DXFTRANSFORM::After(const DXFTRANSFORM& in) const {
  DXFTRANSFORM t;
  t.a = a * in.a + c * in.b;
  t.b = b * in.a + d * in.b;
  t.c = a * in.c + c * in.d;
  t.d = b * in.c + d * in.d;
  t.e = a * in.e + c * in.f + e;
  t.f = b * in.e + d * in.f + f;
  return t;
}

DXFTRANSFORM DXFTRANSFORM::FromExtrusion(double nx, double ny, double nz, double elevation) {
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  DXFTRANSFORM t;
  // The negated comparison also catches NaN. Such a direction gives the identity, and the
  // elevation is dropped with it.
  if (!(length > 0) || !std::isfinite(length)) return t;
  nx /= length;
  ny /= length;
  nz /= length;
  if (nx == 0 && ny == 0 && nz > 0) return t;
  // The x axis: the world's y (near the poles) or z crossed with N.
  double ax, ay, az;
  // Close to the poles, z crossed with N shrinks towards zero and its direction becomes unstable,
  // so the y axis is used instead. Either way al below stays well above zero: nz is near 1 or -1
  // here, and nx or ny is at least 1/64 in size in the other branch.
  if (std::fabs(nx) < 1.0 / 64 && std::fabs(ny) < 1.0 / 64) {
    ax = nz;  // (0, 1, 0) x N
    ay = 0;
    az = -nx;
  } else {
    ax = -ny;  // (0, 0, 1) x N
    ay = nx;
    az = 0;
  }
  const double al = std::sqrt(ax * ax + ay * ay + az * az);
  ax /= al;
  ay /= al;
  az /= al;
  // The y axis: N crossed with the x axis.
  const double bx = ny * az - nz * ay;
  const double by = nz * ax - nx * az;
  // Only the x and y parts of the two axes are kept, which is the projection onto the plane. For
  // (0, 0, -1) the x axis is (-1, 0) and the y axis (0, 1), hence the mirrored x.
  t.a = ax;
  t.b = ay;
  t.c = bx;
  t.d = by;
  t.e = nx * elevation;
  t.f = ny * elevation;
  return t;
}

bool DXFTRANSFORM::IsSimilarity() const {
  // The images of the two unit axes must be equally long and perpendicular. Both tolerances grow
  // with the scale, so very small and very large placements are judged alike; a transform that
  // collapses everything to a point is refused.
  const double x = std::hypot(a, b), y = std::hypot(c, d);
  const double scale = std::max(x, y);
  return scale > 0 && std::fabs(x - y) <= 1e-9 * scale &&
         std::fabs(a * c + b * d) <= 1e-9 * scale * scale;
}

double DXFTRANSFORM::YScale() const { return std::hypot(c, d); }

DXFTRANSFORM DXFTRANSFORM::Insert(const FPOINT& at, const FPOINT& base, double sx, double sy,
                                  double rotationDegrees, double cellX, double cellY) {
  const double cs = std::cos(rotationDegrees * kRadiansPerDegree);
  const double sn = std::sin(rotationDegrees * kRadiansPerDegree);
  DXFTRANSFORM t;
  // Scaling comes first and turning second. The cell offset below is turned but not multiplied by
  // sx or sy, so array spacing does not change with the block's scale.
  t.a = cs * sx;
  t.b = sn * sx;
  t.c = -sn * sy;
  t.d = cs * sy;
  // The base point lands on the insertion point moved by the cell offset
  // along the turned axes.
  t.e = at.x + cs * cellX - sn * cellY - (t.a * base.x + t.c * base.y);
  t.f = at.y + sn * cellX + cs * cellY - (t.b * base.x + t.d * base.y);
  return t;
}

void EllipseToBeziers(const FPOINT& centre, const FPOINT& major, double ratio, double t0, double t1,
                      std::vector<VEC>& out) {
  const P2 u = Of(major);
  // The minor half axis is the major one turned a quarter counter-clockwise and shortened by the
  // ratio.
  const P2 v = ratio * P2{-u.y, u.x};
  const P2 c = Of(centre);
  out.push_back(VEC(VT_START, 0, 0));
  // ConicBeziers emits only handles and end points, so the start element has to hold the point at
  // t0.
  out.back().end = F(c + std::cos(t0) * u + std::sin(t0) * v);
  ConicBeziers(c, u, v, t0, t1, out);
}

bool BSplineToBeziers(int degree, const std::vector<FPOINT>& control,
                      const std::vector<double>& knotsIn, const std::vector<double>& weights,
                      std::vector<VEC>& out) {
  const int count = static_cast<int>(control.size());
  if (degree < 1 || degree > 11 || count <= degree) return false;
  if (!weights.empty() && weights.size() != control.size()) return false;
  std::vector<double> knots = knotsIn;
  const std::size_t knotCount = static_cast<std::size_t>(count + degree + 1);
  // Makes a clamped vector whose end knots repeat degree + 1 times, so the curve touches its first
  // and last control points. Degree 3 with 5 points gives 0 0 0 0 1 2 2 2 2.
  if (knots.empty()) {
    for (std::size_t i = 0; i < knotCount; ++i)
      knots.push_back(
          static_cast<double>(std::clamp<int>(static_cast<int>(i) - degree, 0, count - degree)));
  }
  if (knots.size() != knotCount) return false;
  for (std::size_t i = 1; i < knots.size(); ++i)
    if (!(knots[i] >= knots[i - 1]) || !std::isfinite(knots[i])) return false;
  // Equal weights cancel out in the division by hw, so such a curve is still polynomial and can be
  // converted exactly.
  const bool rational =
      std::any_of(weights.begin(), weights.end(), [&](double w) { return w != weights[0]; });
  // Positive weights keep hw positive inside a span, so the division at the end of the evaluation
  // cannot meet zero.
  for (double w : weights)
    if (!(w > 0) || !std::isfinite(w)) return false;
  // A polynomial span of degree 3 at most is one Bézier; others are split.
  const int pieces = !rational && degree <= 3 ? 1 : 8;

  // The point at u of span k (knots[k] <= u <= knots[k + 1]), by de Boor
  // over homogeneous points.
  std::vector<double> hx(static_cast<std::size_t>(degree + 1)), hy(hx.size()), hw(hx.size());
  // Only control points k - degree to k influence span k. The three buffers are shared by all
  // calls and refilled at the start of each one.
  const auto at = [&](int k, double u) {
    for (int j = 0; j <= degree; ++j) {
      const std::size_t i = static_cast<std::size_t>(j + k - degree);
      const double w = weights.empty() ? 1.0 : weights[i];
      hx[static_cast<std::size_t>(j)] = control[i].x * w;
      hy[static_cast<std::size_t>(j)] = control[i].y * w;
      hw[static_cast<std::size_t>(j)] = w;
    }
    for (int r = 1; r <= degree; ++r) {
      // Runs downwards because each entry needs the previous round's value of its left neighbour,
      // which an upward loop would already have overwritten.
      for (int j = degree; j >= r; --j) {
        const double lo = knots[static_cast<std::size_t>(j + k - degree)];
        const double hi = knots[static_cast<std::size_t>(j + 1 + k - r)];
        // In a span of positive width lo <= knots[k] < knots[k + 1] <= hi, so the divisor is
        // positive; the test covers only an empty span.
        const double alpha = hi > lo ? (u - lo) / (hi - lo) : 0;
        const std::size_t s = static_cast<std::size_t>(j);
        hx[s] = (1 - alpha) * hx[s - 1] + alpha * hx[s];
        hy[s] = (1 - alpha) * hy[s - 1] + alpha * hy[s];
        hw[s] = (1 - alpha) * hw[s - 1] + alpha * hw[s];
      }
    }
    const std::size_t last = static_cast<std::size_t>(degree);
    return P2{hx[last] / hw[last], hy[last] / hw[last]};
  };
  bool started = false;
  for (int k = degree; k < count; ++k) {
    const double u0 = knots[static_cast<std::size_t>(k)];
    const double u1 = knots[static_cast<std::size_t>(k + 1)];
    // Repeated knots make spans of no width, which draw nothing. If no span has width, nothing is
    // added to out and the result is false.
    if (!(u1 > u0)) continue;
    if (!started) {
      out.push_back(VEC(VT_START, 0, 0));
      out.back().end = F(at(k, u0));
      started = true;
    }
    for (int piece = 0; piece < pieces; ++piece) {
      const double a = u0 + (u1 - u0) * piece / pieces;
      // The last piece ends on u1 itself, so it meets the start of the next span without a
      // rounding gap.
      const double b = piece + 1 == pieces ? u1 : u0 + (u1 - u0) * (piece + 1) / pieces;
      out.push_back(
          BezierThrough(at(k, a), at(k, a + (b - a) / 3), at(k, a + 2 * (b - a) / 3), at(k, b)));
    }
  }
  return started;
}

bool FitPointsToBeziers(const std::vector<FPOINT>& fitIn, const FPOINT& startTangent,
                        const FPOINT& endTangent, std::vector<VEC>& out) {
  // Repeated points make no span.
  std::vector<P2> p;
  for (const FPOINT& f : fitIn)
    if (p.empty() || Length(Of(f) - p.back()) > 0) p.push_back(Of(f));
  const std::size_t n = p.size();
  if (n < 2) return false;
  out.push_back(VEC(VT_START, F(p[0]).x, F(p[0]).y));
  // Two distinct points give a straight line, and any tangents passed in are ignored. The code
  // below relies on at least three points, both for the chord differences and for having an
  // interior unknown.
  if (n == 2) {
    out.push_back(VEC(VT_LINE, F(p[1]).x, F(p[1]).y));
    return true;
  }
  // The end directions: given, or from five neighbouring chords (the
  // chords beyond the ends continued as straight differences).
  const auto chord = [&](long k) -> P2 {
    // Chord k runs from point k - 1 to point k. Two more are extrapolated at each end: first
    // chords of length 3 and 4 on a straight line give 2 for chord 0 and 1 for chord -1.
    const long last = static_cast<long>(n) - 1;
    if (k >= 1 && k <= last)
      return p[static_cast<std::size_t>(k)] - p[static_cast<std::size_t>(k - 1)];
    const P2 q1 = p[1] - p[0], q2 = p[2] - p[1];
    const P2 qa = p[n - 1] - p[n - 2], qb = p[n - 2] - p[n - 3];
    const P2 q0 = 2 * q1 - q2, qn = 2 * qa - qb;
    if (k == 0) return q0;
    if (k == -1) return 2 * q0 - q1;
    if (k == last + 1) return qn;
    return 2 * qn - qa;
  };
  const auto estimate = [&](long k) {
    const double v1 = std::fabs(Cross(chord(k - 1), chord(k)));
    const double v2 = std::fabs(Cross(chord(k + 1), chord(k + 2)));
    // The cross products measure how much the direction turns before and after the point. The
    // estimate leans towards the side that turns less, and is the plain average when neither side
    // turns.
    const double alpha = v1 + v2 > 0 ? v1 / (v1 + v2) : 0.5;
    return (1 - alpha) * chord(k) + alpha * chord(k + 1);
  };
  const auto unit = [](P2 v) {
    const double l = Length(v);
    return l > 0 ? (1 / l) * v : v;
  };
  // Only the direction of a given tangent counts. With chord length as the parameter the curve
  // moves at about unit speed, so a unit vector is the fitting derivative.
  P2 d0 = unit(startTangent.IsNonZero() ? Of(startTangent) : estimate(0));
  P2 dn = unit(endTangent.IsNonZero() ? Of(endTangent) : estimate(static_cast<long>(n) - 1));
  // The derivatives at the points of the C2 cubic through them in chord
  // length, with the ends clamped (a tridiagonal system).
  std::vector<double> h(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i) h[i] = Length(p[i + 1] - p[i]);
  std::vector<P2> d(n);
  d[0] = d0;
  d[n - 1] = dn;
  const std::size_t m = n - 2;
  std::vector<double> lower(m), diag(m), upper(m);
  std::vector<P2> rhs(m);
  for (std::size_t j = 0; j < m; ++j) {
    const std::size_t i = j + 1;
    // Row j states that the second derivative is continuous at interior point j + 1. Dropping
    // repeated points made every h positive, so the diagonal outweighs its neighbours and
    // elimination needs no pivoting.
    lower[j] = h[i];
    diag[j] = 2 * (h[i - 1] + h[i]);
    upper[j] = h[i - 1];
    rhs[j] = 3 * ((h[i] / h[i - 1]) * (p[i] - p[i - 1]) + (h[i - 1] / h[i]) * (p[i + 1] - p[i]));
  }
  // The end derivatives are known, so their terms move to the right-hand side. With three points m
  // is 1 and both corrections fall on the same row.
  rhs[0] = rhs[0] - lower[0] * d0;
  rhs[m - 1] = rhs[m - 1] - upper[m - 1] * dn;
  for (std::size_t j = 1; j < m; ++j) {
    const double w = lower[j] / diag[j - 1];
    diag[j] -= w * upper[j - 1];
    rhs[j] = rhs[j] - w * rhs[j - 1];
  }
  d[m] = (1 / diag[m - 1]) * rhs[m - 1];
  // Row j solves for d[j + 1], from the last row back. Testing before the decrement lets the
  // unsigned index stop at 0, and skips the loop when m is 1.
  for (std::size_t j = m - 1; j-- > 0;) d[j + 1] = (1 / diag[j]) * (rhs[j] - upper[j] * d[j + 2]);
  // A derivative over a span of length h becomes a Bézier handle of h / 3 times that derivative.
  for (std::size_t i = 0; i + 1 < n; ++i)
    out.push_back(Bezier(p[i] + (h[i] / 3) * d[i], p[i + 1] - (h[i] / 3) * d[i + 1], p[i + 1]));
  return true;
}

void TransformElement(const VEC& element, const FPOINT& start, const DXFTRANSFORM& t,
                      std::vector<VEC>& out) {
  VEC placed = element;
  if (element.IsBezier()) {
    placed.SetCP1(t.Apply(element.GetCP1()));
    placed.SetCP2(t.Apply(element.GetCP2()));
  }
  // Lines, starts and Béziers keep their kind under any affine map, so moving their points is
  // enough. An element that is not drawable passes through with its end untouched.
  if (!(element.flags & VT_ARC) || element.IsBezier()) {
    if (element.IsDrawable()) placed.end = t.Apply(element.end);
    out.push_back(placed);
    return;
  }
  const double sweep = element.GetSweep();
  if (t.IsSimilarity()) {
    placed.end = t.Apply(element.end);
    placed.aux = t.Apply(element.aux);
    // A mirror reverses the turning direction, so both the sign of the sweep and the direction
    // flag must change together. The exclusive-or swaps the flags, and the test before it leaves
    // an arc with neither flag unmarked.
    placed.SetSweep(t.Mirrors() ? -sweep : sweep);
    if (t.Mirrors() && (placed.flags & (VT_CW | VT_CCW))) placed.flags ^= VT_CW | VT_CCW;
    out.push_back(placed);
    return;
  }
  // An arc under an uneven scale is an elliptic arc: its Béziers placed.
  const P2 centre = Of(element.aux);
  const P2 from = Of(start) - centre;
  const double radius = Length(from);
  const double a0 = std::atan2(from.y, from.x);
  std::vector<VEC> pieces;
  // The arc is rebuilt as a circle before placing. An affine map of a Bézier's control points maps
  // the whole curve, so placing the pieces adds no further error.
  ConicBeziers(centre, {radius, 0}, {0, radius}, a0, a0 + sweep, pieces);
  // The end flag is held back here and given only to the last piece; on every piece it would end
  // the loop in the middle of the arc.
  const DWORD kept = element.flags & ~(VT_ARC | VT_END);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    VEC& v = pieces[i];
    v.SetBezier(t.Apply(v.GetCP1()), t.Apply(v.GetCP2()), t.Apply(v.end));
    v.flags |= kept;
    if (i + 1 == pieces.size()) v.flags |= element.flags & VT_END;
    out.push_back(v);
  }
}
