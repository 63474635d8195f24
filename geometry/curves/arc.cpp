/*
 * Builds, changes and samples circular arcs held as a centre, a radius, two end angles and a
 * signed sweep. The angles and the sweep are stored side by side, so a change to one must keep the
 * others in step. Points come from an angle on the circle, and moving an end rebuilds the arc
 * through three points and then restores its sense. A radius of 0 marks an arc that could not be
 * made, and sampling gives no points for it.
 */
#include "geometry/curves/arc.h"

#include <cmath>
#include <cstdio>

#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "geometry/GraphicTransform.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Arcs.h"

ARC::ARC(const FPOINT& p0, const FPOINT& p1, const FPOINT& p2) {
  CIRCLE c = CircleFromThreePoints(p0, p1, p2);
  centre = c.centre;
  radius = c.radius;
  // No circle was found: the angles are set so that none is left undefined.
  if (radius == 0) {
    start = end = sweep = 0;
    TraceMsgUngated("[@Arc] ARC::ARC() can't make arc out of three points");
    return;
  }
  start = centre.AngleTo(p0);
  end = centre.AngleTo(p2);
  // Only the end angles enter the sweep; p1 helps to find the circle but does not choose the way
  // round.
  sweep = AngleDifference(end, start);
}

void ARC::InitFromCircle(const CIRCLE& c, double startAngle, double endAngle, double sweepAngle) {
  centre = c.centre;
  radius = c.radius;
  start = startAngle;
  end = endAngle;
  sweep = sweepAngle;
}

void ARC::InitFromPoints(const FPOINT& startPt, const FPOINT& endPt, const FPOINT& c,
                         double sweepAngle) {
  centre = c;
  // The radius comes from endPt alone. startPt gives just a direction, so at another distance from
  // c it is not itself on the arc.
  radius = c.DistanceTo(endPt);
  start = c.AngleTo(startPt);
  end = c.AngleTo(endPt);
  sweep = sweepAngle;
}

FPOINT ARC::PointAtAngle(double a) const {
  return FPOINT(static_cast<float>(std::cos(a) * radius + centre.x),
                static_cast<float>(std::sin(a) * radius + centre.y));
}

DPOINT ARC::PointAtAngleD(double a) const {
  return DPOINT::FromDoubles(std::cos(a) * radius + centre.x, std::sin(a) * radius + centre.y);
}

FPOINT ARC::GetMidPoint() const { return PointAtAngle(AddAngles(start, sweep / 2)); }

namespace {
// One correction each way, as the fraction points have always done.
double WrapOnce(double a) {
  // Enough for angles within one turn of the range: 6.5 becomes about 0.217, but 13 only comes
  // down to about 6.717.
  if (a < 0) a += kTwoPi;
  if (a > kTwoPi) a -= kTwoPi;
  return a;
}
// Zero counts as positive.
int SignOf(double v) { return v < 0 ? -1 : 1; }
}  // namespace

FPOINT ARC::PointAtFraction(double f) const { return PointAtAngle(WrapOnce(f * sweep + start)); }

// Counts backwards along the sweep: 0 is the end and 1 the start.
FPOINT ARC::PointAtFractionFromEnd(double f) const {
  return PointAtAngle(WrapOnce(end - f * sweep));
}

float ARC::GetLength() const { return static_cast<float>(std::fabs(sweep) * std::fabs(radius)); }

bool ARC::IsPointInSweep(const FPOINT& p) const {
  return IsAngleBetween(centre.AngleTo(p), start, end, sweep);
}

bool ARC::IsPointInSweepInclusive(const DPOINT& p) const {
  return IsAngleBetweenInclusive(centre.AngleTo(p.ToFPOINT()), start, end, sweep);
}

double ARC::GetStartTangent() const {
  // The tangent is a quarter turn from the radius, on the side the sweep runs to: a positive sweep
  // starting at angle 0 heads along pi/2.
  return AddAngles(centre.AngleTo(GetStartPoint()), sweep > 0 ? kHalfPi : -kHalfPi);
}

double ARC::GetEndTangent() const {
  return AddAngles(centre.AngleTo(GetEndPoint()), sweep > 0 ? kHalfPi : -kHalfPi);
}

