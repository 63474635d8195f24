/*
 * Cuts cubic Bezier segments into straight chords, and measures, bounds and shortens curves by
 * means of those chords. The sampling methods turn the four points into polynomial coefficients,
 * evaluate them in single precision at even steps of t, and finish on p3 itself, so that
 * neighbouring segments meet exactly. ChordCount supplies the number of chords for the bounds, and
 * for Length when its caller gives none. Subdivide needs no coefficients and works by repeated
 * halving. The only shared state is a pair of atomic chord counters and the single BEZ behind
 * GetSharedBEZ.
 */
#include "geometry/curves/bez.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/GeometrySettings.h"
#include "geometry/curves/Angles.h"
#include "geometry/vec.h"

namespace {

std::atomic<long> flatChordStat{0};
std::atomic<long> bulgeChordStat{0};

// A bulge below this (2 degrees) counts as straight.
constexpr double kMinBulge = 0.034906585044444445;

// Only grows the rectangle, so whatever it held before stays part of the result. Y runs upwards:
// bottom takes the minimum.
inline void Include(FRECT& r, const FPOINT& p) {
  r.left = std::min(r.left, p.x);
  r.right = std::max(r.right, p.x);
  r.bottom = std::min(r.bottom, p.y);
  r.top = std::max(r.top, p.y);
}

// True when the direction (cx, cy) clearly differs from the chord's (vx,
// vy), by more than about a thousandth of a radian, far beyond what
// AngleTo's single precision can merge: their angles then differ too.
// False when they may agree, and when either is no direction at all
// (AngleTo gives two equal points a direction of their own).
bool ClearlyTurns(double vx, double vy, double cx, double cy) {
  const double lengths = (vx * vx + vy * vy) * (cx * cx + cy * cy);
  // Written as a negated test so that NaN also ends here; ChordCount then decides by angles
  // instead.
  if (!(lengths > 0) || !std::isfinite(lengths)) return false;
  const double cross = vx * cy - vy * cx;
  const double dot = vx * cx + vy * cy;
  // cross squared over lengths is the squared sine of the angle between the two. For chord (100,
  // 0) and arm (10, 0.02), cross is 2 and 4 exceeds about 1, so the arm turns. An arm pointing
  // straight back has a cross of 0 and is caught by the negative dot.
  return dot < 0 || cross * cross > 1e-6 * lengths;
}

}  // namespace

BEZ BEZ::FromVec(const FPOINT& start, const VEC& element) {
  return BEZ(start, element.GetCP1(), element.GetCP2(), element.end);
}

void BEZ::InitFromLine(const FPOINT& start, const FPOINT& endPt, double fraction) {
  float d = static_cast<float>(start.DistanceTo(endPt) * fraction);
  p0 = start;
  p3 = endPt;
  p1 = start.PlusPolar(FPOLAR(start.AngleTo(endPt), d));
  p2 = endPt.PlusPolar(FPOLAR(endPt.AngleTo(start), d));
  kind = kFromLine;
}

namespace {

// The point moved from the anchor along the direction to it, to the length.
FPOINT AtArmLength(const FPOINT& anchor, const FPOINT& control, double length) {
  if (anchor == control) return control;
  return anchor + FPOLAR(anchor.AngleTo(control), static_cast<float>(length));
}

}  // namespace

void BEZ::SetArm1Length(double length) { p1 = AtArmLength(p0, p1, length); }

void BEZ::SetArm2Length(double length) { p2 = AtArmLength(p3, p2, length); }

// Coefficients of a t^3 + b t^2 + c t + p0, one set per axis. For x values 0, 0, 3, 3 they are c =
// 0, b = 9, a = -6, which gives 1.5 at t = 0.5.
BEZ::Coefficients BEZ::Coeffs() const {
  Coefficients k;
  k.cx = 3 * (p1.x - p0.x);
  k.cy = 3 * (p1.y - p0.y);
  k.bx = 3 * (p2.x - p1.x) - k.cx;
  k.by = 3 * (p2.y - p1.y) - k.cy;
  k.ax = p3.x - p0.x - k.cx - k.bx;
  k.ay = p3.y - p0.y - k.cy - k.by;
  return k;
}

FPOINT BEZ::PointAt(double t) const {
  Coefficients k = Coeffs();
  float u = static_cast<float>(t);
  return FPOINT(((k.ax * u + k.bx) * u + k.cx) * u + p0.x,
                ((k.ay * u + k.by) * u + k.cy) * u + p0.y);
}

