/*
 * Checks how an arc is cut into chords and how the resulting points reach the screen. The first
 * tests cover the chord count and the stored points; the later ones turn arcs into pixel positions
 * and look for dark pixels on a drawing surface. The stored points leave out the arc's start,
 * while the device polyline begins with it.
 */
#include "geometry/curves/arcchords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/ArcDrawing.h"
#include "geometry/curves/Arcs.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/DrawingTestSupport.h"
#include "tests/geometry/GeometryTestSupport.h"

TEST(ARCCHORDS, TheChordRule) {
  struct Case {
    const char* what;
    double sweep;
    double step;
    bool exact;
    int count;
  };
  const Case cases[] = {
      {"1 radian at the default 2 degrees", 1, 0, false, 28},
      {"1 radian at an exact 0.3: 3, odd, made 4", 1, 0.3, true, 4},
      {"1 degree at an exact 5 degrees: 0 -> 1 -> 2", kOneDegree, 5 * kOneDegree, true, 2},
      {"1 degree at 5 degrees, not exact", kOneDegree, 5 * kOneDegree, false, 1},
      {"full circle at 0.5 degree raised to 2", kTwoPi, 0.5 * kOneDegree, false, 180},
      {"full circle at an exact 0.5 degree: 720 -> 358", kTwoPi, 0.5 * kOneDegree, true, 358},
      {"half circle at 1 radian lowered to 7 degrees: 25 -> 26", kPi, 1, false, 26},
      {"clockwise quarter: 45 -> 46", -kHalfPi, 0, false, 46},
      {"wild sweep", 1e9, 0, false, 358},
  };
  for (const Case& c : cases) {
    ARCCHORDS chords = ARCCHORDS::Build(UnitArc(c.sweep), c.step, c.exact);
    EXPECT_EQ(chords.count, c.count) << c.what;
  }
  // Every step, sweep and exactness gives 1 or an even count up to 360.
  for (double sweep = -7; sweep <= 7; sweep += 0.37) {
    for (double step : {0.0, 0.001, 0.05, 0.2, 3.0}) {
      for (bool exact : {false, true}) {
        int n = ARCCHORDS::Build(UnitArc(sweep), step, exact).count;
        EXPECT_TRUE(n == 1 || (n % 2 == 0 && n <= 360)) << sweep << " " << step << " " << n;
      }
    }
  }
}

TEST(ARCCHORDS, PointsRunFromOneChordAfterTheStartToTheEnd) {
  ARC arc = ArcAt(FPOINT(2, 3), 2, kHalfPi, kPi);
  ARCCHORDS chords = ARCCHORDS::Build(arc, 0, false);
  // 180 degrees at the default 2 degrees is 90 chords. The arc runs from 90 to 270 degrees, so it
  // ends straight below its centre, at (2, 1).
  ASSERT_EQ(chords.count, 90);
  double a1 = kHalfPi + kPi / 90;
  EXPECT_NEAR(chords.points[0].x, 2 + 2 * std::cos(a1), 1e-5);
  EXPECT_NEAR(chords.points[0].y, 3 + 2 * std::sin(a1), 1e-5);
  EXPECT_NEAR(chords.points[89].x, 2, 1e-5);
  EXPECT_NEAR(chords.points[89].y, 1, 1e-5);
}

TEST(ArcDrawing, DevicePolylineSkipsThePointOneStepAfterTheStart) {
  DrawingSurface s;
  const POINT* points = nullptr;
  // A tiny arc: the start and the end.
  ARC tiny = ArcAt(FPOINT(5, 5), 2, 0, 0.001);
  ASSERT_EQ(ArcDevicePolyline(&s.window(), tiny, 0, false, &points), 2);
  // The surface puts (5, 5) at pixel (100, 100) with 20 pixels to a unit and y downwards, so the
  // start (7, 5) is at (140, 100).
  EXPECT_EQ(points[0].x, 140);
  EXPECT_EQ(points[0].y, 100);
  POINT end = s.window().RealToWindow(tiny.GetEndPoint());
  EXPECT_EQ(points[1].x, end.x);
  EXPECT_EQ(points[1].y, end.y);

  // A quarter at 2 degrees: 45 -> 46 points; point 1 is two steps along.
  ARC quarter = ArcAt(FPOINT(5, 5), 4, 0, kHalfPi);
  // The start plus 46 chord ends would make 47 points; leaving out the one a single step along
  // gives 46. The points are read before the next call reuses the pointer.
  ASSERT_EQ(ArcDevicePolyline(&s.window(), quarter, 0, false, &points), 46);
  POINT second = s.window().RealToWindow(quarter.PointAtAngle(2 * kHalfPi / 46));
  EXPECT_EQ(points[1].x, second.x);
  EXPECT_EQ(points[1].y, second.y);
  EXPECT_EQ(points[45].x, 100);
  EXPECT_EQ(points[45].y, 20);
  // 720 steps asked: 359 points.
  EXPECT_EQ(ArcDevicePolyline(&s.window(), UnitArc(kTwoPi), 0.5 * kOneDegree, true, &points), 359);
}

TEST(ArcDrawing, PolylineOnTheSurface) {
  DrawingSurface s;
  ARC quarter = ArcAt(FPOINT(5, 5), 4, 0, kHalfPi);
  DrawArcPolyline(quarter, &s.window(), true);
  // The arc's middle (5 + 2.83, 5 + 2.83) is at pixel (156, 43).
  EXPECT_TRUE(s.DarkNear(156, 43));
  EXPECT_TRUE(s.DarkNear(180, 100));
  // The arc lies 80 pixels from its centre, so a 30-pixel search does not reach it, but would find
  // lines drawn to the centre.
  EXPECT_FALSE(s.DarkNear(100, 100, 30));  // nothing near the centre
}
