// Drawing whole graphics under the high-quality engine onto a white target:
// strokes of each width, join, cap and dash form, a stroke behind its fill,
// a stroke wider than the cache's margin, and hairline outlines.
#include <gtest/gtest.h>

#include <string>

#include "bitmaps/blends/Blender.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/records/StrokeRecord.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "raster/pixelcache/AGGPBContext.h"
#include "raster/pixelcache/PixelCacheDraw.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/raster/pixelcache/PixelCacheScene.h"
#include "tests/support/ScopedGlobal.h"

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 220);
constexpr COLORREF kRed = RGB(220, 0, 0);

// The target's colour at a device pixel, 0x00RRGGBB.
DWORD At(PixelCacheScene& scene, int x, int y) {
  return *scene.target.GetPixelPtr(x, y) & 0xFFFFFF;
}
// Stroke ink: the blue stroke (or black outline) has lost the white's red.
bool Ink(DWORD c) { return ((c >> 16) & 0xFF) < 128; }

struct DrawScene : PixelCacheScene {
  DrawScene() { target.FillBytes(255); }
  int Draw(CGraphic& g, DWORD flags = 0) {
    AGGPBRegenGraphic(g, 0, &state);
    return AGGPBDrawGraphic(state, g, flags);
  }
};

// An open "L" from device (100, 100) right to (250, 100), down to
// (250, 250), stroked in blue `width` layout units (100 pixels each).
CGraphic& AddL(DrawScene& scene, float width) {
  VECLIST v("VEC");
  AddLoop(v, FPOINT(1, 2), {Line(2.5f, 2), Line(2.5f, 0.5f)});
  CGraphic& g = scene.Add(v);
  g.FillColor = CColor6();
  g.Stroke.Width = width;
  g.Stroke.Color = CColor6("", "", kBlue);
  return g;
}

// A square from device (100, 100) to (200, 200).
CGraphic& AddBox(DrawScene& scene) {
  VECLIST v("VEC");
  AddSquare(v, 1, 1, 1);
  return scene.Add(v);
}

}  // namespace

// 0.1 units is 10 pixels about the path. Probes: just outside the corner's
// outer point (filled only by a miter, partly by a round join), left of
// the start point on the centre line (beyond a butt cap) and off its
// corner (only a square cap reaches it).
TEST(PixelCacheDraw, StrokeJoinsAndCaps) {
  struct Case {
    LONG join, cap;
    bool corner, beyondEnd, endCorner;
  };
  for (const Case& c : {Case{STROKE_JOIN_MITER, STROKE_CAP_FLAT, true, false, false},
                        Case{STROKE_JOIN_BEVEL, STROKE_CAP_SQUARE, false, true, true},
                        Case{STROKE_JOIN_ROUND, STROKE_CAP_ROUND, true, true, false}}) {
    DrawScene scene;
    CGraphic& g = AddL(scene, 0.1f);
    g.Stroke.Join = c.join;
    g.Stroke.EndCap = c.cap;
    ASSERT_EQ(scene.Draw(g), 1);
    const std::string label = std::to_string(c.join) + "/" + std::to_string(c.cap);
    EXPECT_TRUE(Ink(At(scene, 175, 100))) << label << ": the stroke along the path";
    EXPECT_EQ(Ink(At(scene, 175, 93)), false) << label << ": 10 pixels wide";
    EXPECT_EQ(Ink(At(scene, 253, 97)), c.corner) << label;
    EXPECT_EQ(Ink(At(scene, 97, 100)), c.beyondEnd) << label;
    EXPECT_EQ(Ink(At(scene, 96, 95)), c.endCorner) << label;
  }
}

// Width 0.003 units (0.3 pixels) is drawn 0.7 pixels wide, not left out.
TEST(PixelCacheDraw, ThinStrokesAreDrawnAtLeastSevenTenthsOfAPixelWide) {
  DrawScene scene;
  CGraphic& g = AddL(scene, 0.003f);
  ASSERT_EQ(scene.Draw(g), 1);
  int inked = 0;
  for (int y = 95; y < 106; ++y) inked += At(scene, 175, y) != 0xFFFFFF;
  EXPECT_GE(inked, 1);
  EXPECT_LE(inked, 2);
}