int BEZ::Flatten(int n, FPOINT* points) const {
  return ForEachFlattened(n, [&points](float x, float y) { *points++ = FPOINT(x, y); });
}

int BEZ::FlattenToVector(std::vector<FPOINT>& points, int n) const {
  n = std::max(n, 1);
  Coefficients k = Coeffs();
  double step = 1.0 / n;
  double t = 0;
  for (int i = 0; i < n && t <= 1; ++i, t += step) {
    float u = static_cast<float>(t);
    FPOINT p(((k.ax * u + k.bx) * u + k.cx) * u + p0.x, ((k.ay * u + k.by) * u + k.cy) * u + p0.y);
    // The comparison also sees points already in the vector, so a segment appended after its
    // predecessor does not repeat the joint. The returned n + 1 therefore may exceed the number of
    // points added.
    if (points.empty() || points.back() != p) points.push_back(p);
  }
  if (points.empty() || points.back() != p3) points.push_back(p3);
  return n + 1;
}

int BEZ::FlattenToDPoints(int n, DPOINT* points) const {
  n = std::max(n, 1);
  Coefficients k = Coeffs();
  double step = 1.0 / n;
  double t = 0;
  int written = 0;
  for (int i = 0; i < n && t <= 1; ++i, t += step) {
    float u = static_cast<float>(t);
    points[written++] = DPOINT::FromDoubles(((k.ax * u + k.bx) * u + k.cx) * u + p0.x,
                                            ((k.ay * u + k.by) * u + k.cy) * u + p0.y);
  }
  points[written++] = DPOINT(p3);
  return written;
}

namespace {

FPOINT Mid(const FPOINT& a, const FPOINT& b) { return FPOINT((a.x + b.x) / 2, (a.y + b.y) / 2); }

// The pointer is passed by reference, so the first half leaves it where the second half goes on
// writing. Both halves share m, which is written once, as the end of the first.
void SubdivideInto(const FPOINT& a, const FPOINT& b, const FPOINT& c, const FPOINT& d, int depth,
                   FPOINT*& out) {
  if (depth <= 0) {
    *out++ = d;
    return;
  }
  FPOINT ab = Mid(a, b), bc = Mid(b, c), cd = Mid(c, d);
  FPOINT abc = Mid(ab, bc), bcd = Mid(bc, cd);
  FPOINT m = Mid(abc, bcd);
  SubdivideInto(a, ab, abc, m, depth - 1, out);
  SubdivideInto(m, bcd, cd, d, depth - 1, out);
}

}  // namespace

int BEZ::Subdivide(int depth, FPOINT* points) const {
  FPOINT* out = points;
  SubdivideInto(p0, p1, p2, p3, std::max(depth, 0), out);
  // One less than the points written: depth 3 writes 8 and returns 7, depth 0 writes only p3 and
  // returns 0.
  return static_cast<int>(out - points) - 1;
}

int BEZ::ChordCount(int maximum, double scale) const {
  // Only whether the arms turn away from the chord counts here; the arc
  // tangents are taken only for arms that may lie along it.
  const double vx = static_cast<double>(p3.x) - p0.x, vy = static_cast<double>(p3.y) - p0.y;
  // Only zero or non-zero matters, since turning is used solely in the test for a bulge of 0; 1
  // stands for arms that clearly turn.
  double turning = 1;
  if (!ClearlyTurns(vx, vy, static_cast<double>(p1.x) - p0.x, static_cast<double>(p1.y) - p0.y) &&
      !ClearlyTurns(vx, vy, static_cast<double>(p3.x) - p2.x, static_cast<double>(p3.y) - p2.y)) {
    const double chordDir = p0.AngleTo(p3);
    turning = std::fabs(AngleDifference(chordDir, p0.AngleTo(p1))) +
              std::fabs(AngleDifference(chordDir, p2.AngleTo(p3)));
  }
  double h = p0.DistanceTo(p3) / 2;
  double bulge = turning * h == 0 ? 0 : (p0.DistanceTo(p1) + p3.DistanceTo(p2)) / h;
  // With ends 100 apart, two arms of 25 at right angles to the chord and a maximum of 60, h is 50,
  // bulge is 1 and raw is 38.2, so 38 chords.
  double raw = 2 * bulge / kPi * maximum;
  // Compared before the conversion, which a huge or non-finite value would
  // not survive.
  int n =
      raw >= 1 ? (raw > kBezChordLimit * 10.0 ? kBezChordLimit * 10 : static_cast<int>(raw)) : 0;
  if (h == 0 || bulge < kMinBulge || n < 1) {
    n = 1;
    flatChordStat.fetch_add(1, std::memory_order_relaxed);
  } else {
    if (n > maximum) n = GetBezMaxChords();
    if (n < 10) n = 10;
    if (IsOptimizedRendering() && scale != 0) {
      bulgeChordStat.fetch_add(n, std::memory_order_relaxed);
      // Five chords per device unit between the ends replace the count by bulge: ends 4 units
      // apart give 20.
      double device = static_cast<float>(p0.DistanceTo(p3) * scale) * 5.0;
      n = device >= 1
              ? (device > kBezChordLimit * 10.0 ? kBezChordLimit * 10 : static_cast<int>(device))
              : 1;
      if (n > maximum) n = GetBezMaxChords();
      flatChordStat.fetch_add(n, std::memory_order_relaxed);
    }
  }
  if (n & 1) ++n;
  // The limit is itself even, so capping here keeps the count even.
  return std::min(n, kBezChordLimit);
}

