// The raster path's device transform, its difference flag
// and the bounds of its chord points.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "raster/paths/GPath.h"

namespace {

// A graphic at (10, 20), unrotated, at scale 1.
GPath PathOfPlacedGraphic() {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Rotation = 0;
  g.Italic = 0;
  g.scale = 1;
  g.xScale = 1;
  g.Org = FPOINT(10, 20);
  GPath path;
  path.SetGraphicTransform(g);
  return path;
}

TEST(GPathTest, TheDeviceTransformMapsLayoutUnitsToSubPixelsOfTheSurface) {
  GPath path = PathOfPlacedGraphic();
  GPathSurface surface;
  surface.world.InitLBRT(0, 0, 200, 100);
  surface.orgX = 5;
  surface.orgY = 7;
  surface.width = 400;
  surface.height = 200;
  surface.realScaleX = 2;
  surface.realScaleY = 2;
  EXPECT_TRUE(path.SetDeviceTransform(surface));  // the reference is the identity
  // (1, 0) -> (11, 20) in the layout -> (11, 80) from the world's top-left
  // -> (22, 160) pixels -> (27, 167) -> 1/256 pixel.
  double x = 1, y = 0;
  path.deviceTransform.transform(&x, &y);
  EXPECT_NEAR(x, 27 * 256, 1e-9);
  EXPECT_NEAR(y, 167 * 256, 1e-9);

  // A reference equal within 1e-14 clears the flag; a larger difference sets it.
  path.referenceTransform = path.deviceTransform;
  path.referenceTransform.tx += 1e-15;
  EXPECT_FALSE(path.SetDeviceTransform(surface));
  EXPECT_FALSE(path.differs);
  path.referenceTransform.tx += 1e-6;
  EXPECT_TRUE(path.SetDeviceTransform(surface));
}

TEST(GPathTest, ChordBoundsStartAfterAFirstPointAtTheOriginAndSkipOtherItems) {
  GPath path;
  path.items = {
      {kGPathChordPoint | kGPathContourStart, 0, 0, 0},
      {kGPathChordPoint, 3, 4, 0},
      {0, 100, 100, 0},  // no chord point
      {kGPathChordPoint, -2, 9, 0x4},
      {kGPathChordPoint, 5, 1, 0x400},
  };
  const FRECT b = path.CalcChordBounds();
  EXPECT_FLOAT_EQ(b.left, -2);
  EXPECT_FLOAT_EQ(b.right, 5);
  EXPECT_FLOAT_EQ(b.top, 9);
  EXPECT_FLOAT_EQ(b.bottom, 1);
  EXPECT_FLOAT_EQ(path.bounds.left, -2);

  path.items = {{kGPathChordPoint, 0, 0, 0}};
  const FRECT zero = path.CalcChordBounds();
  EXPECT_EQ(zero.left, 0);
  EXPECT_EQ(zero.top, 0);
  EXPECT_EQ(zero.right, 0);
  EXPECT_EQ(zero.bottom, 0);
}

// The items made from a vector list: chord points of every element, the
// first of each loop a contour start, an arc's chords marked as coming
// from an arc.
TEST(GPathTest, ItemsAreTheChordPointsOfTheVectorsWithTheirElementsFlags) {
  VECLIST vectors;
  vectors.AddVec(VEC(VT_START, 0, 0));
  vectors.AddVec(VEC(VT_LINE, 2, 0));
  VEC arc;
  arc.SetArc(FPOINT(0, 0), FPOINT(1, 0), M_PI, VT_ARC | VT_END);
  vectors.AddVec(arc);
  GPath path;
  path.BuildFromVectors(vectors);
  ASSERT_GT(path.items.size(), 3u);
  int starts = 0, fromArc = 0;
  for (const GPathItem& item : path.items) {
    EXPECT_TRUE(item.flags & kGPathChordPoint);
    starts += (item.flags & kGPathContourStart) ? 1 : 0;
    fromArc += (item.vectorFlags & VT_ARC) ? 1 : 0;
  }
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(path.items.front().flags & kGPathContourStart);
  EXPECT_GT(fromArc, 1);
  const FRECT b = path.CalcChordBounds();
  EXPECT_NEAR(b.left, 0, 1e-4);
  EXPECT_NEAR(b.right, 2, 1e-4);
  EXPECT_NEAR(b.bottom, 0, 1e-4);
  EXPECT_NEAR(b.top, 1, 0.02);
}

}  // namespace
