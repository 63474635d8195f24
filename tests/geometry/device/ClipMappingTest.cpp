/*
 * Checks how Build relates a layout in inches to a device rectangle and a pixel surface. Build
 * passes the layout rectangle to the source's mapping function, keeps the result both as truncated
 * integer edges and as float sizes, and divides those sizes by the layout's to get the scales. The
 * tests swap in mapping functions that return fractional or huge edges.
 */
#include "geometry/device/ClipMapping.h"

#include <gtest/gtest.h>

namespace {

// An editor view at 96 pixels per inch with the page's top-left corner at
// (10.25, 20.75) pixels: y turns downward.
FRECT MapAt96(const FRECT& r) {
  FRECT device;
  device.left = 10.25f + r.left * 96;
  device.right = 10.25f + r.right * 96;
  // The rectangle's own height serves as the page height, which holds for a rectangle with its
  // bottom at 0. For 10 x 5 inches the top maps to 20.75 and the bottom to 20.75 + 480 = 500.75.
  device.top = 20.75f + (r.Height() - r.top) * 96;
  device.bottom = 20.75f + (r.Height() - r.bottom) * 96;
  return device;
}

TEST(ClipMapping, DefaultsAreZeroWithUnitScales) {
  ClipMapping m;
  EXPECT_EQ(m.originX, 0);
  EXPECT_EQ(m.originY, 0);
  EXPECT_TRUE(m.layout == FRECT());
  EXPECT_EQ(m.view.right, 0);
  EXPECT_EQ(m.surface.bottom, 0);
  EXPECT_EQ(m.scaleX, 1.0f);
  EXPECT_EQ(m.scaleY, 1.0f);
  // Reads the shared instance, so no test run earlier may leave another scale in it.
  EXPECT_EQ(TheClipMapping.scaleX, 1.0f);
}

TEST(ClipMapping, BuildRelatesLayoutViewAndSurface) {
  ClipMappingSource source;
  source.layoutWidth = 10;
  source.layoutHeight = 5;
  source.mapRectToDevice = &MapAt96;
  source.surfaceRect = RECT{0, 0, 800, 600};

  ClipMapping m;
  // Stale values that Build has to reset along with the fields it derives.
  m.originX = 7;
  m.spare[0] = 3;
  ASSERT_TRUE(ClipMapping::Build(m, source, nullptr));
  EXPECT_EQ(m.originX, 0);
  EXPECT_EQ(m.spare[0], 0.0f);
  EXPECT_EQ(m.layout.left, 0.0f);
  EXPECT_EQ(m.layout.bottom, 0.0f);
  EXPECT_EQ(m.layout.right, 10.0f);
  EXPECT_EQ(m.layout.top, 5.0f);
  // Integer edges are truncated; the sizes keep the fractional edges.
  EXPECT_EQ(m.view.left, 10);
  EXPECT_EQ(m.view.top, 20);
  EXPECT_EQ(m.view.right, 970);
  EXPECT_EQ(m.view.bottom, 500);
  EXPECT_FLOAT_EQ(m.viewWidth, 960.0f);
  EXPECT_FLOAT_EQ(m.viewHeight, 480.0f);
  EXPECT_FLOAT_EQ(m.scaleX, 96.0f);
  EXPECT_FLOAT_EQ(m.scaleY, 96.0f);
  EXPECT_EQ(m.surface.right, 800);
  EXPECT_EQ(m.surface.bottom, 600);

  // A rectangle passed in replaces the source's surfaceRect, which the null above fell back on.
  RECT given{5, 6, 105, 206};
  ASSERT_TRUE(ClipMapping::Build(m, source, &given));
  EXPECT_EQ(m.surface.left, 5);
  EXPECT_EQ(m.surface.bottom, 206);
}

TEST(ClipMapping, FractionalViewEdgesKeepTheirExactSize) {
  ClipMappingSource source;
  source.layoutWidth = 2;
  source.layoutHeight = 1;
  source.mapRectToDevice = [](const FRECT&) {
    FRECT device;
    device.left = -0.5f;
    device.top = 0.75f;
    device.right = 99.25f;
    device.bottom = 50.5f;
    return device;
  };
  ClipMapping m;
  ASSERT_TRUE(ClipMapping::Build(m, source, nullptr));
  EXPECT_EQ(m.view.left, 0);  // toward zero
  EXPECT_EQ(m.view.top, 0);
  EXPECT_EQ(m.view.right, 99);
  EXPECT_EQ(m.view.bottom, 50);
  // 99.25 + 0.5 = 99.75, where the truncated edges would give 99.
  EXPECT_FLOAT_EQ(m.viewWidth, 99.75f);
  EXPECT_FLOAT_EQ(m.viewHeight, 49.75f);
  EXPECT_FLOAT_EQ(m.scaleX, 99.75f / 2);
  EXPECT_FLOAT_EQ(m.scaleY, 49.75f);
}

TEST(ClipMapping, EmptyLayoutHasNoUsableScale) {
  ClipMappingSource source;
  source.layoutWidth = 0;
  source.layoutHeight = 5;
  source.mapRectToDevice = &MapAt96;
  ClipMapping m;
  // Build reports failure yet still fills the mapping: the zero width gives scale 0 instead of a
  // division by zero, and y keeps 480 / 5 = 96.
  EXPECT_FALSE(ClipMapping::Build(m, source, nullptr));
  EXPECT_EQ(m.scaleX, 0.0f);
  EXPECT_FLOAT_EQ(m.scaleY, 96.0f);
}

TEST(ClipMapping, CoordinatesBeyondTheIntegerRangeStopAtItsEnds) {
  ClipMappingSource source;
  source.layoutWidth = 1;
  source.layoutHeight = 1;
  source.mapRectToDevice = [](const FRECT&) {
    FRECT device;
    // Converting a float this far outside the int range is undefined in C++, so the edges have to
    // be limited before the cast.
    device.left = -1e12f;
    device.top = 0;
    device.right = 1e12f;
    device.bottom = 10;
    return device;
  };
  ClipMapping m;
  ClipMapping::Build(m, source, nullptr);
  EXPECT_EQ(m.view.left, INT32_MIN);
  EXPECT_EQ(m.view.right, INT32_MAX);
}

}  // namespace
