// Free functions on two-dimensional vectors of doubles (laid out as DPOINT)
// and on 3 x 3 matrices of doubles in row order (element [row][column] at
// index 3 * row + column), for the curve fitting. The ones that take a
// result vector write it and return it; the ones that take only v change v
// in place and return it.
#pragma once

#include <cmath>

#include "geometry/dpoint.h"

inline double DVecLengthSquared(const DPOINT& v) { return v.x * v.x + v.y * v.y; }

inline double DVecLength(const DPOINT& v) { return std::sqrt(DVecLengthSquared(v)); }

inline DPOINT& DVecNegate(DPOINT& v) {
  v.x = -v.x;
  v.y = -v.y;
  return v;
}

// A zero vector stays zero.
inline DPOINT& DVecNormalize(DPOINT& v) {
  const double length = DVecLength(v);
  if (length != 0) {
    v.x /= length;
    v.y /= length;
  }
  return v;
}

// A zero vector stays zero.
inline DPOINT& DVecSetLength(DPOINT& v, double length) {
  const double current = DVecLength(v);
  if (current != 0) {
    const double s = length / current;
    v.x *= s;
    v.y *= s;
  }
  return v;
}

inline DPOINT& DVecAdd(const DPOINT& a, const DPOINT& b, DPOINT& result) {
  result = DPOINT::FromDoubles(a.x + b.x, a.y + b.y);
  return result;
}

inline DPOINT& DVecSub(const DPOINT& a, const DPOINT& b, DPOINT& result) {
  result = DPOINT::FromDoubles(a.x - b.x, a.y - b.y);
  return result;
}

inline double DVecDot(const DPOINT& a, const DPOINT& b) { return a.x * b.x + a.y * b.y; }

// a + t (b - a), component by component.
inline DPOINT& DVecLerp(const DPOINT& a, const DPOINT& b, DPOINT& result, double t) {
  result = DPOINT::FromDoubles(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
  return result;
}

// s a + u b.
inline DPOINT& DVecCombine(const DPOINT& a, const DPOINT& b, DPOINT& result, double s, double u) {
  result = DPOINT::FromDoubles(s * a.x + u * b.x, s * a.y + u * b.y);
  return result;
}

inline DPOINT& DVecMulComponents(const DPOINT& a, const DPOINT& b, DPOINT& result) {
  result = DPOINT::FromDoubles(a.x * b.x, a.y * b.y);
  return result;
}

inline double DVecDistance(const DPOINT& a, const DPOINT& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// a turned a quarter counter-clockwise: (-ay, ax).
inline DPOINT& DVecPerpendicular(const DPOINT& a, DPOINT& result) {
  result = DPOINT::FromDoubles(-a.y, a.x);
  return result;
}

// A vector and a copy by value; nothing to free.
inline DPOINT DVecNew(double x, double y) { return DPOINT::FromDoubles(x, y); }
inline DPOINT DVecDuplicate(const DPOINT& a) { return a; }

// p through the matrix as a row vector (x, y, 1), divided by the third
// component w; with w 0, p takes the first two unscaled.
inline DPOINT& DVecTransformProjective(DPOINT& p, const double m[9]) {
  const double x = p.x * m[0] + p.y * m[3] + m[6];
  const double y = p.x * m[1] + p.y * m[4] + m[7];
  const double w = p.x * m[2] + p.y * m[5] + m[8];
  if (w != 0) {
    p.x = x / w;
    p.y = y / w;
  } else {
    p.x = x;
    p.y = y;
  }
  return p;
}

// The product a b; result may be a or b.
inline double* DMat3Multiply(const double a[9], const double b[9], double result[9]) {
  double r[9];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += a[3 * i + k] * b[3 * k + j];
      r[3 * i + j] = sum;
    }
  for (int i = 0; i < 9; ++i) result[i] = r[i];
  return result;
}
