// Gradients rendered for vector output: surface sizes, the three
// renderers and their degenerate cases, the plain fills, and what reaches
// the driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include <set>
#include <string>

#include "bitmaps/blends/BlendTable.h"
#include "bitmaps/blends/BlendVisibility.h"
#include "bitmaps/blends/Blender.h"
#include "exchange/KestrovaEPSOut.h"
#include "graphics/Graphic.h"
#include "render/Dib.h"
#include "tests/graphics/MappingHost.h"
#include "tests/support/MemoryLayoutEditor.h"

namespace {

CColor6 Rgb(COLORREF c) { return CColor6(nullptr, nullptr, c); }

// A record of no graphic: its gradient points are device units. The
// renderers' rectangle is the surface at the origin.
struct Blend {
  Blend(LONG kind, int w, int h) {
    blender.Kind = kind;
    blender.Colors[0] = Rgb(0x0000FF);  // red
    blender.Colors[1] = Rgb(0xFF0000);  // blue
    blender.Rect = RECT{0, 0, w, h};
    EXPECT_TRUE(surface.Create(w, h, 32));
  }
  void Points(FPOINT a, FPOINT b, FPOINT c = FPOINT(0, 0)) {
    blender.ControlPoints[0][0] = a;
    blender.ControlPoints[0][1] = b;
    blender.ControlPoints[0][2] = c;
  }
  bool Untouched() const {
    for (int y = 0; y < surface.GetHeight(); ++y)
      for (int x = 0; x < surface.GetWidth(); ++x)
        if (surface.GetPixel(x, y) != 0) return false;
    return true;
  }
  CBlender blender;
  CDib surface;
};

}  // namespace

TEST(BlenderPSTest, SurfaceSizeFollowsTheHeightAtTheSetResolution) {
  struct Case {
    double widthIn, heightIn;
    int w, h;
  };
  // 0.2 as a 32-bit float is a little above 0.2, so 10 x 2 gives 499.
  const Case cases[] = {{10, 2, 499, 100}, {4, 4, 200, 200}, {8, 1, 400, 50}, {4, 0.5, 400, 50}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_TRUE(CBlender::PSSurfaceSize(static_cast<LONG>(c.widthIn * 72000),
                                        static_cast<LONG>(c.heightIn * 72000), 50, w, h));
    EXPECT_EQ(w, c.w) << c.widthIn << " x " << c.heightIn;
    EXPECT_EQ(h, c.h) << c.widthIn << " x " << c.heightIn;
  }
  int w = 1, h = 1;
  EXPECT_FALSE(CBlender::PSSurfaceSize(0, 72000, 50, w, h));
  EXPECT_FALSE(CBlender::PSSurfaceSize(72000, 0, 50, w, h));
  EXPECT_FALSE(CBlender::PSSurfaceSize(-5, 72000, 50, w, h));
}

