// Soft-shadow graphics of the raster engine: drawing a soft-shadow source
// makes its "Soft Shadow" graphic and draws it under the source, moved by
// the shadow's shift, in the shadow colour at its opacity; the shadow is
// re-placed while the source keeps its size (within 0.001) and slants and
// rebuilt otherwise; a fast draw makes none; a source that loses its soft
// shadow loses the graphic. The shadow's blurred bitmap is kept while
// nothing changes and made again when marked, slanted or regenerated after
// a move (not while a move is under way); a feathered fill fades at its
// edge through the feather bitmap.
#include <gtest/gtest.h>

#include <cmath>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/blends/Blender.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "raster/AGGEngine2.h"
#include "raster/blur/BlurredMask.h"
#include "raster/blur/SoftShadowBitmaps.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "tests/graphics/MappingHost.h"
#include "tools/Mover.h"

namespace {

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class FlagHost : public MappingHost {
 public:
  FlagHost() : MappingHost(0, 0, 20, 10, 200, 100) {}
  WORD GetViewFlags() const override { return kViewShowColors | kViewShowStrokes; }
};

class SoftShadowGraphicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Globals;
    Globals.PreCalcMode = 0;
    Globals.OptimizedRendering = 0;
    ASSERT_TRUE(display.Create(200, 100, 0, "display"));
    display.FillPixels(0xFFFFFFFFu);
    const float world[4] = {0, 10, 20, 0};
    const int device[4] = {0, 0, 200, 100};
    const int clip[4] = {0, 0, 200, 100};
    engine.PushClip(world, device, clip, 0);
    engine.target = &display;
    g.Create(nullptr, &host, false);
    g.Editor = &host;
    g.Stroke.Init();
    for (STROKE& s : g.Strokes) s.Init();
    // Device columns 20 to 80, rows 20 to 60.
    g.AddRectLoop(2, 8, 8, 4);
    g.CalcBoundsFromVectors();
    g.FillColor.InitFromCOLORREF(kRed);
    g.Flags3 |= PF3_SOFTSHADOW_SOURCE;
    SOFTSHADOW& s = g.SoftShadow;
    s.Options = 1;
    s.HorzShift = 1;  // one unit right, one down: 10 pixels each way
    s.VertShift = -1;
    s.Opacity = 0.5f;
    s.Color.InitFromCOLORREF(RGB(0, 0, 0));
  }
  void TearDown() override { Globals = saved_; }

  COLORREF At(int x, int y) {
    const DWORD p = *display.GetPixelPtr(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Deletes the shadow graphic; the graphic stays a soft-shadow source.
  void DropShadow() {
    g.RemoveSoftShadow();
    g.Flags3 |= PF3_SOFTSHADOW_SOURCE;
  }
  int ShadowLoops() {
    CGraphic* shadow = g.SoftShadow.Shadow;
    return shadow && shadow->Vecs ? shadow->Vecs->CountLoops() : -1;
  }

  GlobalSettingsRecord saved_;
  FlagHost host;
  CDIBRenderSurface display;
  CAGGEngine2 engine;
  CGraphic g;
};

}  // namespace

TEST_F(SoftShadowGraphicTest, TheShadowIsMadeAndDrawnUnderItsSourceAtItsShift) {
  ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
  CGraphic* shadow = g.SoftShadow.Shadow;
  ASSERT_NE(shadow, nullptr);
  EXPECT_STREQ(shadow->Name, "Soft Shadow");
  EXPECT_EQ(g.SoftShadow.Source, &g);
  EXPECT_TRUE(shadow->Flags4 & PF4_SOFTSHADOW_ALPHA);
  EXPECT_FALSE(shadow->Flags3 & PF3_SOFTSHADOW_SOURCE) << "the shadow has no shadow of its own";
  EXPECT_FALSE(shadow->IsStroked(true));

  // The source on top, the shadow half black over the page beside and
  // below it, the page beyond.
  EXPECT_NEAR(static_cast<int>(At(50, 40) & 0xFF), GetRValue(kRed), 1) << "the source";
  for (const POINT& p : {POINT{85, 45}, POINT{50, 65}, POINT{85, 65}}) {
    const int grey = GetRValue(At(p.x, p.y));
    EXPECT_NEAR(grey, 128, 2) << p.x << "," << p.y;
    EXPECT_EQ(At(p.x, p.y), RGB(grey, grey, grey));
  }
  EXPECT_EQ(At(95, 75), kWhite);
  EXPECT_EQ(At(25, 65), kWhite) << "left of the shifted shadow";

  // A fast draw neither draws nor makes a shadow.
  DropShadow();
  display.FillPixels(0xFFFFFFFFu);
  ASSERT_EQ(engine.DrawGraphic(&g, DE_FASTDRAW), 1);
  EXPECT_EQ(g.SoftShadow.Shadow, nullptr);
  EXPECT_EQ(At(85, 65), kWhite);
}

