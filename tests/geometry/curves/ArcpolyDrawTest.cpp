#include <gtest/gtest.h>

#include <cmath>

#include "core/GeomConstants.h"
#include "geometry/curves/Arcs.h"
#include "geometry/curves/arcpoly.h"
#include "tests/geometry/DrawingTestSupport.h"
#include "tests/geometry/GeometryTestSupport.h"

TEST(ARCPOLY, TransformedWithoutAGraphicIsTheArcsChords) {
  ARCPOLY plain(Quarter(), 0, false);
  ARCPOLY placed(ARC(), 0, false);
  placed.CreateTransformed(Quarter(), 0, nullptr, false, 80);
  ASSERT_EQ(placed.count, plain.count);
  for (int i = 0; i < plain.count; ++i) {
    EXPECT_NEAR(placed.points[i].x, plain.points[i].x, 1e-5);
    EXPECT_NEAR(placed.points[i].y, plain.points[i].y, 1e-5);
  }
  placed.CreateTransformed(Quarter(), 0.5 * kOneDegree, nullptr, true, 80);
  EXPECT_EQ(placed.count, 180) << "exact keeps a small step";
  placed.CreateTransformed(Quarter(), 0.5 * kOneDegree, nullptr, false, 80);
  EXPECT_EQ(placed.count, 46) << "otherwise it is raised to 2 degrees";
}
