// Surfaces and imaging bitmaps: a surface filled back from its imaging
// copy, and the resample that keeps alpha with the colours.
#include <gtest/gtest.h>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "render/DIBRenderSurface.h"

namespace {

// Left half transparent blue, right half opaque red (0xAARRGGBB).
void Paint(CDIBRenderSurface& s) {
  for (int y = 0; y < s.GetHeight(); ++y)
    for (int x = 0; x < s.GetWidth(); ++x)
      *s.GetPixelPtr(x, y) = x < s.GetWidth() / 2 ? 0x000000FFu : 0xFFFF0000u;
}

TEST(SurfaceImagingTest, SurfaceFilledFromItsImagingCopyIsTheSame) {
  CDIBRenderSurface source;
  ASSERT_TRUE(source.Create(6, 4, 0, "source"));
  Paint(source);
  CLeadBitmap bitmap;
  ASSERT_EQ(source.CopyToLead32(bitmap, IMAGE_ORDER_BGR, true, false), LEAD_SUCCESS);
  CDIBRenderSurface copy;
  ASSERT_EQ(copy.FillFromLead(bitmap), LEAD_SUCCESS);
  ASSERT_EQ(copy.GetWidth(), 6);
  ASSERT_EQ(copy.GetHeight(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(*copy.GetPixelPtr(x, y), *source.GetPixelPtr(x, y));
  // A surface of any kind becomes a bitmap at 72 dots per inch that knows
  // it has transparency.
  COVBitmap image(source);
  EXPECT_TRUE(image.HasAlpha());
}

TEST(SurfaceImagingTest, AlphaResampleKeepsTransparencyWithTheColours) {
  CDIBRenderSurface source;
  ASSERT_TRUE(source.Create(8, 8, 0, "source"));
  Paint(source);
  CDIBRenderSurface resampled;
  ASSERT_EQ(resampled.AlphaResample(source, 16, 4), LEAD_SUCCESS);
  ASSERT_EQ(resampled.GetWidth(), 16);
  ASSERT_EQ(resampled.GetHeight(), 4);
  EXPECT_LT(*resampled.GetPixelPtr(0, 2) >> 24, 16u);
  EXPECT_EQ(*resampled.GetPixelPtr(15, 2) >> 24, 255u);
  EXPECT_EQ(*resampled.GetPixelPtr(15, 2) & 0x00FFFFFF, 0x00FF0000u);
}

}  // namespace
