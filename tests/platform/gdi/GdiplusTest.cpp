// Anti-aliased shapes on device contexts.
#include <gtest/gtest.h>

#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusSolidBrush.h"
#include "tests/platform/gdi/GdiTestSurface.h"

namespace {

using namespace Gdiplus;

TEST(Gdiplus, SmoothFillsBlendTheirEdgesAndAlpha) {
  GdiTestSurface s(40, 40);
  Graphics g(s.dc());
  g.SetSmoothingMode(SmoothingModeHighQuality);
  SolidBrush black(Color(255, 0, 0, 0));
  ASSERT_EQ(g.FillEllipse(&black, 5, 5, 30, 30), Ok);
  EXPECT_EQ(s.Rgb(20, 20), 0u);
  EXPECT_EQ(s.Rgb(1, 1), 0x00FFFFFFu);
  int partial = 0;
  for (int x = 0; x < 40; ++x) {
    const std::uint32_t v = s.Rgb(x, 9);
    partial += v != 0 && v != 0x00FFFFFF;
  }
  EXPECT_GT(partial, 0);                 // anti-aliased edge
  EXPECT_EQ(s.At(20, 20) >> 24, 0xFFu);  // drawn pixels are opaque
  SolidBrush half(Color(128, 255, 255, 255));
  g.FillRectangle(&half, 0, 0, 40, 40);
  const std::uint32_t mid = s.Rgb(20, 20) & 0xFF;
  EXPECT_GE(mid, 0x7Fu);
  EXPECT_LE(mid, 0x81u);
}

TEST(Gdiplus, PathsFollowRowOrderAndClip) {
  GdiTestSurface s(20, 20, /*topDown=*/false);
  HRGN clip = CreateRectRgn(0, 0, 10, 20);
  SelectClipRgn(s.dc(), clip);
  DeleteObject(clip);
  Graphics g(s.dc());
  Pen pen(Color(255, 255, 0, 0), 3.0f);
  pen.SetLineJoin(LineJoinRound);
  pen.SetMiterLimit(3.0f);
  GraphicsPath path;
  const PointF pts[] = {{2, 3}, {17, 3}};
  path.AddLines(pts, 2);
  ASSERT_EQ(g.DrawPath(&pen, &path), Ok);
  EXPECT_EQ(s.Rgb(5, 3), 0x00FF0000u);  // device row 3, whatever the memory order
  EXPECT_EQ(s.Rgb(5, 16), 0x00FFFFFFu);
  EXPECT_EQ(s.Rgb(15, 3), 0x00FFFFFFu);  // outside the clip region
  EXPECT_EQ(g.DrawPath(&pen, nullptr), InvalidParameter);
}

}  // namespace
