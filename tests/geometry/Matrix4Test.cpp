// The 4x4 matrices and 4-vectors of the perspective projection: products,
// transforms of points, the cross product and the perspective row.
#include "geometry/matrix4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

MATRIX4 Counting() {
  MATRIX4 a;
  for (int e = 0; e < 16; ++e) a.m[e] = static_cast<float>(e + 1);
  return a;
}

void ExpectSame(const MATRIX4& a, const MATRIX4& b) {
  for (int e = 0; e < 16; ++e) EXPECT_EQ(a.m[e], b.m[e]) << "entry " << e;
}

TEST(Matrix4, IdentityLeavesEveryProductAloneAndProductsDoNotCommute) {
  MATRIX4 id;
  id.Identity();
  const MATRIX4 a = Counting();
  ExpectSame(MATRIX4::Multiply(id, a), a);
  ExpectSame(MATRIX4::Multiply(a, id), a);

  MATRIX4 b;
  b.Identity();
  b.Set(0, 1, 2);  // a shear
  const MATRIX4 ab = MATRIX4::Multiply(a, b);
  const MATRIX4 ba = MATRIX4::Multiply(b, a);
  // (a b)(0, 1) = a(0,0) b(0,1) + a(0,1) b(1,1) = 1 * 2 + 2 = 4; (b a)(0, 1) = 2 + 2 * 6 = 14.
  EXPECT_EQ(ab.Get(0, 1), 4);
  EXPECT_EQ(ba.Get(0, 1), 14);
}

TEST(Matrix4, AffineTranslationMovesPointsButNotDirections) {
  MATRIX4 t;
  t.Identity();
  t.Set(0, 3, 5);
  t.Set(1, 3, -2);
  t.Set(2, 3, 0.5f);
  VEC4 p;
  p.Init(1, 2, 3, 1);
  VEC4 q = MATRIX4::Transform(t, p);
  EXPECT_EQ(q.x, 6);
  EXPECT_EQ(q.y, 0);
  EXPECT_EQ(q.z, 3.5f);
  EXPECT_EQ(q.w, 1);
  VEC4 d;
  d.Set3(1, 2, 3);
  VEC4 e = MATRIX4::Transform(t, d);
  EXPECT_EQ(e.x, 1);
  EXPECT_EQ(e.y, 2);
  EXPECT_EQ(e.z, 3);
  EXPECT_EQ(e.w, 0);

  // TranslateX adds a translation after the matrix.
  MATRIX4 id;
  id.Identity();
  id.TranslateX(4);
  id.TranslateZ(-1);
  VEC4 r = MATRIX4::Transform(id, p);
  EXPECT_EQ(r.x, 5);
  EXPECT_EQ(r.y, 2);
  EXPECT_EQ(r.z, 2);
}

TEST(Matrix4, CrossDotAndNegate) {
  VEC4 x, y;
  x.Set3(1, 0, 0);
  y.Set3(0, 1, 0);
  VEC4 z = VEC4::Cross3(x, y);
  EXPECT_EQ(z.x, 0);
  EXPECT_EQ(z.y, 0);
  EXPECT_EQ(z.z, 1);
  EXPECT_EQ(z.w, 0);
  VEC4 minusZ = VEC4::Cross3(y, x);
  EXPECT_EQ(minusZ.z, -1);

  VEC4 a, b;
  a.Init(1, 2, 3, 7);
  b.Init(4, -5, 6, 9);
  EXPECT_EQ(VEC4::Dot3(a, b), 12);  // w does not count
  VEC4 c = VEC4::Cross3(a, b);
  EXPECT_EQ(c.x, 2 * 6 - (-5) * 3);
  EXPECT_EQ(c.y, 4 * 3 - 6 * 1);
  EXPECT_EQ(c.z, -5 * 1 - 4 * 2);
  EXPECT_EQ(VEC4::Dot3(c, a), 0);
  VEC4 n = VEC4::Negate3(a);
  EXPECT_EQ(n.x, -1);
  EXPECT_EQ(n.z, -3);
  EXPECT_EQ(n.w, 0);
  EXPECT_EQ(a.Get(3), 7);
  a.Set(1, 8);
  EXPECT_EQ(a.GetY(), 8);
}

TEST(Matrix4, BasisCarriesTheEyeToTheOriginAndPerspectiveHalvesRowTwo) {
  // An eye at (1, 2, 10) looking down -z with the standard axes: the matrix
  // takes the negated eye as its origin.
  VEC4 eye, u, v, w;
  eye.Init(1, 2, 10, 1);
  u.Set3(1, 0, 0);
  v.Set3(0, 1, 0);
  w.Set3(0, 0, 1);
  MATRIX4 m;
  m.SetBasis(VEC4::Negate3(eye), u, v, w);
  VEC4 seen = MATRIX4::Transform(m, eye);
  EXPECT_EQ(seen.x, 0);
  EXPECT_EQ(seen.y, 0);
  EXPECT_EQ(seen.z, 0);
  EXPECT_EQ(seen.w, 1);
  EXPECT_EQ(m.Get(3, 3), 1);

  MATRIX4 p = Counting();
  MATRIX4::SetPerspective(p, 2);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(p.Get(3, j), p.Get(2, j) / 2) << "column " << j;
  EXPECT_EQ(p.Get(2, 0), 9);  // row 2 stays

  EXPECT_EQ(CosF(0), 1.0f);
  EXPECT_EQ(SinF(0.5f), static_cast<float>(std::sin(0.5)));
  EXPECT_EQ(SqrtF(2), static_cast<float>(std::sqrt(2.0)));
}

}  // namespace
