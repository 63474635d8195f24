// A fill outside a graphic's own drawing: the hue wheel painted centred over
// a surface (the colour ramp's picture).
#include <gtest/gtest.h>

#include "bitmaps/Color6.h"
#include "raster/RenderCentredFill.h"
#include "raster/fills/PixGenHueWheel.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"

namespace {

COLORREF HueColour(float hue) {
  CColor6 c;
  c.SetHSV(hue, 90, 90);
  return c.ToCOLORREF();
}

COLORREF At(CDIBRenderSurface& s, int x, int y) {
  const DWORD p = *s.GetPixelPtr(x, y);
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

}  // namespace

TEST(RenderCentredFillTest, TheHueWheelIsCentredOnTheSurfacesMiddlePixel) {
  for (const DWORD flags : {DWORD{0}, DWORD{RS_TOPDOWN}}) {
    SCOPED_TRACE(flags);
    CDIBRenderSurface surface;
    ASSERT_TRUE(surface.Create(101, 61, flags, "ramp"));
    surface.FillPixels(0xFF000000u);
    PixGenHueWheel wheel;
    RenderCentredFill(wheel, surface);
    EXPECT_EQ(wheel.m_cx, 50);
    EXPECT_EQ(wheel.m_cy, 30);
    // Right of the centre hue 0 (taken as 1), straight below 90 degrees.
    EXPECT_TRUE(Near(At(surface, 95, 30), HueColour(1), 2));
    EXPECT_TRUE(Near(At(surface, 50, 58), HueColour(90), 2));
    // Every pixel painted, the corners included.
    EXPECT_NE(At(surface, 0, 0), RGB(0, 0, 0));
    EXPECT_NE(At(surface, 100, 60), RGB(0, 0, 0));
  }
  CDIBRenderSurface empty;
  PixGenHueWheel wheel;
  RenderCentredFill(wheel, empty);  // nothing to paint, nothing touched
  EXPECT_EQ(wheel.m_cx, 0);
}
