// The 4x4 matrices and 4-vectors of the perspective projection: transforms
// of points and directions.
#include "geometry/matrix4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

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

}  // namespace
