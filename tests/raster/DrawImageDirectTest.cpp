// The direct scaled image draw: the mixing rule and its modes, the masked
// opacity, the plain copy, the column table (repeats, the 20,000-column
// limit) and the clip.
#include <gtest/gtest.h>

#include <vector>

#include "bitmaps/blends/Blender.h"
#include "raster/fills/DrawImageDirect.h"
#include "tests/raster/ShapeFillScene.h"

namespace {

// A source of width x height pixels, each made by f(x, y).
template <class F>
void MakeSource(CDIBRenderSurface& s, int width, int height, F f) {
  ASSERT_TRUE(s.Create(width, height, RS_TOPDOWN, nullptr));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) *s.GetPixelPtr(x, y) = f(x, y);
}

struct DirectScene : ShapeFillScene {
  DirectScene(int width = 64, int height = 48) : ShapeFillScene(width, height) {
    delete g.Blender;  // the one Create made
    g.Blender = new CBlender;
    g.Blender->Transparency = 0;
    g.Blender->TransparencyStrength = 1;
  }
  void Draw(CDIBRenderSurface& source, const RECT& rect, bool alpha, WORD mode,
            TransparencyKind kind = TransparencyKind::None, bool masked = false,
            COLORREF colour = 0) {
    DrawImageDirect(engine, g, surface, engine.state, source, alpha, &rect, 0, mode, colour, kind,
                    masked);
  }
};

}  // namespace

TEST(DrawImageDirect, MixingRulesByInstanceAndMode) {
  struct Case {
    const char* name;
    DWORD source;
    bool alpha;
    WORD mode;
    TransparencyKind kind;
    bool masked;
    DWORD mask;  // first byte of the mask buffer
    float transparency;
    DWORD expected;  // over opaque black
  };
  const Case cases[] = {
      // The factor is A x 256 of 65536: opaque white over black gives 254.
      {"colour, masked, opaque", 0xFFFFFFFFu, false, 0, TransparencyKind::None, true, 255, 0,
       0xFFFEFEFEu},
      {"masked, mask 128", 0xFFFFFFFFu, false, 0, TransparencyKind::None, true, 128, 0,
       0xBF7F7F7Fu},
      {"grey opaque keeps alpha 255", 0x80204080u, true, kDirectGreyOpaque,
       TransparencyKind::None, true, 255, 0, 0xFF404040u},
      {"grey, half alpha", 0x80204080u, true, kDirectGrey, TransparencyKind::None, true, 255, 0,
       0xBF404040u},
      {"silhouette in its colour", 0xFF000000u, false, kDirectSilhouette, TransparencyKind::None,
       true, 255, 0, 0xFFFE0000u},
      // Plain, no step, without source alpha: the source copied whole.
      {"plain copy", 0x12345678u, false, 0, TransparencyKind::None, false, 0, 0, 0x12345678u},
      {"plain uniform 0 copies as plain", 0x12345678u, false, 0, TransparencyKind::Uniform, false,
       0, 0, 0x12345678u},
      // Plain with source alpha: alpha as over an opaque destination.
      {"plain with alpha", 0x80FFFFFFu, true, 0, TransparencyKind::None, false, 0, 0,
       0xBF7F7F7Fu},
      {"plain uniform half", 0xFFFFFFFFu, false, 0, TransparencyKind::Uniform, false, 0, 0.5f,
       0xBF7F7F7Fu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DirectScene scene;
    scene.g.Blender->Type = c.kind == TransparencyKind::Uniform ? 1 : 0;
    scene.g.Blender->Transparency = c.transparency;
    CDIBRenderSurface source;
    MakeSource(source, 4, 4, [&](int, int) { return c.source; });
    if (c.masked) scene.engine.OVE2_MaskBuffer.FillPixels(0xFF000000u | c.mask * 0x010101u);
    scene.Draw(source, RECT{8, 8, 16, 16}, c.alpha, c.mode, c.kind, c.masked, RGB(255, 0, 0));
    EXPECT_EQ(scene.At(10, 10), c.expected);
    EXPECT_EQ(scene.At(16, 10), 0xFF000000u);  // outside the rectangle
  }
}

TEST(DrawImageDirect, ColumnTableRepeatsAndLimits) {
  {
    // 100 source columns over 400: each repeated four times; the left
    // part of the rectangle lies outside the clip.
    DirectScene scene(400, 4);
    CDIBRenderSurface source;
    MakeSource(source, 100, 2, [](int x, int y) { return 0xFF000000u | x | (y << 8); });
    scene.Draw(source, RECT{-40, 0, 360, 4}, false, 0);
    EXPECT_EQ(scene.engine.columnTable[0], 10);
    for (int x = 0; x < 360; ++x) EXPECT_EQ(scene.At(x, 0) & 0xFFu, unsigned((x + 40) / 4)) << x;
    EXPECT_EQ(scene.At(0, 3) & 0xFF00u, 0x100u);  // rows scaled by 2
    EXPECT_EQ(scene.At(370, 0), 0xFF000000u);
  }
  {
    // A clipped rectangle of 25,000 columns is drawn over its first 20,000.
    DirectScene scene(25000, 1);
    CDIBRenderSurface source;
    MakeSource(source, 1, 1, [](int, int) { return 0xFFFFFFFFu; });
    scene.Draw(source, RECT{0, 0, 25000, 1}, false, 0);
    EXPECT_EQ(scene.At(19999, 0), 0xFFFFFFFFu);
    EXPECT_EQ(scene.At(20000, 0), 0xFF000000u);
  }
}

TEST(DrawImageDirect, NoRectangleTakesTheGraphicsBounds) {
  DirectScene scene;
  scene.Rect(10, 10, 20, 10);  // device columns 10..30, rows 28..38
  scene.Prepare();
  CDIBRenderSurface source;
  MakeSource(source, 2, 2, [](int, int) { return 0xFF00FF00u; });
  DrawImageDirect(scene.engine, scene.g, scene.surface, scene.engine.state, source, false,
                  nullptr, 0, 0, 0, TransparencyKind::None, false);
  EXPECT_EQ(scene.At(10, 28), 0xFF00FF00u);
  EXPECT_EQ(scene.At(29, 37), 0xFF00FF00u);
  EXPECT_EQ(scene.At(30, 37), 0xFF000000u);
  EXPECT_EQ(scene.At(10, 27), 0xFF000000u);
}
