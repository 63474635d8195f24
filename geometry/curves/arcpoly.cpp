#include "geometry/curves/arcpoly.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/GeometrySettings.h"
#include "geometry/GraphicTransform.h"
#include "geometry/device/RealWnd.h"

int ArcChordCountRule(double raw, bool exact) {
  // Tested on the double first: a huge or non-finite value has no int.
  int n;
  if (!(raw >= 1)) {
    n = 1;
  } else if (raw > 360) {
    n = 358;
  } else {
    n = static_cast<int>(raw);
  }
  if (exact && n == 1) n = 2;
  if (n > 1 && (n & 1)) ++n;
  return n;
}

ARCPOLY::ARCPOLY(const ARC& arc, double step, bool exact) : count(0) { Create(arc, step, exact); }

void ARCPOLY::Create(const ARC& arc, double step, bool exact) {
  if (step == 0) {
    step = GetChordAngleSpan();
  } else if (!exact) {
    step = std::clamp(step, kMinStep, kMaxStep);
  }
  Fill(arc, ArcChordCountRule(std::fabs(arc.sweep) / step, exact));
}

void ARCPOLY::CreateFromChordLength(const ARC& arc, double chordLength) {
  int n = 1;
  double sweep = std::fabs(arc.sweep);
  while (n < 360) {
    if (chordLength > 2 * arc.radius * std::sin(sweep / n / 2)) break;
    ++n;
  }
  Fill(arc, ArcChordCountRule(n, false));
  double actual = count >= 2 ? points[0].DistanceTo(points[1]) : 0.0;
  TraceMsg("CreateFromChordLength: ChordLength %.3f  Chords %d  ActualLength %.3f", chordLength,
           count, actual);
}

namespace {

// The chord count of the optimised device rule: 1.5 chords per device pixel
// of radius, at most one per degree of sweep (that count kept within
// 1..358).
double DeviceChordCount(double sweep, float deviceRadius) {
  double byRadius = std::trunc(1.5 * deviceRadius);
  double byDegree = std::trunc(std::fabs(sweep) / kOneDegree);
  if (!(byDegree >= 1)) byDegree = 1;
  if (byDegree > 360) byDegree = 358;
  return std::min(byRadius, byDegree);
}

}  // namespace

void ARCPOLY::CreateForDevice(const ARC& arc, double step, float sweep, float deviceRadius) {
  bool optimized = IsOptimizedRendering();
  if (step == 0) {
    step = GetChordAngleSpan();
  } else {
    if (!optimized) step = std::max(step, kMinStep);
    step = std::min(step, kMaxStep);
  }
  double raw = optimized ? DeviceChordCount(sweep, deviceRadius) : std::fabs(arc.sweep) / step;
  Fill(arc, ArcChordCountRule(raw, false));
}

void ARCPOLY::CreateTransformed(const ARC& arc, double step, const CBaseGraphic* graphic,
                                bool exact, float deviceRadius) {
  bool optimized = IsOptimizedRendering();
  if (step == 0) {
    step = GetChordAngleSpan();
  } else if (!exact) {
    if (!optimized) step = std::max(step, kMinStep);
    step = std::min(step, kMaxStep);
  }
  double raw = optimized && deviceRadius != 0 ? DeviceChordCount(arc.sweep, deviceRadius)
                                              : std::fabs(arc.sweep) / step;
  int n = ArcChordCountRule(raw, exact);
  GRAPHICTRANSFORM t = GRAPHICTRANSFORM::Of(graphic);
  double delta = arc.sweep / n;
  double theta = arc.start;
  for (int i = 0; i < n; ++i) {
    theta += delta;
    points[i] =
        t.ApplyAbout(arc.centre, arc.radius * std::cos(theta), arc.radius * std::sin(theta));
  }
  count = n;
}