// A graphic without fill and stroke shows as a black hairline; pen style 2
// strokes dashed 4 on and 4 off.
TEST(PixelCacheDraw, HairlinesAndDashes) {
  {
    DrawScene scene;
    CGraphic& box = AddBox(scene);
    box.FillColor = CColor6();
    ASSERT_EQ(scene.Draw(box), 1);
    int dark = 0;
    for (int x = 95; x < 106; ++x) dark += At(scene, x, 150) != 0xFFFFFF;
    EXPECT_GE(dark, 1) << "the left edge shows";
    EXPECT_LE(dark, 2) << "as a hairline";
    EXPECT_EQ(At(scene, 150, 150), 0xFFFFFFu) << "not filled";
  }
  {
    DrawScene scene;
    CGraphic& box = AddBox(scene);
    box.FillColor = CColor6();
    box.Stroke.Width = 0.05f;
    box.Stroke.Color = CColor6("", "", kBlue);
    box.Stroke.Style = 2;
    ASSERT_EQ(scene.Draw(box), 1);
    int runs = 0;
    bool inked = false;
    for (int x = 110; x < 190; ++x) {
      const bool now = At(scene, x, 100) != 0xFFFFFF;
      runs += now && !inked;
      inked = now;
    }
    EXPECT_GE(runs, 8) << "dashes along the top edge";
  }
}

// Behind the fill the stroke's inner half is covered; over it, it shows.
// A stroke 40 pixels wide, more than the cache's margin, is drawn whole.
TEST(PixelCacheDraw, StrokeBehindAndOverTheFill) {
  for (const bool behind : {false, true}) {
    DrawScene scene;
    CGraphic& box = AddBox(scene);
    box.SetFillColor(CColor6("", "", kRed), 0);
    box.Stroke.Width = 0.1f;
    box.Stroke.Color = CColor6("", "", kBlue);
    box.Flags3 = behind ? (box.Flags3 | PF3_STROKEFIRST) : (box.Flags3 & ~PF3_STROKEFIRST);
    ASSERT_EQ(scene.Draw(box), 1);
    EXPECT_EQ(At(scene, 150, 150), 0xDC0000u);
    EXPECT_EQ(At(scene, 103, 150), behind ? 0xDC0000u : 0x0000DCu) << behind;
    EXPECT_EQ(At(scene, 97, 150), 0x0000DCu) << behind;
  }
  DrawScene scene;
  CGraphic& box = AddBox(scene);
  box.SetFillColor(CColor6("", "", kRed), 0);
  box.Stroke.Width = 0.4f;
  box.Flags3 &= ~PF3_STROKEFIRST;
  box.Stroke.Color = CColor6("", "", kBlue);
  ASSERT_EQ(scene.Draw(box), 1);
  EXPECT_EQ(At(scene, 82, 150), 0x0000DCu);
  EXPECT_EQ(At(scene, 150, 82), 0x0000DCu);
}

// A pending Escape stops the draw before anything reaches the target; the
// cache made for the graphic is kept and composited at the next draw.
TEST(PixelCacheDraw, EscapeStopsTheDrawAndKeepsTheCache) {
  DrawScene scene;
  CGraphic& box = AddBox(scene);
  box.SetFillColor(CColor6("", "", kRed), 0);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  ScopedGlobalOf<int> interruptible(Globals.InterruptableDisplay, 1);
  PostMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(scene.Draw(box), 0);
  EXPECT_EQ(At(scene, 150, 150), 0xFFFFFFu);
  ASSERT_TRUE(box.PixelCache && box.PixelCache->pixbuf);
  EXPECT_EQ(box.PixelCache->pixbuf->valid, 1);
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  const int renders = scene.state.renders;
  EXPECT_EQ(AGGPBDrawGraphic(scene.state, box, 0), 1);
  EXPECT_EQ(scene.state.renders, renders) << "the kept cache is composited, not painted again";
  EXPECT_EQ(At(scene, 150, 150), 0xDC0000u);
}