TEST_F(SoftShadowGraphicTest, TheShadowEdgeFadesOverTheBlurRadiusAndSoftnessZeroIsSharp) {
  // The shadow covers columns 30 to 90 and rows 30 to 70, 40 rows high: a
  // softness of 0.75 gives a blur width of 10 pixels and the mask a radius
  // of 5.
  g.SoftShadow.Softness = 0.75f;
  ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
  auto grey = [&](int x, int y) { return static_cast<int>(GetRValue(At(x, y))); };
  // More than the radius inside the shadow's edges: the full shadow.
  EXPECT_NEAR(grey(84, 45), 128, 2);
  EXPECT_NEAR(grey(60, 64), 128, 2);
  // Across the right edge at row 50 the grey rises from the shadow to the
  // page over the radius either side of the edge, and is white beyond.
  for (int x = 80; x < 100; ++x) EXPECT_LE(grey(x, 50), grey(x + 1, 50)) << x;
  EXPECT_LT(grey(84, 50), 135);
  for (int x : {89, 90}) {
    EXPECT_GT(grey(x, 50), 170) << x;
    EXPECT_LT(grey(x, 50), 215) << x;
  }
  EXPECT_GT(grey(93, 50), 235);
  EXPECT_EQ(At(95, 50), kWhite);
  // The fade reaches past the shape's own cells, below it too.
  EXPECT_LT(grey(60, 72), 245);
  EXPECT_GT(grey(60, 72), grey(60, 68));

  // Softness 0: no blur, the edge is sharp.
  DropShadow();
  g.SoftShadow.Softness = 0;
  display.FillPixels(0xFFFFFFFFu);
  ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
  EXPECT_NEAR(grey(89, 50), 128, 2);
  EXPECT_EQ(At(90, 50), kWhite);
}

TEST_F(SoftShadowGraphicTest, ASourceThatKeepsItsSizeReusesItsShadowAndOtherwiseRebuildsIt) {
  struct Case {
    const char* what;
    float xScale;  // the source's width is 6 units times this
    float slant;
    bool rebuilt;
  };
  const Case cases[] = {
      {"resized by 0.0005", 1 + 0.0005f / 6, 0, false},
      {"resized by 0.002", 1 + 0.002f / 6, 0, true},
      {"slanted", 1, 0.2f, true},
  };
  for (const Case& c : cases) {
    DropShadow();
    g.xScale = 1;
    g.Italic = 0;
    engine.UpdateSoftShadowGraphic(&g, true);
    ASSERT_EQ(ShadowLoops(), 1) << c.what;
    CGraphic* shadow = g.SoftShadow.Shadow;
    // A second loop in the source shows whether the shadow took its
    // vectors again. The new vectors mark the shadow for rebuilding; the
    // mark is taken away, so that the size and the slant decide.
    g.AddRectLoop(3, 7, 4, 6);
    g.Flags4 &= ~PF4_REGENSOFTSHADOW;
    g.xScale = c.xScale;
    g.Italic = c.slant;
    engine.UpdateSoftShadowGraphic(&g, true);
    EXPECT_EQ(g.SoftShadow.Shadow, shadow) << c.what;
    EXPECT_EQ(ShadowLoops(), c.rebuilt ? 2 : 1) << c.what;
    EXPECT_FLOAT_EQ(shadow->xScale, c.xScale) << c.what << ": the placement follows either way";
    g.DeleteVecs();
    g.Vecs = new VECLIST("VEC");
    g.AddRectLoop(2, 8, 8, 4);
  }
  // PF4_REGENSOFTSHADOW rebuilds an unchanged source and is cleared.
  g.xScale = 1;
  g.Italic = 0;
  engine.UpdateSoftShadowGraphic(&g, true);
  g.AddRectLoop(3, 7, 4, 6);
  g.Flags4 |= PF4_REGENSOFTSHADOW;
  engine.UpdateSoftShadowGraphic(&g, true);
  EXPECT_EQ(ShadowLoops(), 2);
  EXPECT_FALSE(g.Flags4 & PF4_REGENSOFTSHADOW);
}

