// Element, arc and curve drawing placed by a graphic (its origin, stretch,
// slants and rotation): the cases of the geometry drawing that need a
// graphic, kept here so that the geometry tests link without
// the graphics and the editor.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/curves/arcchords.h"
#include "geometry/curves/arcpoly.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/gdi/Gdi.h"
#include "tests/geometry/DrawingTestSupport.h"
#include "tests/geometry/GeometryTestSupport.h"

TEST(ElementDrawing, GraphicOriginAndTransformPlaceTheElement) {
  CBaseGraphic g;
  g.Org = FPOINT(2, 1);
  DrawingSurface moved;
  auto records = DrawElements(moved, {Start(0, 0), Line(3, 0)}, &g);
  EXPECT_EQ(records[0].x, 40);
  EXPECT_EQ(records[0].y, 180);
  EXPECT_EQ(records[1].x, 100);
  EXPECT_EQ(records[1].y, 180);

  g.Rotation = static_cast<float>(kHalfPi);  // about the origin (2, 1)
  DrawingSurface turned;
  records = DrawElements(turned, {Start(0, 0), Line(3, 0)}, &g);
  EXPECT_NEAR(records[1].x, 40, 1);
  EXPECT_NEAR(records[1].y, 120, 1);

  // The running start point is the element's own end, not the placed one.
  FPOINT at;
  Line(3, 0).Draw(&turned.window(), at, &g, 0, nullptr, true);
  EXPECT_EQ(at, FPOINT(3, 0));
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
