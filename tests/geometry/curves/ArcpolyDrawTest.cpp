#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curves/arcpoly.h"
#include "geometry/curves/Arcs.h"
#include "geometry/GeomConstants.h"
#include "graphics/BaseGraphic.h"
#include "tests/geometry/DrawingTestSupport.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// A quarter about (5, 5) of radius 4 from (9, 5) to (5, 9).
ARC Quarter() { return MakeArc(CIRCLE(FPOINT(5, 5), 4), 0, kHalfPi, kHalfPi); }

}  // namespace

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

TEST(ARCPOLY, TransformedAboutTheCentreAndByDeviceRadius) {
  CBaseGraphic g;
  g.xScale = 0.5f;
  g.Italic = static_cast<float>(kPi / 4);  // horizontal slant: x grows by y
  ARCPOLY placed(ARC(), 0, false);
  placed.CreateTransformed(Quarter(), 0, &g, false, 80);
  // The end's offset (0, 4) from the centre: x = 0.5 x 0 + 4 x tan 45 = 4.
  EXPECT_NEAR(placed.points[placed.count - 1].x, 9, 1e-4);
  EXPECT_NEAR(placed.points[placed.count - 1].y, 9, 1e-4);

  ScopedGeometrySetting optimized("Globals.OptimizedRendering", "1");
  placed.CreateTransformed(Quarter(), 0, nullptr, false, 10);
  EXPECT_EQ(placed.count, 16);  // 15 by the radius, made even
  placed.CreateTransformed(Quarter(), 0, nullptr, false, 1000);
  EXPECT_EQ(placed.count, 90);  // one per degree
}

TEST(ARCPOLY, DrawsItsPointsAsOnePolyline) {
  DrawingSurface s;
  ARCPOLY poly(Quarter(), 0, false);
  poly.Draw(&s.window());
  // From the first chord point, not from the arc's start at (180, 100).
  EXPECT_FALSE(s.Dark(180, 100));
  POINT first = s.window().RealToWindow(poly.points[0]);
  EXPECT_TRUE(s.Dark(first.x, first.y));
  EXPECT_TRUE(s.DarkNear(156, 43));
  POINT pos;
  GetCurrentPositionEx(s.dc(), &pos);
  EXPECT_EQ(pos.x, 100);
  EXPECT_EQ(pos.y, 20);
}
