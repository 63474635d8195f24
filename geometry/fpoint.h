// A point of two floats in layout units, y pointing up. Plain record: copied
// by value and bitwise; the small operations are inline because they run in
// the innermost loops of outlining, welding and drawing.
#pragma once

#include <cmath>
#include <string>

#include "core/GeomConstants.h"
#include "geometry/curves/fpolar.h"

struct DPOINT;
struct FRECT;

struct FPOINT {
  float x;
  float y;

  FPOINT() : x(0), y(0) {}
  FPOINT(float px, float py) : x(px), y(py) {}

  static FPOINT FromIntegers(int ix, int iy) {
    return FPOINT(static_cast<float>(ix), static_cast<float>(iy));
  }

  bool IsNonZero() const { return x != 0 || y != 0; }
  bool operator==(const FPOINT& o) const { return x == o.x && y == o.y; }
  bool operator!=(const FPOINT& o) const { return !(*this == o); }
  FPOINT operator-(const FPOINT& o) const { return FPOINT(x - o.x, y - o.y); }

  double DistanceTo(const FPOINT& o) const {
    double dx = static_cast<double>(o.x) - x;
    double dy = static_cast<double>(o.y) - y;
    return std::sqrt(dx * dx + dy * dy);
  }

  // Direction from this point to the other, in [0, 2pi]. Equal x values give
  // an exact quarter or three-quarter turn (so two equal points give pi/2),
  // equal y values an exact 0 or pi.
  double AngleTo(const FPOINT& o) const {
    if (o.x == x) return o.y >= y ? kHalfPi : kThreeHalfPi;
    if (o.y == y) return o.x >= x ? 0.0 : kPi;
    float dx = o.x - x;
    float dy = o.y - y;
    float q = std::fabs(dy / dx);
    double c = static_cast<float>(std::atan(q));
    if (dx > 0) return dy > 0 ? c : kTwoPi - c;
    return dy > 0 ? kPi - c : kPi + c;
  }

  // The point moved by the displacement, plain trigonometry.
  FPOINT operator+(const FPOLAR& p) const {
    return FPOINT(static_cast<float>(x + std::cos(p.angle) * p.length),
                  static_cast<float>(y + std::sin(p.angle) * p.length));
  }

  // Moves the point in place; vertical moves change only y, so that they
  // are free of rounding in x.
  FPOINT& operator+=(const FPOLAR& p) {
    if (p.angle == kHalfPi) {
      y += p.length;
    } else if (p.angle == kThreeHalfPi || p.angle == -kHalfPi) {
      y -= p.length;
    } else {
      x = static_cast<float>(x + std::cos(p.angle) * p.length);
      y = static_cast<float>(y + std::sin(p.angle) * p.length);
    }
    return *this;
  }

  FPOINT PlusPolar(const FPOLAR& p) const {
    FPOINT r = *this;
    r += p;
    return r;
  }
  // The point moved the other way: by the length against the angle.
  FPOINT SubPolar(const FPOLAR& p) const {
    FPOLAR back = p;
    back.length = -back.length;
    return PlusPolar(back);
  }

  void RotateAround(const FPOINT& c, double angle) {
    float dx = x - c.x;
    float dy = y - c.y;
    double cs = std::cos(angle);
    double sn = std::sin(angle);
    x = static_cast<float>(dx * cs - dy * sn + c.x);
    y = static_cast<float>(dx * sn + dy * cs + c.y);
  }

  void ShearX(const FPOINT& c, double angle) {
    x = static_cast<float>(x + std::tan(angle) * (y - c.y));
  }
  void ShearY(const FPOINT& c, double angle) {
    y = static_cast<float>(y + std::tan(angle) * (x - c.x));
  }

  // Index of the nearest array point, -1 for an empty array or when every
  // point is 10,000,000 or more away; the first of equally near points wins.
  int NearestIndex(const FPOINT* points, int n) const;

  // Moves the point to the foot of its perpendicular on the infinite line ab.
  void ProjectOntoLine(const FPOINT& a, const FPOINT& b);
  // The foot of the perpendicular on line ab; this point stays unchanged.
  FPOINT ProjectedOntoLine(const FPOINT& a, const FPOINT& b) const;

  // ---- Text forms for trace lines, logs and diagnostic windows; numbers
  // with 3 decimals and ".". The texts live in rings and stay valid until
  // the same form has been asked for as many more times as its ring holds.
  // "{x,y}": a ring of 10 texts of up to 199 characters.
  const char* Format() const;
  // "(x,y)": a ring of 5 texts, cut to 19 characters.
  const char* FormatShort() const;
};
