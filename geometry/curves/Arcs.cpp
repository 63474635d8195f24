/*
 * Fits a circle through three points by solving two linear equations for its centre, then builds
 * arcs on it. pARCl relies on a zero radius to learn that the fit failed, so each early return of
 * the fit must leave the result untouched.
 */
#include "geometry/curves/Arcs.h"

#include <cmath>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"

CIRCLE CircleFromThreePoints(const FPOINT& p0, const FPOINT& p1, const FPOINT& p2) {
  CIRCLE result;
  double s01 = LineSlope(p0.x, p0.y, p1.x, p1.y);
  double s12 = LineSlope(p1.x, p1.y, p2.x, p2.y);
  if (s12 == s01) return result;

  // The chords are divided by x differences from the first point, so the
  // first point must not share its x with either other point.
  FPOINT q0 = p0, q1 = p1, q2 = p2;
  // Puts the point with the differing x first. For (0,0), (0,2), (2,0) the order becomes (2,0),
  // (0,0), (0,2), which gives slopes 0 and -1.
  if (std::fabs(p0.x - p1.x) < 0.0001) {
    q0 = p2;
    q1 = p0;
    q2 = p1;
  } else if (std::fabs(p0.x - p2.x) < 0.0001) {
    q0 = p1;
    q1 = p0;
    q2 = p2;
  }
  double m1 = LineSlope(q0.x, q0.y, q1.x, q1.y);
  double m2 = LineSlope(q0.x, q0.y, q2.x, q2.y);
  // Rules out the zero divisors used below: m2 - m1, dx1 and dx2.
  if (m2 == m1 || q1.x == q0.x || q2.x == q0.x) return result;

  // The centre satisfies cx + m1 * cy = I and cx + m2 * cy = K.
  double dx1 = static_cast<double>(q1.x) - q0.x;
  double dx2 = static_cast<double>(q2.x) - q0.x;
  // Each equation sets the squared distances from the centre to two points equal. The points above
  // give I = 1 and K = 0, so cy = 1 and cx = 1.
  double i = (dx1 * (static_cast<double>(q0.x) + q1.x) +
              (static_cast<double>(q1.y) - q0.y) * (static_cast<double>(q1.y) + q0.y)) /
             (2 * dx1);
  double k = (dx2 * (static_cast<double>(q0.x) + q2.x) +
              (static_cast<double>(q2.y) - q0.y) * (static_cast<double>(q2.y) + q0.y)) /
             (2 * dx2);
  float kMinusI = static_cast<float>(k - i);
  float cy = static_cast<float>(kMinusI / (m2 - m1));
  float cx = static_cast<float>(k - cy * m2);
  result.centre = FPOINT(cx, cy);
  result.radius = p1.DistanceTo(result.centre);
  return result;
}

ARC pARCl(const FPOINT& p0, const FPOINT& p1, const FPOINT& p2) {
  ARC arc;
  CIRCLE c = CircleFromThreePoints(p0, p1, p2);
  if (c.radius == 0) {
    TraceMsgUngated("[@Arc] pARCl(): could not create arc (radius=0");
    return arc;
  }
  arc.centre = c.centre;
  arc.radius = c.radius;
  arc.start = arc.centre.AngleTo(p0);
  arc.end = arc.centre.AngleTo(p2);
  // This is the short way round, and the sweep must be set before p1 can be tested against it.
  arc.sweep = AngleDifference(arc.end, arc.start);
  // When p1 is not on the short way, the arc turns the other way: from 0 to pi/2 through pi, the
  // sweep pi/2 becomes -3pi/2.
  if (!arc.IsPointInSweep(p1)) arc.sweep = arc.sweep > 0 ? arc.sweep - kTwoPi : arc.sweep + kTwoPi;
  return arc;
}

ARC MakeArc(const CIRCLE& c, double start, double end, double sweep) {
  ARC arc;
  arc.InitFromCircle(c, start, end, sweep);
  return arc;
}

ARC ArcFromPoints(const FPOINT& startPt, const FPOINT& endPt, const FPOINT& centre, double sweep) {
  ARC arc;
  arc.InitFromPoints(startPt, endPt, centre, sweep);
  return arc;
}
