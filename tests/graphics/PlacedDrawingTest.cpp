// Element, arc and curve drawing placed by a graphic (its origin, stretch,
// slants and rotation), and the smooth curve stroker of the drawing engine:
// the cases of the geometry drawing that need a graphic or the program's
// drawing-engine state, kept here so that the geometry tests link without
// the graphics and the editor.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/curves/arcchords.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/device/SmoothStroker.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/gdi/Gdi.h"
#include "render/DrawingEngineSelection.h"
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

TEST(BezierDrawing, SmoothDrawingGoesThroughTheStrokerWhenInstalled) {
  class Recorder : public CSmoothStroker {
   public:
    void StrokePolyline(const FPOINT* points, int count, COLORREF c, float w) override {
      samples.assign(points, points + count);
      colour = c;
      width = w;
    }
    std::vector<FPOINT> samples;
    COLORREF colour = 0;
    float width = 0;
  };
  BEZ hump = Hump();
  DrawingSurface gdi;
  EXPECT_FALSE(IsAGG2DrawingEngine());
  hump.DrawSmooth(&gdi.window(), RGB(255, 0, 0), 2.5f, false);
  EXPECT_TRUE(gdi.DarkNear(100, 45));
  EXPECT_EQ(gdi.surface().Rgb(20, 180), 0x000000u);  // black, width 1

  Recorder recorder;
  SetSmoothStroker(&recorder);
  DrawingSurface smooth;
  hump.DrawSmooth(&smooth.window(), RGB(255, 0, 0), 2.5f, true);
  SetSmoothStroker(nullptr);
  ASSERT_EQ(static_cast<int>(recorder.samples.size()), hump.ChordCount(32, 0) + 1);
  EXPECT_FLOAT_EQ(recorder.samples.front().x, 20);
  EXPECT_FLOAT_EQ(recorder.samples.back().y, 180);
  EXPECT_EQ(recorder.colour, RGB(255, 0, 0));
  EXPECT_FLOAT_EQ(recorder.width, 2.5f);
  EXPECT_EQ(smooth.DarkCount(), 36);  // only the end handle reached the surface
}

TEST(ARCCHORDS, TransformedPointsGoOnePastTheEnd) {
  ARCCHORDS full = ARCCHORDS::BuildTransformed(UnitArc(kTwoPi), 5 * kOneDegree, nullptr, true, 0);
  ASSERT_EQ(full.count, 72);  // 73 points to read
  EXPECT_NEAR(full.points[72].x, full.points[0].x, 1e-5);
  EXPECT_NEAR(full.points[72].y, full.points[0].y, 1e-5);
  EXPECT_NEAR(full.points[71].x, 1, 1e-5);  // the arc's end

  // Stretched by 2 in x and turned a quarter about the centre (3, 1).
  CBaseGraphic g;
  g.xScale = 2;
  g.Rotation = static_cast<float>(kHalfPi);
  ARCCHORDS turned =
      ARCCHORDS::BuildTransformed(ArcAt(FPOINT(3, 1), 1, 0, kHalfPi), 0, &g, false, 0);
  ASSERT_EQ(turned.count, 46);
  // The arc's end (3, 2): offset (0, 1) stays (0, 1) and turns to (-1, 0).
  EXPECT_NEAR(turned.points[45].x, 2, 1e-5);
  EXPECT_NEAR(turned.points[45].y, 1, 1e-5);
  // Half way: offset (0.7071, 0.7071) -> (1.4142, 0.7071) -> (-0.7071, 1.4142).
  EXPECT_NEAR(turned.points[22].x, 3 - 0.70711, 1e-4);
  EXPECT_NEAR(turned.points[22].y, 1 + 1.41421, 1e-4);

  ScopedGeometrySetting optimized("Globals.OptimizedRendering", "1");
  ARC quarter = UnitArc(kHalfPi);
  EXPECT_EQ(ARCCHORDS::BuildTransformed(quarter, 0.01, nullptr, false, 1).count, 158);
  EXPECT_EQ(ARCCHORDS::BuildTransformed(quarter, 0.01, nullptr, false, 0).count, 46);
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