TEST(BlenderPSTest, LinearBlendRunsAlongItsAxis) {
  Blend horizontal(BLEND_KIND_LINEAR, 100, 10);
  horizontal.Points(FPOINT(0, 5), FPOINT(99, 5));
  horizontal.blender.PSRenderLinearBlend(horizontal.surface, 1.0);
  for (int y : {0, 9}) {
    EXPECT_EQ(horizontal.surface.GetPixel(0, y), 0xFFFF0000u);
    EXPECT_EQ(horizontal.surface.GetPixel(99, y), 0xFF0000FFu);
  }
  const DWORD middle = horizontal.surface.GetPixel(50, 3);
  EXPECT_NEAR(static_cast<int>((middle >> 16) & 0xFF), 126, 2);
  EXPECT_NEAR(static_cast<int>(middle & 0xFF), 129, 2);

  // A vertical axis gives whole rows of one colour, running down.
  Blend vertical(BLEND_KIND_LINEAR, 20, 100);
  vertical.Points(FPOINT(5, 0), FPOINT(5, 99));
  vertical.blender.PSRenderLinearBlend(vertical.surface, 1.0);
  int lastRed = 256;
  for (int y = 0; y < 100; ++y) {
    const DWORD first = vertical.surface.GetPixel(0, y);
    for (int x = 1; x < 20; ++x) ASSERT_EQ(vertical.surface.GetPixel(x, y), first) << y;
    const int red = static_cast<int>((first >> 16) & 0xFF);
    EXPECT_LE(red, lastRed);
    lastRed = red;
  }
  EXPECT_EQ(vertical.surface.GetPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(vertical.surface.GetPixel(0, 99), 0xFF0000FFu);

  // An axis far longer than the surface needs no table of its length:
  // the surface shows the start of the blend.
  Blend longAxis(BLEND_KIND_LINEAR, 100, 10);
  longAxis.Points(FPOINT(0, 5), FPOINT(2.0e9f, 5));
  longAxis.blender.PSRenderLinearBlend(longAxis.surface, 1.0);
  EXPECT_EQ(longAxis.surface.GetPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(longAxis.surface.GetPixel(99, 9), 0xFFFF0000u);

  // Start and end on one surface point: nothing drawn.
  Blend none(BLEND_KIND_LINEAR, 10, 10);
  none.Points(FPOINT(3, 3), FPOINT(3.4f, 3.2f));
  none.blender.PSRenderLinearBlend(none.surface, 1.0);
  EXPECT_TRUE(none.Untouched());
}

TEST(BlenderPSTest, CircularBlendsRunAlongTheRadiusEllipticalOnesInTheSquaredDistance) {
  // A circle blends as the screen draws it: halfway to the rim is the
  // middle of the blend from red to blue, its hue stepped the short way
  // round through magenta; beyond the rim, blue.
  Blend circle(BLEND_KIND_CIRCULAR, 100, 100);
  circle.Points(FPOINT(50, 50), FPOINT(50, 90));
  circle.blender.PSRenderCircularBlend(circle.surface, 1.0);
  // The table steps in hue, saturation and value: its ends come back a
  // few steps off their colours.
  const auto near = [](DWORD a, DWORD b) {
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 12)
        return false;
    return true;
  };
  EXPECT_TRUE(near(circle.surface.GetPixel(50, 50), 0xFFFF0000u));
  const DWORD half = circle.surface.GetPixel(50, 70);
  EXPECT_EQ(half, circle.surface.GetPixel(30, 50));
  EXPECT_GT(half >> 16 & 0xFF, 200u);
  EXPECT_LT(half >> 8 & 0xFF, 20u);
  EXPECT_GT(half & 0xFF, 200u);
  EXPECT_TRUE(near(circle.surface.GetPixel(0, 0), 0xFF0000FFu));

  // An ellipse of axes 40 and 20: a quarter at half of either axis.
  Blend ellipse(BLEND_KIND_ELLIPTICAL, 100, 100);
  ellipse.Points(FPOINT(50, 50), FPOINT(90, 50), FPOINT(50, 70));
  ellipse.blender.PSRenderEllipticalBlend(ellipse.surface, 1.0);
  EXPECT_EQ(ellipse.surface.GetPixel(70, 50), 0xFFBF003Fu);
  EXPECT_EQ(ellipse.surface.GetPixel(50, 60), 0xFFBF003Fu);
  EXPECT_EQ(ellipse.surface.GetPixel(50, 80), 0xFF0000FEu);

  // The scale maps device units onto surface pixels.
  Blend scaled(BLEND_KIND_CIRCULAR, 100, 100);
  scaled.Points(FPOINT(500, 500), FPOINT(500, 900));
  scaled.blender.Rect = RECT{0, 0, 1000, 1000};
  scaled.blender.PSRenderCircularBlend(scaled.surface, 0.1);
  EXPECT_EQ(scaled.surface.GetPixel(50, 70), half);

  // Degenerate blends leave the surface as it was made.
  Blend dot(BLEND_KIND_CIRCULAR, 10, 10);
  dot.Points(FPOINT(4, 4), FPOINT(4, 4));
  dot.blender.PSRenderCircularBlend(dot.surface, 1.0);
  EXPECT_TRUE(dot.Untouched());
  Blend noAxis(BLEND_KIND_ELLIPTICAL, 10, 10);
  noAxis.Points(FPOINT(4, 4), FPOINT(4, 4), FPOINT(4, 8));
  noAxis.blender.PSRenderEllipticalBlend(noAxis.surface, 1.0);
  EXPECT_TRUE(noAxis.Untouched());
  Blend flat(BLEND_KIND_ELLIPTICAL, 10, 10);
  flat.Points(FPOINT(4, 4), FPOINT(8, 4), FPOINT(6, 4));
  flat.blender.PSRenderEllipticalBlend(flat.surface, 1.0);
  EXPECT_TRUE(flat.Untouched());
}

namespace {

// A writer whose text goes to a string.
class CaptureOut : public CKestrovaEPSOut {
 public:
  int Write(const char* text) override {
    written += text;
    return 1;
  }
  std::string written;
};

// The distinct six-digit pixels of the image data written.
std::set<std::string> ImagePixels(const std::string& text) {
  std::set<std::string> pixels;
  std::size_t start = text.find("image\r\n");
  const std::size_t end = text.find('>', start);
  if (start == std::string::npos || end == std::string::npos) return pixels;
  std::string digits;
  for (std::size_t i = start + 7; i < end; ++i)
    if (text[i] != '\r' && text[i] != '\n') digits += text[i];
  for (std::size_t i = 0; i + 6 <= digits.size(); i += 6) pixels.insert(digits.substr(i, 6));
  return pixels;
}

}  // namespace

TEST(BlenderPSTest, WhatReachesTheDriver) {
  CMemoryLayoutEditor layout;
  CGraphic* part = layout.parts.EmplaceGraphic<CGraphic>();
  part->Create(nullptr, nullptr, false);
  part->AddRectLoop(0, 1, 1, 0);
  CaptureOut out;
  out.SetOutputScale(0.001f);
  out.SetBounds(0, 0, 288000, 288000);
  CBlender& blend = *part->Blender;
  blend.SetOwner(part);
  blend.Colors[0] = Rgb(0x0000FF);
  blend.Colors[1] = Rgb(0xFF0000);

  // Without a driver nothing is drawn.
  blend.Kind = BLEND_KIND_LINEAR;
  EXPECT_EQ(blend.PSDrawBlendType(nullptr, 0, 0, 288000, 288000, 0), 0);
  part->SetOutputDriver(&out);

  // Hidden gradients fill the surface with the first colour.
  layout.parts.SetViewFlags(VIEW_HIDE_BLENDS, true);
  EXPECT_EQ(blend.PSDrawBlendType(nullptr, 0, 0, 288000, 288000, 0), 1);
  EXPECT_NE(out.written.find(" /Width 200\r\n /Height 200\r\n"), std::string::npos);
  EXPECT_EQ(ImagePixels(out.written), std::set<std::string>{"FF0000"});
  layout.parts.SetViewFlags(VIEW_HIDE_BLENDS, false);

  // No rasterizing, or a blend kind that is no gradient: a filled
  // rectangle of the first colour.
  out.written.clear();
  EXPECT_EQ(blend.PSDrawBlendType(nullptr, 0, 0, 72000, 36000, PSBLEND_NO_RASTER), 1);
  EXPECT_EQ(out.written,
            "0 288 moveto\r\n72 288 lineto\r\n72 252 lineto\r\n0 252 lineto\r\n0 288 lineto\r\n"
            "closepath\r\n1 0 0 setrgbcolor\r\nfill\r\n");

  // An empty rectangle is refused before any division.
  out.written.clear();
  EXPECT_EQ(blend.PSDrawBlendType(nullptr, 10, 10, 10, 5000, 0), 0);
  EXPECT_EQ(blend.PSDrawBlendType(nullptr, 10, 10, 5000, 10, 0), 0);
  EXPECT_EQ(out.written, "");

  // A surface beyond what can be made is an export error with its reason.
  try {
    blend.PSDrawBlendType(nullptr, 0, 0, 2000000000, 72000000, 0);
    ADD_FAILURE() << "no error";
  } catch (const CPSOutError& e) {
    EXPECT_NE(std::string(e.what()).find("PDFRasterizedDPI"), std::string::npos) << e.what();
  }
  EXPECT_EQ(out.written, "");
  part->ClearOutputDriver();
}

TEST(BlenderPSTest, OneSurfaceServesBlendAfterBlend) {
  // A surface of the same size keeps its pixels (cleared unless asked
  // not to); another size gets new pixels, all 0.
  CDib dib;
  ASSERT_TRUE(dib.Create(3, 2, 32));
  const DWORD* pixels = dib.GetRow(0);
  dib.GetRow(0)[0] = dib.GetRow(1)[2] = 0xFF123456u;
  ASSERT_TRUE(dib.Create(3, 2, 32, false));
  EXPECT_EQ(dib.GetRow(0), pixels);
  EXPECT_EQ(dib.GetPixel(0, 0), 0xFF123456u);
  ASSERT_TRUE(dib.Create(3, 2, 32));
  EXPECT_EQ(dib.GetPixel(0, 0), 0u);
  EXPECT_EQ(dib.GetPixel(2, 1), 0u);
  dib.GetRow(1)[1] = 0xFF123456u;
  ASSERT_TRUE(dib.Create(5, 4, 32, false));
  EXPECT_EQ(dib.GetWidth(), 5);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dib.GetPixel(x, y), 0u) << x << ", " << y;
  EXPECT_FALSE(dib.Create(5, 4, 24));
  EXPECT_FALSE(dib.IsAllocated());

  // The export keeps its surface from one gradient to the next without
  // clearing it: a blend drawn over what another left gives the same
  // image as on new pixels, and a degenerate blend still gets a cleared
  // surface.
  // Four inches of layout on 288000 device units, so that the gradient
  // points reach the surface.
  MappingHost host(0, 0, 4, 4, 288000, 288000);
  CGraphic part;
  part.Create(nullptr, nullptr, false);
  part.Editor = &host;
  part.AddRectLoop(0, 4, 4, 0);
  CaptureOut out;
  out.SetOutputScale(0.001f);
  out.SetBounds(0, 0, 288000, 288000);
  CBlender& blend = *part.Blender;
  blend.SetOwner(&part);
  part.SetOutputDriver(&out);
  blend.Colors[0] = Rgb(0x0000FF);
  blend.Colors[1] = Rgb(0xFF0000);
  const auto draw = [&](LONG kind, FPOINT a, FPOINT b, LONG right) {
    blend.Kind = kind;
    blend.ControlPoints[0][0] = a;
    blend.ControlPoints[0][1] = b;
    out.written.clear();
    EXPECT_EQ(blend.PSDrawBlendType(nullptr, 0, 0, right, 288000, 0), 1);
    return out.written;
  };
  const FPOINT centre(2, 2);
  const FPOINT rim(4, 2);
  const FPOINT start(0, 0.7f);
  const FPOINT end(4, 2.8f);
  draw(BLEND_KIND_CIRCULAR, centre, rim, 144000);  // 100 x 200
  const std::string fresh = draw(BLEND_KIND_LINEAR, start, end, 288000);
  const std::string circle = draw(BLEND_KIND_CIRCULAR, centre, rim, 288000);
  EXPECT_GT(ImagePixels(circle).size(), 50u);
  EXPECT_EQ(draw(BLEND_KIND_LINEAR, start, end, 288000), fresh);
  draw(BLEND_KIND_CIRCULAR, centre, rim, 288000);
  const std::string dot = draw(BLEND_KIND_CIRCULAR, centre, centre, 288000);
  EXPECT_NE(dot.find(" /Width 200\r\n /Height 200\r\n"), std::string::npos);
  EXPECT_EQ(ImagePixels(dot), std::set<std::string>{"000000"});
  part.ClearOutputDriver();
}

TEST(BlenderPSTest, ColourTableRunsFromTheFirstToTheSecondColour) {
  // The linear blend of vector output steps red, green and blue evenly.
  const std::vector<DWORD> table = BlendColorRange(0x000000, 0x20140A, 0, 2, 3);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0], 0x000000u);
  EXPECT_EQ(table[1], 0x100A05u);
  EXPECT_EQ(table[2], 0x20140Au);
  EXPECT_EQ(BlendColorRange(0, 0x20140A, 0, 0, 1), std::vector<DWORD>{0});
  EXPECT_TRUE(BlendColorRange(0, 0x20140A, 0, -1, 0).empty());
}