double BEZ::ShortenTo(double length) {
  constexpr int kChords = 32;
  FPOINT points[kChords + 1];
  Flatten(kChords, points);
  double walked = 0;
  // Walks the chords until the length falls within one. On an evenly sampled line of 100 cut to
  // 30, chords are 3.125 long; nine make 28.125, so the end lies 1.875 into the tenth, with
  // controls at 10 and 20.
  for (int i = 0; i < kChords; ++i) {
    const double chord = points[i].DistanceTo(points[i + 1]);
    if (length <= 0 || walked + chord < length) {
      walked += chord;
      if (length <= 0) break;
      continue;
    }
    const double a = points[i].AngleTo(points[i + 1]);
    const FPOINT end = points[i].PlusPolar(FPOLAR(a, static_cast<float>(length - walked)));
    const float third = static_cast<float>(length / 3);
    // A first arm of no length has no direction to follow, so p1 stays on p0.
    if (!(p1 == p0)) p1 = p0.PlusPolar(FPOLAR(p0.AngleTo(p1), third));
    p2 = end.PlusPolar(FPOLAR(a, -third));
    p3 = end;
    return Length(kChords);
  }
  return 0;
}

float BEZ::Length(int n) const {
  if (n <= 0) n = ChordCount(GetBezMaxChords(), 0);
  Coefficients k = Coeffs();
  double step = 1.0 / n;
  // Starts one step in because p0 is already the previous point; with n = 1 the loop is skipped
  // and the result is the distance from p0 to p3.
  double t = step;
  FPOINT prev = p0;
  float total = 0;
  for (int i = 1; i < n; ++i, t += step) {
    float u = static_cast<float>(t);
    FPOINT p(((k.ax * u + k.bx) * u + k.cx) * u + p0.x, ((k.ay * u + k.by) * u + k.cy) * u + p0.y);
    total += static_cast<float>(prev.DistanceTo(p));
    prev = p;
  }
  total += static_cast<float>(prev.DistanceTo(p3));
  return total;
}

void BEZ::AddToBounds(FRECT& rect, bool withControls) const {
  // The samples of Flatten, gathered in local extremes: bounds of long
  // lists spend most of their time here.
  int n = ChordCount(GetBezMaxChords(), 0);
  Coefficients k = Coeffs();
  float left = std::min(rect.left, p3.x), right = std::max(rect.right, p3.x);
  float bottom = std::min(rect.bottom, p3.y), top = std::max(rect.top, p3.y);
  double step = 1.0 / n;
  double t = 0;
  for (int i = 0; i < n && t <= 1; ++i, t += step) {
    float u = static_cast<float>(t);
    float x = ((k.ax * u + k.bx) * u + k.cx) * u + p0.x;
    float y = ((k.ay * u + k.by) * u + k.cy) * u + p0.y;
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  rect.left = left;
  rect.right = right;
  rect.bottom = bottom;
  rect.top = top;
  if (withControls) {
    Include(rect, p1);
    Include(rect, p2);
  }
}

BEZ* GetSharedBEZ(const FPOINT& start, const VEC& element) {
  static BEZ shared;
  shared = BEZ::FromVec(start, element);
  return &shared;
}

int FindNearestPoint(const DPOINT& point, const DPOINT* points, int count) {
  int nearest = -1;
  double best = 0;
  for (int i = 0; i < count; ++i) {
    const double dx = points[i].x - point.x, dy = points[i].y - point.y;
    const double d = dx * dx + dy * dy;
    // Squared distances order the same as real ones and spare the root; the strict comparison
    // keeps the earlier of two equals.
    if (nearest < 0 || d < best) {
      nearest = i;
      best = d;
    }
  }
  return nearest;
}
