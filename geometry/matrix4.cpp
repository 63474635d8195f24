#include "geometry/matrix4.h"

#include <cmath>

float CosF(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float SinF(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float SqrtF(float a) { return static_cast<float>(std::sqrt(static_cast<double>(a))); }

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

float VEC4::Dot3(const VEC4& a, const VEC4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

VEC4 VEC4::Cross3(const VEC4& a, const VEC4& b) {
  VEC4 r;
  r.Init(a.y * b.z - b.y * a.z, b.x * a.z - b.z * a.x, b.y * a.x - b.x * a.y, 0);
  return r;
}

VEC4 VEC4::Negate3(const VEC4& a) {
  VEC4 r;
  r.Init(-a.x, -a.y, -a.z, 0);
  return r;
}

void MATRIX4::Identity() {
  for (float& e : m) e = 0;
  for (int i = 0; i < 4; ++i) Set(i, i, 1);
}

MATRIX4 MATRIX4::Multiply(const MATRIX4& a, const MATRIX4& b) {
  MATRIX4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.Get(i, k) * b.Get(k, j);
      r.Set(i, j, sum);
    }
  return r;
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

void MATRIX4::SetBasis(const VEC4& origin, const VEC4& u, const VEC4& v, const VEC4& w) {
  const VEC4* rows[3] = {&u, &v, &w};
  for (int i = 0; i < 3; ++i) {
    Set(i, 0, rows[i]->x);
    Set(i, 1, rows[i]->y);
    Set(i, 2, rows[i]->z);
    Set(i, 3, VEC4::Dot3(*rows[i], origin));
  }
  Set(3, 0, 0);
  Set(3, 1, 0);
  Set(3, 2, 0);
  Set(3, 3, 1);
}

void MATRIX4::SetPerspective(MATRIX4& m, float d) {
  const float inverse = 1.0f / d;
  for (int j = 0; j < 4; ++j) m.Set(3, j, m.Get(2, j) * inverse);
}

void MATRIX4::AddRow3To(int row, float t) {
  for (int j = 0; j < 4; ++j) Set(row, j, Get(row, j) + t * Get(3, j));
}