namespace {

// Points between two exact cos/sin refreshes of the rotation below.
constexpr int kRefreshEvery = 16;

// One chord end point by the formula that defines every point.
FPOINT ExactArcPoint(const ARC& arc, double theta) {
  return FPOINT(static_cast<float>(arc.centre.x + arc.radius * std::cos(theta)),
                static_cast<float>(arc.centre.y + arc.radius * std::sin(theta)));
}

// A bound on |centre + radius * c - (centre + radius * cos(theta))| where c
// comes from the rotation below and cos(theta) from libm, both evaluated in
// double as written, at most kRefreshEvery steps after an exact cos/sin.
// With u = 2^-53 (half a double's unit in the last place at 1):
// - libm: every cos/sin value (the seeds, the step's, the exact one compared
//   with) is taken to be within L = 4u of the true value (glibc keeps its
//   cos and sin within 1 ulp, at most 2u for values up to 1).
// - the rotation: one step maps the vector (c, s) through R' = R(delta) with
//   entries off by at most L, so ||R' - R|| <= 2L = 8u, and rounds each
//   component after two products and a sum of size at most about 1, at most
//   about 2.05u each, 3u for the vector. The error vector e obeys
//   |e_k+1| <= (1 + 8u)|e_k| + 8u + 3u, from the seed's |e_0| <= sqrt(2) L
//   < 6u; after k <= 16 steps (1 + 8u)^16 is 1 to 1e-13, so
//   |e_k| <= (6 + 11k)u (1 + 1e-13).
// - theta's own rounding: theta is added up step by step, each sum rounded
//   by at most u|theta|, while the rotation turns by delta exactly; after k
//   steps the angles differ by at most k u T, T bounding |theta| (we take
//   |start| + |sweep| + 1), and cos/sin move by at most as much.
// - so |c - cos_libm(theta)| <= u (6 + 11k + k T) + L <= u (10 + N (11 + T))
//   with N = kRefreshEvery.
// - the position: each of the two products radius * c rounds by at most
//   u r (1 + 1e-12), each sum with the centre by u (|centre| + r (1 + 1e-12)),
//   so the two double values differ by at most
//   u (r (10 + N (11 + T) + 4.1) + 2 |centre|).
// The bound returned is twice that, which also covers the rounding of the
// two sums value -/+ bound themselves (at most u (|centre| + r + bound)
// each), plus 1e-300 so that it is never 0, even for a radius of a few
// subnormals; a value near zero is then always checked exactly, where the
// sign of a zero result matters.
double RotationErrorBound(double centre, double radius, double thetaBound) {
  constexpr double u = 0x1p-53;
  double perRadius = 10 + kRefreshEvery * (11 + thetaBound) + 4.1;
  return 2 * u * (radius * perRadius + 2 * std::fabs(centre)) + 1e-300;
}

// The float the exact double value rounds to, if every double within the
// bound of the approximation rounds to the same float (rounding is monotone,
// so the two ends decide); compared by bits, so -0 and +0 differ and a NaN
// never matches.
bool RoundsSafely(double approx, double bound, float* out) {
  float lo = static_cast<float>(approx - bound);
  float hi = static_cast<float>(approx + bound);
  std::uint32_t a, b;
  std::memcpy(&a, &lo, sizeof a);
  std::memcpy(&b, &hi, sizeof b);
  if (a != b) return false;
  *out = lo;
  return true;
}

}  // namespace

// Point i lies at theta_i = start + delta + ... + delta (added up in
// double), rounded to floats from centre + radius * cos/sin(theta_i). The
// cos/sin pair is carried from point to point by rotating it by delta, with
// an exact pair every kRefreshEvery points; a coordinate whose rotated value
// is too near a point where the float rounding changes is made from the
// exact cos/sin of the same theta, which then seeds the rotation again. The
// points are the same floats, bit for bit, as from the exact formula.
void ARCPOLY::Fill(const ARC& arc, int n) {
  double delta = arc.sweep / n;
  double theta = arc.start;
  double cx = arc.centre.x, cy = arc.centre.y, r = arc.radius;
  double thetaBound = std::fabs(arc.start) + std::fabs(arc.sweep) + 1;
  if (!(r > 0) || !std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy) ||
      !std::isfinite(thetaBound) || n < 3) {
    for (int i = 0; i < n; ++i) {
      theta += delta;
      points[i] = ExactArcPoint(arc, theta);
    }
    count = n;
    return;
  }
  double boundX = RotationErrorBound(cx, r, thetaBound);
  double boundY = RotationErrorBound(cy, r, thetaBound);
  double cd = std::cos(delta), sd = std::sin(delta);
  double c = 0, s = 0;
  for (int i = 0; i < n; ++i) {
    theta += delta;
    if (i % kRefreshEvery == 0) {
      c = std::cos(theta);
      s = std::sin(theta);
      points[i] = FPOINT(static_cast<float>(cx + r * c), static_cast<float>(cy + r * s));
      continue;
    }
    double nc = c * cd - s * sd;
    double ns = s * cd + c * sd;
    c = nc;
    s = ns;
    float x, y;
    if (!RoundsSafely(cx + r * c, boundX, &x) || !RoundsSafely(cy + r * s, boundY, &y)) {
      c = std::cos(theta);
      s = std::sin(theta);
      x = static_cast<float>(cx + r * c);
      y = static_cast<float>(cy + r * s);
    }
    points[i] = FPOINT(x, y);
  }
  count = n;
}