TEST_F(SoftShadowGraphicTest, LosingTheSoftShadowDeletesTheShadowGraphic) {
  engine.UpdateSoftShadowGraphic(&g, true);
  ASSERT_NE(g.SoftShadow.Shadow, nullptr);
  // Hidden for now: the shadow stays.
  g.Flags4 |= PF4_TEMPHIDE_SOFTSHADOW;
  g.Flags3 &= ~PF3_SOFTSHADOW_SOURCE;
  engine.UpdateSoftShadowGraphic(&g, true);
  ASSERT_NE(g.SoftShadow.Shadow, nullptr);
  g.Flags4 &= ~PF4_TEMPHIDE_SOFTSHADOW;
  engine.UpdateSoftShadowGraphic(&g, true);
  EXPECT_EQ(g.SoftShadow.Shadow, nullptr);
  EXPECT_EQ(g.SoftShadow.Source, nullptr);
}

TEST(SoftShadowPlacement, TheShadowFollowsTheTurnedShiftAndItsSlantSide) {
  struct Case {
    const char* what;
    float rotation;
    DWORD options;
    float slantAngle;
    FPOINT offset;  // the shadow's corner from the source's
    bool rightCorner;
  };
  const float quarter = static_cast<float>(M_PI / 2);
  const Case cases[] = {
      {"plain", 0, 0x1, 0, FPOINT(2, -1), false},
      {"turned a quarter", quarter, 0x1, 0, FPOINT(1, 2), false},
      {"slanted left", 0, 0x5, -0.3f, FPOINT(2, -1), true},
  };
  for (const Case& c : cases) {
    CGraphic source;
    source.Create(nullptr, nullptr, false);
    source.AddRectLoop(0, 3, 4, 0);
    source.CalcBoundsFromVectors();
    source.Rotation = c.rotation;
    source.SoftShadow.Options = c.options;
    source.SoftShadow.HorzShift = 2;
    source.SoftShadow.VertShift = -1;
    source.SoftShadow.SlantAngle = c.slantAngle;
    source.SoftShadow.Shadow = new CGraphic(source, 0);
    CGraphic& shadow = *source.SoftShadow.Shadow;
    shadow.Org = FPOINT(50, 50);
    source.SoftShadow.PlaceShadowGraphic(source, true);
    const FPOINT from = c.rightCorner ? source.GetBottomRight() : source.GetBottomLeft();
    const FPOINT to = c.rightCorner ? shadow.GetBottomRight() : shadow.GetBottomLeft();
    EXPECT_NEAR(to.x - from.x, c.offset.x, 1e-4) << c.what;
    EXPECT_NEAR(to.y - from.y, c.offset.y, 1e-4) << c.what;
    if (c.options & 0x4) {
      EXPECT_NE(shadow.Italic, source.Italic) << c.what;
    }
  }
}

