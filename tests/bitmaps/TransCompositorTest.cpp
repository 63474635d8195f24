// The transparency compositor's weights on bare surfaces: a white source
// mixed over a black background.
#include <gtest/gtest.h>

#include "bitmaps/blends/TransCompositor.h"
#include "render/DIBRenderSurface.h"

namespace {

// White over black makes the blue byte that At reads equal to the weight applied, so the tests
// compare weights directly. At samples row 5, half way down the 10 rows.
class TransCompositorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(source.Create(100, 10, 0, nullptr));
    ASSERT_TRUE(destination.Create(100, 10, 0, nullptr));
    source.FillPixels(0xFFFFFFFF);
    destination.FillPixels(0xFF000000);
  }
  int At(int x) { return static_cast<int>(destination.GetPixelPtr(x, 5)[0] & 0xFF); }
  CDIBRenderSurface source, destination;
  CTransCompositor compositor;
};

TEST_F(TransCompositorTest, LinearWeightRunsFromTheBackgroundAtP0ToTheOpacityAtP1) {
  compositor.Init(&source, &destination, nullptr, nullptr);
  compositor.CompositeLinear(255, 200, RECT{0, 0, 100, 10}, POINT{10, 5}, POINT{60, 5});
  EXPECT_EQ(At(0), 0);
  EXPECT_EQ(At(10), 0);
  // x = 35 is 25 of the 50 pixels from P0 to P1, so the weight is 200 x 25 / 50 = 100. Outside the
  // two points it stays at the value of the nearer one.
  EXPECT_EQ(At(35), 100);
  EXPECT_EQ(At(60), 200);
  EXPECT_EQ(At(99), 200);
  // The fourth byte is cleared.
  EXPECT_EQ(destination.GetPixelPtr(60, 5)[0] >> 24, 0u);
}

TEST_F(TransCompositorTest, LevelZeroCopiesTheSourceAndSamePointsChangeNothing) {
  compositor.Init(&source, &destination, nullptr, nullptr);
  compositor.CompositeLinear(255, 200, RECT{0, 0, 100, 10}, POINT{10, 5}, POINT{10, 5});
  // This check has to come before the level zero call, which overwrites the black background with
  // the source.
  EXPECT_EQ(At(50), 0);
  compositor.CompositeLinear(0, 200, RECT{0, 0, 100, 10}, POINT{10, 5}, POINT{60, 5});
  EXPECT_EQ(At(10), 255);
  EXPECT_EQ(At(90), 255);
}

TEST_F(TransCompositorTest, RadialWeightFallsWithTheSquaredDistance) {
  compositor.Init(&source, &destination, nullptr, nullptr);
  // R2 = 40 x 40: full o at the centre, three quarters halfway, 0 beyond.
  compositor.CompositeRadial(false, 1600, false, 255, 200, RECT{0, 0, 100, 10}, POINT{50, 5},
                             POINT{90, 5}, POINT{50, 5});
  EXPECT_EQ(At(50), 200);
  // 20 pixels out the squared distance is 400, giving 200 x (1600 - 400) / 1600 = 150. At x = 95
  // it is 2025, beyond 1600.
  EXPECT_EQ(At(70), 150);
  EXPECT_EQ(At(95), 0);
  // No radius: nothing changes.
  destination.FillPixels(0xFF000000);
  // The first call left 200 at x = 50, so only a surface filled black again can show that this one
  // writes nothing.
  compositor.CompositeRadial(false, 0, false, 255, 200, RECT{0, 0, 100, 10}, POINT{50, 5},
                             POINT{50, 5}, POINT{50, 5});
  EXPECT_EQ(At(50), 0);
}

TEST_F(TransCompositorTest, MaskLowersTheUniformWeight) {
  CDIBRenderSurface maskSurface;
  ASSERT_TRUE(maskSurface.Create(100, 10, 0, nullptr));
  maskSurface.FillPixels(0xFF000000);  // black keeps the opacity
  // Only row 5 turns white, the row that At reads.
  for (int x = 50; x < 100; ++x) maskSurface.GetPixelPtr(x, 5)[0] = 0xFFFFFFFF;  // white: none
  compositor.Init(&source, &destination, &maskSurface, nullptr);
  compositor.CompositeUniform(64 * 256, 191 * 256, 64, RECT{0, 0, 100, 10}, 0, 10);
  // ((64 + 1) x 255) >> 8 = 64.
  EXPECT_EQ(At(10), 64);
  EXPECT_EQ(At(70), 0);
}

TEST(RotatedX, ProjectsAlongTheTurnedAxis) {
  int out = -1;
  // 10 x 0.5 and 20 x 0.25 are both 5 and cancel out. Starting out at -1 proves that the 0 was
  // written.
  RotatedX(out, 10, 20, 0.5, 0.25);
  EXPECT_EQ(out, 0);
  // Both products agree with ((a + 1) x b) >> 8: 256 x 128 gives 128, and 128 x 255 gives 127.
  EXPECT_EQ(ProductOf(255, 128), 128);
  EXPECT_EQ(ProductOf(127, 255), 127);
}

}  // namespace
