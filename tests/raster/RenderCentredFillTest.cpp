// Fills outside a graphic's own drawing: the hue wheel painted centred over
// a surface (the colour ramp's picture), and a graphic's fill painted by an
// engine its caller has set up.
#include <gtest/gtest.h>

#include "bitmaps/Color6.h"
#include "graphics/Graphic.h"
#include "raster/AGGEngine2.h"
#include "raster/RenderCentredFill.h"
#include "raster/fills/PixGenHueWheel.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/ViewFlags.h"
#include "services/settings/GlobalSettings.h"
#include "tests/graphics/MappingHost.h"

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

class ShownHost : public MappingHost {
 public:
  ShownHost() : MappingHost(0, 0, 20, 10, 200, 100) {}
  WORD GetViewFlags() const override { return kViewShowColors | kViewShowStrokes; }
};

}  // namespace

TEST(RenderCentredFillTest, DrawFillPaintsTheGraphicsFillWithTheCallersEngine) {
  const GlobalSettingsRecord saved = Globals;
  Globals.PreCalcMode = 0;
  Globals.OptimizedRendering = 0;
  ShownHost host;
  CDIBRenderSurface display;
  ASSERT_TRUE(display.Create(200, 100, 0, "display"));
  display.FillPixels(0xFFFFFFFFu);
  CAGGEngine2 engine;
  const float world[4] = {0, 10, 20, 0};
  const int device[4] = {0, 0, 200, 100};
  engine.PushClip(world, device, device, 0);
  engine.target = &display;
  CGraphic g;
  g.Create(nullptr, &host, false);
  g.Editor = &host;
  g.Stroke.Init();
  for (STROKE& s : g.Strokes) s.Init();
  g.AddRectLoop(2, 8, 8, 4);  // device columns 20 to 80, rows 20 to 60
  g.CalcBoundsFromVectors();
  g.FillColor.InitFromCOLORREF(RGB(0, 0, 200));
  engine.PrepareGraphicForDraw(&g, 0);
  engine.DrawFill(&g, false, RECT{0, 0, 200, 100});
  EXPECT_TRUE(Near(At(display, 50, 40), RGB(0, 0, 200), 3));
  EXPECT_EQ(At(display, 100, 40), RGB(255, 255, 255));
  // Without a target nothing is drawn and nothing fails.
  engine.target = nullptr;
  engine.DrawFill(&g, false, RECT{0, 0, 200, 100});
  engine.PopClip();
  Globals = saved;
}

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