void ARC::SetSweep(double s) {
  sweep = s;
  end = AddAngles(start, s);
}

void ARC::Reverse() {
  double t = start;
  start = end;
  end = t;
  sweep = -sweep;
}

void ARC::Flip() {
  double old = sweep;
  // Takes the other way round between the same ends: a sweep of pi/2 becomes -3pi/2.
  sweep = sweep < 0 ? sweep + kTwoPi : sweep - kTwoPi;
  TraceMsg("ARC::Flip(%s -> %s)", FormatTemp("%f", old), FormatTemp("%f", sweep));
}

void ARC::MoveStart(const FPOINT& p, bool useFraction, double f) {
  int oldSign = SignOf(sweep);
  // Must be read from the old arc, which the next statement overwrites.
  FPOINT through = useFraction ? PointAtFractionFromEnd(f) : GetMidPoint();
  *this = ARC(p, through, GetEndPoint());
  // The sign of a sweep of a degree or less says little, and correcting it would turn a tiny arc
  // into nearly a full circle. A rebuild that failed keeps its sweep of 0.
  if (std::fabs(sweep) * kRadToDeg > 1 && SignOf(sweep) != oldSign) {
    sweep = sweep > 0 ? sweep - kTwoPi : sweep + kTwoPi;
  }
}

void ARC::MoveEnd(const FPOINT& p, bool useFraction, double f) {
  int oldSign = SignOf(sweep);
  FPOINT through = useFraction ? PointAtFraction(f) : GetMidPoint();
  *this = ARC(GetStartPoint(), through, p);
  // Restores the old sense by going the other way round: if the arc ran positive and the rebuilt
  // sweep is -90 degrees, it becomes 270.
  if (SignOf(sweep) != oldSign) sweep = sweep > 0 ? sweep - kTwoPi : sweep + kTwoPi;
}

namespace {

// The number of equal steps, none larger than `step`, of the sweep; at
// least 1 and at most `most`.
int SampleSteps(double sweep, double step, int most) {
  // A sweep of 100 degrees with a step of 30 gives 4 steps of 25 degrees. A step of 0 or less
  // gives a single step.
  const double raw = step > 0 ? std::ceil(std::fabs(sweep) / step) : 1.0;
  if (!(raw >= 1)) return 1;  // also a sweep that is not a number
  // Compared as a double, because converting a value too large for int is undefined. At the limit
  // the steps grow wider than asked but still cover the whole sweep.
  return raw > most ? most : static_cast<int>(raw);
}

}  // namespace

int ARC::SamplePoints(const GRAPHICTRANSFORM& placement, double step, FPOINT* points,
                      int capacity) const {
  // Fewer than two places cannot hold both ends.
  if (radius == 0 || capacity < 2) return 0;
  const int steps = SampleSteps(sweep, step, capacity - 1);
  const GRAPHICTRANSFORM& t = placement;
  for (int i = 0; i <= steps; ++i) {
    // Computed afresh from i, so rounding does not build up towards the end.
    const double a = start + sweep * i / steps;
    // The offset from the centre placed as CBaseGraphic::ApplyTransform
    // places a point: stretch, horizontal slant, vertical slant of the
    // slanted point, rotation. The samples so lie on the placed ellipse.
    const double u = radius * std::cos(a), v = radius * std::sin(a);
    const double x1 = t.xScale * u + v * t.tanH;
    // Uses the already slanted x1, so the two slants cannot be swapped.
    const double y1 = v + x1 * t.tanV;
    points[i] = FPOINT(static_cast<float>(t.cosR * x1 - t.sinR * y1 + centre.x),
                       static_cast<float>(t.sinR * x1 + t.cosR * y1 + centre.y));
  }
  return steps + 1;
}

int ARC::SamplePointsToArray(const GRAPHICTRANSFORM& placement, double step,
                             std::vector<FPOINT>& points) const {
  points.clear();
  if (radius == 0) return 0;
  // No buffer to overrun; a sweep without a bound is still held to a
  // million steps.
  const int steps = SampleSteps(sweep, step, 1000000);
  points.resize(static_cast<std::size_t>(steps) + 1);
  // The capacity allows exactly the steps counted above, so the array is filled completely.
  return SamplePoints(placement, step, points.data(), steps + 1);
}
