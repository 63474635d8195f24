// A point of two doubles, for the places where precision matters (curve
// fitting of digitized points, arc points, area sums).
#pragma once

#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/curves/fpolar.h"
#include "geometry/fpoint.h"

struct DPOINT {
  double x;
  double y;

  DPOINT() : x(0), y(0) {}
  DPOINT(const FPOINT& p) : x(p.x), y(p.y) {}  // widening is exact

  static DPOINT FromDoubles(double px, double py) {
    DPOINT p;
    p.x = px;
    p.y = py;
    return p;
  }

  FPOINT ToFPOINT() const { return FPOINT(static_cast<float>(x), static_cast<float>(y)); }

  // The FPOINT::AngleTo rule in double precision.
  double AngleTo(const DPOINT& o) const {
    if (o.x == x) return o.y >= y ? kHalfPi : kThreeHalfPi;
    if (o.y == y) return o.x >= x ? 0.0 : kPi;
    double dx = o.x - x;
    double dy = o.y - y;
    double c = std::atan(std::fabs(dy / dx));
    if (dx > 0) return dy > 0 ? c : kTwoPi - c;
    return dy > 0 ? kPi - c : kPi + c;
  }

  // The direction to the other point as an angle, 0 to 2pi, by the rule
  // of AngleTo (so two equal points give pi/2).
  double DirectionTo(const DPOINT& o) const { return AngleTo(o); }

  // The FPOINT::operator+= rule in double precision.
  DPOINT& operator+=(const FPOLAR& p) {
    if (p.angle == kHalfPi) {
      y += p.length;
    } else if (p.angle == kThreeHalfPi || p.angle == -kHalfPi) {
      y -= p.length;
    } else {
      x += std::cos(p.angle) * p.length;
      y += std::sin(p.angle) * p.length;
    }
    return *this;
  }
};
