// The raster engine's fill dispatch: the row each fill kind, transparency
// kind and display switch selects, the feather folded into the clip mask,
// fills drawn through the mask, and the same bytes whether a fill is drawn
// in one band or in seven.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "graphics/base/GraphicFlags.h"
#include "raster/FillDispatch.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/raster/RasterFixtures.h"
#include "tests/raster/ShapeFillScene.h"

namespace {

CColor6 Colour(int r, int g, int b) { return CColor6(nullptr, nullptr, RGB(r, g, b)); }

// A 64 x 48 scene with a 40 x 30 rectangle at (12, 9), a blend record and
// a red fill.
struct DispatchScene : ShapeFillScene {
  explicit DispatchScene(int height = 48) : ShapeFillScene(64, height) {
    if (!g.Blender) g.Blender = new CBlender;
    g.Blender->Kind = 0;
    g.Blender->Type = 0;
    g.Blender->Feather = 0;
    g.FillColor = Colour(255, 0, 0);
    Rect(12, 9, 40, 30);
  }
  void Draw(DWORD flags = 0) {
    Prepare();
    engine.UpdateFeatherMask(&g, RGB(255, 0, 0), surface, RECT{0, 0, w, h}, flags);
  }
  // The pixel at layout point (x, y) (y up) in the current band.
  DWORD AtLayout(int x, int y) { return At(x, h - 1 - y); }
};

// An opaque fill pixel of the red (0xAARRGGBB) the scenes draw; the blend
// of a full cover gives 254 or 255.
bool IsRed(DWORD p) { return (p & 0xFF00FFFFu) == 0xFF000000u && ((p >> 16) & 255) >= 254; }

}  // namespace

TEST(FillDispatch, RowsByKindTransparencyAndSwitches) {
  struct Case {
    int fill, trans;
    bool hardEdge, transShown, gradShown;
    FillRow row;
    PixGenKind gradient;
    TransparencyKind step;
  };
  using R = FillRow;
  using K = PixGenKind;
  using T = TransparencyKind;
  const Case cases[] = {
      {0, 0, false, true, true, R::Solid, K::Solid, T::None},
      {0, 0, true, true, true, R::HardEdgeSolid, K::Solid, T::None},
      {0, 1, false, true, true, R::FlatTransparent, K::Solid, T::Uniform},
      {0, 1, true, true, true, R::FlatUniformRuns, K::Solid, T::Uniform},
      {0, 15, true, true, true, R::FlatTransparent, K::Solid, T::Uniform},
      {0, 2, false, true, true, R::FlatTransparent, K::Solid, T::Linear},
      {0, 12, false, true, true, R::FlatTransparent, K::Solid, T::Linear},
      {0, 4, false, true, true, R::FlatTransparent, K::Solid, T::Radial},
      {0, 14, false, true, true, R::SoftShadow, K::Solid, T::None},
      // A kind without a step is drawn without transparency.
      {0, 5, false, true, true, R::Solid, K::Solid, T::None},
      // Transparency hidden: flat and opaque.
      {0, 2, false, false, true, R::Solid, K::Solid, T::None},
      {5, 0, false, true, true, R::Gradient, K::LinearGradient, T::None},
      {1, 3, false, true, true, R::Gradient, K::LinearGradient, T::Radial},
      {14, 0, false, true, true, R::Gradient, K::RadialGradient, T::None},
      {13, 0, false, true, true, R::Gradient, K::FourColorGradient, T::None},
      {2, 1, false, true, true, R::Gradient, K::CircularGradient, T::Uniform},
      {3, 13, false, true, true, R::Gradient, K::EllipticalGradient, T::Linear},
      // Gradients hidden: the gradient is drawn flat, with its transparency.
      {1, 0, false, true, false, R::Solid, K::Solid, T::None},
      {1, 2, false, true, false, R::FlatTransparent, K::Solid, T::Linear},
      // Both hidden.
      {1, 2, false, false, false, R::Solid, K::Solid, T::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill << " trans " << c.trans << " hard "
                                    << c.hardEdge << " shown " << c.transShown << c.gradShown);
    const FillChoice got =
        SelectFillRow(c.fill, c.trans, c.hardEdge, false, false, c.transShown, c.gradShown);
    EXPECT_EQ(got.row, c.row);
    if (c.row == R::Gradient) {
      EXPECT_EQ(got.gradient, c.gradient);
    }
    EXPECT_EQ(got.step, c.step);
  }
  // Bitmap graphics and image fills come before every other rule but the
  // plain solid one for image fills.
  EXPECT_EQ(SelectFillRow(0, 0, false, true, false, true, true).row, R::Bitmap);
  EXPECT_EQ(SelectFillRow(4, 1, false, false, true, true, true).row, R::ImageFill);
  EXPECT_EQ(SelectFillRow(4, 1, false, false, true, true, true).step, T::Uniform);
}

TEST(FillDispatch, DisplaySwitches) {
  CGraphic g;
  EXPECT_TRUE(IsTransparencyShown(g, false, 0));
  EXPECT_FALSE(IsTransparencyShown(g, false, kViewHideTransparency));
  EXPECT_TRUE(IsTransparencyShown(g, true, kViewHideTransparency));
  EXPECT_TRUE(AreGradientsShown(g, false, kViewHideTransparency));
  EXPECT_FALSE(AreGradientsShown(g, false, kViewHideGradients));
  EXPECT_TRUE(AreGradientsShown(g, true, kViewHideGradients));
  g.Flags6 = PF6_HIDE_TRANS | PF6_HIDE_BLEND;
  EXPECT_FALSE(IsTransparencyShown(g, true, 0));
  EXPECT_FALSE(AreGradientsShown(g, true, 0));
}

