/*
 * Multiplies matrices with column vectors and applies translations as row operations.
 */
#include "geometry/matrix4.h"

float VEC4::Get(int i) const {
  switch (i) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    default:
      return w;
  }
}

void VEC4::Set(int i, float value) {
  switch (i) {
    case 0:
      x = value;
      break;
    case 1:
      y = value;
      break;
    case 2:
      z = value;
      break;
    default:
      w = value;
      break;
  }
}

void MATRIX4::Identity() {
  for (float& e : m) e = 0;
  for (int i = 0; i < 4; ++i) Set(i, i, 1);
}

VEC4 MATRIX4::Transform(const MATRIX4& m, const VEC4& v) {
  VEC4 r;
  for (int i = 0; i < 4; ++i) {
    float sum = 0;
    for (int j = 0; j < 4; ++j) sum += m.Get(i, j) * v.Get(j);
    r.Set(i, sum);
  }
  return r;
}

void MATRIX4::AddRow3To(int row, float t) {
  // Row 3 yields the transformed w, so the row's result grows by t * w and shifts by exactly t
  // after the divide by w. With an affine last row only column 3 changes.
  for (int j = 0; j < 4; ++j) Set(row, j, Get(row, j) + t * Get(3, j));
}
