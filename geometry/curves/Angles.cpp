#include "geometry/curves/Angles.h"

#include <cmath>
#include <initializer_list>

#include "core/GeomConstants.h"

double AngleDifference(double a, double b) {
  double d = a - b;
  if (a < b && d < -kPi) {
    d += kTwoPi;
  } else if (a > b && d >= kPi) {
    d -= kTwoPi;
  }
  return d;
}

double AddAngles(double a, double b) {
  double s = a + b;
  for (int i = 0; i < 10 && s < 0; ++i) s += kTwoPi;
  for (int i = 0; i < 10 && s > kTwoPi; ++i) s -= kTwoPi;
  return s;
}

double AddAnglesUnbounded(double a, double b) {
  double s = a + b;
  // An infinite sum never comes into range, and a huge one would take
  // billions of turns (or none at all once 2pi is below its precision):
  // those are reduced in one step so that the loops below stay short.
  if (!std::isfinite(s)) return s;
  if (std::fabs(s) > 1000 * kTwoPi) s = std::fmod(s, kTwoPi);
  while (s < 0) s += kTwoPi;
  while (s > kTwoPi) s -= kTwoPi;
  return s;
}

double SweepBetween(double a, double b, int direction) {
  double d = a - b;
  if (direction > 0 && a < b) {
    d += kTwoPi;
  } else if (direction < 0 && a > b) {
    d -= kTwoPi;
  }
  return d;
}

double MidAngle(double a, double b) { return AddAngles(b, AngleDifference(a, b) / 2); }

bool IsAngleBetween(double e, double s, double t, double w) {
  if (w > 0) return s > t ? (e > s || e < t) : (s < e && e < t);
  return s < t ? (e < s || e > t) : (t < e && e < s);
}

bool IsAngleBetweenInclusive(double e, double s, double t, double w) {
  if (w > 0) return s > t ? (e >= s || e <= t) : (s <= e && e <= t);
  return s < t ? (e <= s || e >= t) : (t <= e && e <= s);
}

bool IsAngleNear(double a, double b, double tolerance) {
  return std::fabs(AngleDifference(a, b)) < tolerance;
}

double SnapAngleToAxis(double angle, double tolerance) {
  for (double axis : {0.0, kHalfPi, kPi, kThreeHalfPi}) {
    if (IsAngleNear(angle, axis, tolerance)) return axis;
  }
  return angle;
}

double QuadrantAngle(double a, double b) {
  double e = a * kRadToDeg;
  if (e > b + 270 || e < b) return 0.0;
  if (b < e && e < b + 90) return kHalfPi;
  if (b + 90 < e && e < b + 180) return kPi;
  if (b + 180 < e && e < b + 270) return kThreeHalfPi;
  return a;
}