TEST(FillDispatch, SolidAndUniformFills) {
  {
    DispatchScene s;
    s.Draw();
    EXPECT_TRUE(IsRed(s.AtLayout(30, 20)));    // inside: red
    EXPECT_EQ(s.AtLayout(5, 5), 0xFF000000u);  // outside: the black background
  }
  {
    // Uniform transparency 0.5 over black gives half red.
    DispatchScene s;
    s.g.Blender->Type = 1;
    s.g.Blender->Transparency = 0.5f;
    s.Draw();
    const DWORD inside = s.AtLayout(30, 20);
    EXPECT_NEAR(static_cast<int>((inside >> 16) & 255), 128, 2);
    EXPECT_EQ(inside & 0xFFFFu, 0u);
  }
  {
    // Transparency kind 5 has no step: opaque.
    DispatchScene s;
    s.g.Blender->Type = 5;
    s.g.Blender->Transparency = 0.5f;
    s.Draw();
    EXPECT_TRUE(IsRed(s.AtLayout(30, 20)));
  }
  {
    // Hard-edged with uniform transparency: half red, and no edge pixel
    // between the background and the fill.
    DispatchScene s;
    s.g.Flags6 |= PF6_HARD_EDGE_NO_AA;
    s.g.Blender->Type = 1;
    s.g.Blender->Transparency = 0.5f;
    s.Draw();
    for (DWORD p : s.Pixels()) {
      const int red = static_cast<int>((p >> 16) & 255);
      EXPECT_TRUE(red == 0 || std::abs(red - 128) <= 2) << std::hex << p;
    }
  }
}

TEST(FillDispatch, FeatherFoldAndMaskedFill) {
  DispatchScene s;
  s.engine.OVE2_FeatherAlpha.FillPixels(0x80808080u);
  // Outside a group the mask starts at 255, so it becomes the feather.
  s.engine.FoldFeatherMask(&s.g, RECT{0, 0, s.w, s.h}, false);
  EXPECT_EQ(*s.engine.OVE2_MaskBuffer.GetPixelPtr(10, 10) & 255u, 128u);
  // Inside a group the group mask is multiplied: (128 x 101) >> 8 = 50.
  s.engine.OVE2_MaskBuffer.FillPixels(0x64646464u);
  s.engine.FoldFeatherMask(&s.g, RECT{0, 0, s.w, s.h}, true);
  EXPECT_EQ(*s.engine.OVE2_MaskBuffer.GetPixelPtr(10, 10) & 255u, 50u);
  // Outside the rectangle nothing changes.
  s.engine.OVE2_MaskBuffer.FillPixels(0x64646464u);
  s.engine.FoldFeatherMask(&s.g, RECT{0, 0, 8, 8}, true);
  EXPECT_EQ(*s.engine.OVE2_MaskBuffer.GetPixelPtr(10, 10) & 255u, 100u);

  // A group mask that hides the left half: through it (flags 0x2) only the
  // right half is filled, and only inside the shape.
  s.engine.OVE2_MaskBuffer.FillPixels(0u);
  for (int y = 0; y < s.h; ++y)
    for (int x = 32; x < s.w; ++x) *s.engine.OVE2_MaskBuffer.GetPixelPtr(x, y) = 0xFFFFFFFFu;
  s.Draw(0x2);
  EXPECT_EQ(s.AtLayout(20, 20), 0xFF000000u);
  EXPECT_TRUE(IsRed(s.AtLayout(40, 20)));
  EXPECT_EQ(s.AtLayout(60, 20), 0xFF000000u);

  // A feather on the graphic without a feather image is left out.
  DispatchScene f;
  f.g.Blender->Feather = 0.2f;
  f.Draw();
  EXPECT_TRUE(IsRed(f.AtLayout(30, 20)));
}

TEST(FillDispatch, OneBandAndSevenBandsGiveTheSameBytes) {
  // A linear gradient with a linear transparency ramp, through the
  // dispatch, in one band of 70 rows and in seven of 10.
  auto draw = [](int bandRows) {
    DispatchScene s(70);
    s.g.Blender->Kind = 1;
    s.g.Blender->Type = 2;
    s.g.Blender->Colors[0] = Colour(0, 0, 255);
    s.g.Blender->Colors[1] = Colour(255, 255, 0);
    s.g.Blender->ControlPoints[0][0] = FPOINT(5, 5);
    s.g.Blender->ControlPoints[0][1] = FPOINT(55, 65);
    s.g.Blender->ControlPoints[1][0] = FPOINT(5, 65);
    s.g.Blender->ControlPoints[1][1] = FPOINT(55, 5);
    s.g.Blender->TransparencyStrength = 1;
    std::vector<DWORD> all;
    for (int top = 0; top < 70; top += bandRows) {
      s.Band(top, top + bandRows);
      s.Draw();
      const std::vector<DWORD> band = s.Pixels();
      all.insert(all.end(), band.begin(), band.end());
    }
    return all;
  };
  const std::vector<DWORD> one = draw(70);
  EXPECT_EQ(one, draw(10));
  // The fill varies: more than a handful of colours.
  std::vector<DWORD> distinct = one;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_GT(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), 20);
}
