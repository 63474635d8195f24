// The engine's bitmaps: a new engine bitmap's defaults, a blurred mask's
// copy (mapping reset, its rectangles and scale kept), the test whether the
// part a draw needs lies inside the last blurred rectangle, the capture of a
// graphic's bitmap, and the section timer's line.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "graphics/Graphic.h"
#include "raster/blur/BlurredMask.h"
#include "raster/blur/RotGr.h"
#include "raster/SectionTimer.h"
#include "tests/core/logs/TraceCapture.h"

namespace {

void FillRandom(CDIBRenderSurface& s, unsigned seed) {
  std::mt19937 rng(seed);
  BYTE* p = s.GetBits();
  for (int i = 0; i < 4 * s.GetWidth() * s.GetHeight(); ++i) p[i] = static_cast<BYTE>(rng());
}

}  // namespace

TEST(BlurredMaskTest, ANewEngineBitmapAndACopiedMask) {
  COVBitmap fresh;
  EXPECT_EQ(fresh.m_nResolution, 72);
  EXPECT_TRUE(fresh.IsStale());
  EXPECT_FALSE(fresh.HasAlpha());

  CBlurredMask mask;
  ASSERT_TRUE(mask.Create(40, 20, 0, nullptr));
  FillRandom(mask, 1);
  mask.SetDeviceRect(RECT{100, 50, 180, 90});  // 2 device pixels per mask pixel
  EXPECT_DOUBLE_EQ(mask.Mapping.scaleX, 2.0);
  mask.NeedsRebuild = 0;
  mask.BuildLevel = 1;
  mask.BlurRect = RECT{1, 2, 30, 18};
  mask.ShadowBlurRect = RECT{1, 2, 30, 18};
  mask.Scale = 0.5f;
  for (int i = 0; i < 5; ++i) mask.Params[i] = 10 + i;
  mask.Slant = 0.25f;
  mask.Placement[0] = 7;
  mask.FlagByte = 1;

  std::unique_ptr<COVBitmap> clone(mask.Clone());
  auto* copy = dynamic_cast<CBlurredMask*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_DOUBLE_EQ(copy->Mapping.scaleX, 1.0);
  EXPECT_DOUBLE_EQ(copy->Mapping.scaleY, 1.0);
  EXPECT_DOUBLE_EQ(copy->Mapping.originX, 0.0);
  EXPECT_DOUBLE_EQ(copy->Mapping.originY, 0.0);
  EXPECT_EQ(copy->DeviceRect.left, 100);
  EXPECT_EQ(copy->BlurRect.right, 30);
  EXPECT_EQ(copy->ShadowBlurRect.bottom, 18);
  EXPECT_FLOAT_EQ(copy->Scale, 0.5f);
  EXPECT_EQ(copy->NeedsRebuild, 0);
  EXPECT_EQ(copy->BuildLevel, 1);
  EXPECT_EQ(copy->Params[3], 13);
  EXPECT_EQ(copy->Params[4], 0);
  EXPECT_FLOAT_EQ(copy->Slant, 0.25f);
  EXPECT_EQ(copy->Placement[0], 0u);
  EXPECT_EQ(copy->FlagByte, 0);
  EXPECT_EQ(std::memcmp(copy->GetBits(), mask.GetBits(), 40 * 20 * 4), 0);
}

TEST(BlurredMaskTest, ANewBitmapClipIsNeededOnlyWhenItReachesPastTheLastOne) {
  // A mask at ratio 1 over device (0, 0)-(1000, 300).
  CBlurredMask mask;
  ASSERT_TRUE(mask.Create(1000, 300, 0, nullptr));
  mask.SetDeviceRect(RECT{0, 0, 1000, 300});
  const RECT visible{100, 0, 500, 300};  // 400 wide
  struct Case {
    const char* what;
    RECT needed;
    bool clipAlways;
    RECT last;
    bool expected;
  };
  const Case cases[] = {
      // 1000 wide is more than twice 400: cut to the visible part, which
      // the last clip holds.
      {"1000 of 400 cut", {0, 0, 1000, 300}, false, {100, 0, 500, 300}, false},
      // 800 wide is not: it stays whole and reaches past the last clip.
      {"800 of 400 whole", {0, 0, 800, 300}, false, {100, 0, 500, 300}, true},
      {"equal", {100, 0, 500, 300}, false, {100, 0, 500, 300}, false},
      {"one pixel right", {100, 0, 501, 300}, false, {100, 0, 500, 300}, true},
      {"outside, clip always", {600, 0, 700, 300}, true, {0, 0, 10, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mask.BlurRect = c.last;
    EXPECT_EQ(mask.NeedsNewBitmapClip(visible, c.needed, c.clipAlways), c.expected);
  }
  // The last clip is the caller's to change.
  EXPECT_EQ(mask.BlurRect.right, 10);
}

TEST(BlurredMaskTest, CaptureFromKeepsTheGraphicsSizeAndPosition) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.AddRectLoop(2, 8, 8, 4);
  g.CalcBoundsFromVectors();
  RotGr rot;
  // No bitmap to copy; the size and position are kept all the same.
  EXPECT_FALSE(rot.CaptureFrom(g));
  EXPECT_FLOAT_EQ(rot.LayoutWidth, g.GetWidth());
  EXPECT_FLOAT_EQ(rot.LayoutHeight, g.GetHeight());
  EXPECT_FLOAT_EQ(rot.PositionX, g.Org.x);
  EXPECT_FALSE(rot.IsAllocated());
}

TEST(BlurredMaskTest, TheSectionTimerTracesItsCategoryLabelAndTime) {
  TraceCapture capture;
  { CSectionTimer timer("RenderNodesBlurred", "Parallel"); }
  EXPECT_NE(TraceCapture::Connection().find("[@Parallel] RenderNodesBlurred: Time "),
            std::string::npos)
      << TraceCapture::Connection();
}