// The hide switches: a half-transparent fill shows opaque with
// PF6_HIDE_TRANS; a linear gradient shows as the flat fill colour with
// PF6_HIDE_BLEND; a feathered edge is sharp with PF6_HIDE_FEATHER.
TEST(PixelCacheDraw, HideSwitchesShowTheFillPlain) {
  struct Case {
    const char* name;
    DWORD hide;
    void (*set)(CBlender&);
    POINT probe;
    DWORD shown, hidden;
  };
  const Case cases[] = {
      {"transparency", PF6_HIDE_TRANS,
       [](CBlender& b) {
         b.Type = 1;
         b.Transparency = 0.5f;
       },
       POINT{150, 150}, 0xED7F7F, 0xDC0000},
      {"gradient", PF6_HIDE_BLEND,
       [](CBlender& b) {
         b.Kind = 1;
         b.Colors[0] = CColor6("", "", RGB(0, 0, 220));
         b.Colors[1] = CColor6("", "", RGB(0, 0, 220));
         b.ControlPoints[0][0] = FPOINT(1, 1.5f);
         b.ControlPoints[0][1] = FPOINT(2, 1.5f);
       },
       POINT{150, 150}, 0x0000DC, 0xDC0000},
  };
  for (const Case& c : cases) {
    for (const bool hidden : {false, true}) {
      DrawScene scene;
      CGraphic& box = AddBox(scene);
      box.SetFillColor(CColor6("", "", kRed), 0);
      if (!box.Blender) box.Blender = new CBlender;
      box.Blender->SetOwner(&box);
      c.set(*box.Blender);
      if (hidden) box.Flags6 |= c.hide;
      ASSERT_EQ(scene.Draw(box), 1) << c.name;
      const DWORD got = At(scene, c.probe.x, c.probe.y);
      const DWORD want = hidden ? c.hidden : c.shown;
      for (int shift = 0; shift < 24; shift += 8)
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                    static_cast<int>((want >> shift) & 0xFF), 2)
            << c.name << (hidden ? " hidden " : " shown ") << std::hex << got;
    }
  }
  // A feather fades the edge; hidden, the edge is sharp.
  for (const bool hidden : {false, true}) {
    DrawScene scene;
    CGraphic& box = AddBox(scene);
    box.SetFillColor(CColor6("", "", kRed), 0);
    if (!box.Blender) box.Blender = new CBlender;
    box.Blender->SetOwner(&box);
    box.Blender->Feather = 0.2f;
    if (hidden) box.Flags6 |= PF6_HIDE_FEATHER;
    ASSERT_EQ(scene.Draw(box), 1);
    const DWORD inside = At(scene, 103, 150);
    if (hidden)
      EXPECT_EQ(inside, 0xDC0000u) << std::hex << inside;
    else
      EXPECT_NE(inside, 0xDC0000u) << "3 pixels in, the feather lightens the fill";
    EXPECT_EQ(At(scene, 150, 150), 0xDC0000u) << hidden;
  }
}

// Print and export build their clips in a pair of scratch surfaces of their
// own, so that the screen's pair keeps the clip it holds.
TEST(PixelCacheDraw, OutputBuildsItsClipsInItsOwnScratchPair) {
  PixelCacheScene scene;
  AGGPBContext& context = TheAGGPBContext();
  CDIBRenderSurface* screen = context.Accumulated(scene.state);
  CDIBRenderSurface* screenWork = context.Work(scene.state);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screenWork, nullptr);
  screen->FillBytes(7);
  {
    ScopedGlobalOf<bool> printing(g_bPrinting, true);
    CDIBRenderSurface* output = context.Accumulated(scene.state);
    CDIBRenderSurface* outputWork = context.Work(scene.state);
    ASSERT_NE(output, nullptr);
    ASSERT_NE(outputWork, nullptr);
    EXPECT_NE(output, screen);
    EXPECT_NE(outputWork, screenWork);
    EXPECT_STREQ(output->GetName(), "P clipping scratch 1");
    EXPECT_STREQ(outputWork->GetName(), "P clipping scratch 2");
    output->FillBytes(255);
  }
  EXPECT_EQ(context.Accumulated(scene.state), screen);
  EXPECT_EQ(*screen->GetPixelPtr(3, 3), 0x07070707u) << "the screen's clip is kept";
}