TEST_F(SoftShadowGraphicTest, TheShadowBitmapIsKeptUntilSomethingAsksForANewOne) {
  ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
  CGraphic* shadow = g.SoftShadow.Shadow;
  ASSERT_NE(shadow, nullptr);
  ASSERT_TRUE(shadow->ShadowMask && shadow->ShadowMask->GetBits());
  CBlurredMask& mask = *shadow->ShadowMask;
  EXPECT_EQ(mask.NeedsRebuild, 0);
  // Opacity 0.5: alpha 127 well inside the shape.
  const int cx = (mask.GetWidth()) / 2, cy = mask.GetHeight() / 2;
  EXPECT_EQ(*mask.GetPixelPtr(cx, cy) >> 24, 127u);

  const RECT visible{0, 0, 200, 100};
  // A marked pixel shows whether the bitmap was made again.
  auto rebuilt = [&](auto change) {
    *mask.GetPixelPtr(cx, cy) = 0x12345678u;
    change();
    CreateSoftShadowBitmap(engine, *shadow, visible);
    EXPECT_EQ(mask.NeedsRebuild, 0);
    return *mask.GetPixelPtr(cx, cy) != 0x12345678u;
  };
  EXPECT_FALSE(rebuilt([] {})) << "nothing changed";
  {
    MOVER move;
    EXPECT_FALSE(rebuilt([&] { mask.NeedsRebuild = 1; })) << "marked during a move";
  }
  EXPECT_TRUE(rebuilt([&] { mask.NeedsRebuild = 1; })) << "marked";
  EXPECT_TRUE(rebuilt([&] { mask.Slant = 0.3f; })) << "slant changed";
  EXPECT_FLOAT_EQ(mask.Slant, shadow->Italic);

  // The processor blurs a shadow meant for the graphics card all the same.
  std::vector<DWORD> plain(mask.GetBitsInt(),
                           mask.GetBitsInt() + mask.GetWidth() * mask.GetHeight());
  shadow->Flags6 |= PF6_USE_CUDA;
  mask.NeedsRebuild = 1;
  CreateSoftShadowBitmap(engine, *shadow, visible);
  EXPECT_TRUE(std::equal(plain.begin(), plain.end(), mask.GetBitsInt()));
}

TEST_F(SoftShadowGraphicTest, AMovedSourceGetsARebuiltShadow) {
  ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
  CGraphic* shadow = g.SoftShadow.Shadow;
  ASSERT_TRUE(shadow && shadow->ShadowMask);
  const RECT before = shadow->ShadowMask->DeviceRect;
  ASSERT_EQ(shadow->ShadowMask->NeedsRebuild, 0);
  // Five units right: 50 pixels.
  const FPOINT corner = g.GetBottomLeft();
  g.MoveTo(corner.x + 5, corner.y);
  g.RegenerateSoftShadow();
  ASSERT_EQ(g.SoftShadow.Shadow, shadow);
  EXPECT_EQ(shadow->ShadowMask->NeedsRebuild, 1);
  EXPECT_NEAR(shadow->GetBottomLeft().x, corner.x + 5 + 1, 1e-4) << "at the shifted source";

  display.FillPixels(0xFFFFFFFFu);
  ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
  EXPECT_EQ(shadow->ShadowMask->NeedsRebuild, 0);
  EXPECT_EQ(shadow->ShadowMask->DeviceRect.left, before.left + 50);
  EXPECT_NEAR(GetRValue(At(135, 65)), 128, 2) << "the shadow under its moved source";
  EXPECT_EQ(At(50, 65), kWhite) << "nothing left where it was";
}

TEST_F(SoftShadowGraphicTest, AFeatheredFillFadesAtItsEdge) {
  g.Flags3 &= ~PF3_SOFTSHADOW_SOURCE;
  if (!g.Blender) g.Blender = new CBlender;
  g.Blender->SetOwner(&g);
  g.Blender->Type = 0;
  g.Blender->Feather = 0.2f;
  ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
  ASSERT_TRUE(g.FeatherMask && g.FeatherMask->GetBits());
  EXPECT_EQ(g.FeatherMask->NeedsRebuild, 0);
  auto green = [&](int x) { return static_cast<int>(GetGValue(At(x, 40))); };
  EXPECT_LT(green(50), 10) << "red inside";
  // From the page outside to red inside across the left edge at column 20.
  for (int x = 10; x < 35; ++x) EXPECT_GE(green(x), green(x + 1)) << x;
  EXPECT_GT(green(21), 40);
  EXPECT_LT(green(21), 250);
}
