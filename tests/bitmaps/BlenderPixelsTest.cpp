// Bitmap coordinates of a blend record: the corners of the owner's rotated
// bounds map to the corner pixels in both row orders, turned and moved
// graphics included, and back; and the trimmed bounds of a logo on a
// transparent margin are the logo's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/BlendShift.h"
#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"

namespace {

// A bitmap graphic of width x height pixels over the rectangle.
class BitmapGraphic {
 public:
  BitmapGraphic(int width, int height, float left, float bottom, float right, float top) {
    g.Create(nullptr, nullptr, false);
    g.ClearVectors();
    g.AddRectLoop(left, top, right, bottom);
    g.RecalcBoundsAndOrigin(0, 0, nullptr);
    g.Blender->ResetBitmap(width, height, 32);
  }
  ~BitmapGraphic() { g.Delete(); }
  CGraphic g;
};

TEST(BlenderPixelsTest, TheBoundsCornersAreTheCornerPixels) {
  struct Case {
    const char* what;
    float rotation;
    float dx, dy;
  } cases[] = {
      {"plain", 0, 0, 0},
      {"moved", 0, 100, -40},
      {"quarter turn", static_cast<float>(M_PI / 2), 0, 0},
      {"turned by 30 degrees and moved", static_cast<float>(M_PI / 6), -7, 12},
  };
  constexpr int W = 8, H = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BitmapGraphic bitmap(W, H, 10, 5, 30, 15);
    CGraphic& g = bitmap.g;
    g.Rotation = c.rotation;
    g.TranslateXY(c.dx, c.dy);
    const FRECT r = g.GetRotatedBounds();
    const float L = r.left, R = r.right, T = std::max(r.top, r.bottom), B = std::min(r.top, r.bottom);
    const float ex = (R - L) / W / 4, ey = (T - B) / H / 4;  // a quarter pixel in
    CBlender& blend = *g.Blender;

    POINT p = blend.GraphicToPixelTopDown(FPOINT(L + ex, T - ey));
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    p = blend.GraphicToPixelTopDown(FPOINT(R - ex, B + ey));
    EXPECT_EQ(p.x, W - 1);
    EXPECT_EQ(p.y, H - 1);
    const FPOINT topLeft = blend.PixelToGraphicPoint(0, 0);
    EXPECT_NEAR(topLeft.x, L, 1e-4);
    EXPECT_NEAR(topLeft.y, T, 1e-4);
    const FPOINT bottomRight = blend.PixelToGraphicPoint(W, H);
    EXPECT_NEAR(bottomRight.x, R, 1e-4);
    EXPECT_NEAR(bottomRight.y, B, 1e-4);
    const FPOINT middle = blend.FractionalPixelToGraphic(W / 2.0f, H / 2.0f);
    EXPECT_NEAR(middle.x, (L + R) / 2, 1e-4);
    EXPECT_NEAR(middle.y, (T + B) / 2, 1e-4);
    EXPECT_NEAR(blend.UnitsPerPixelX(), (R - L) / W, 1e-5);
  }
}

TEST(BlenderPixelsTest, PixelReadsKeepToTheBitmap) {
  BitmapGraphic bitmap(3, 2, 0, 0, 3, 2);
  CLeadBitmap& pixels = *bitmap.g.Blender->GetLeadBitmap();
  pixels.SetPixel(0, 0, 0xFFFF0000u);  // top-left opaque red
  pixels.SetPixel(2, 1, 0xFF0000FFu);  // bottom-right blue
  CBlender& blend = *bitmap.g.Blender;
  EXPECT_EQ(blend.GetPixel(-1, 0, 0x123u), 0x123u);
  EXPECT_EQ(blend.GetPixel(0, 0, 0), 0x0000FFu) << "the library's colour: red in the low byte";
  ASSERT_EQ(pixels.LoadSurface(false), LEAD_SUCCESS);
  EXPECT_EQ(blend.GetPixel(0, 0, 0), 0xFFFF0000u) << "the surface's pixel word";
  EXPECT_EQ(blend.GetPixel(0, 2, 9), 9u);
}

TEST(BlenderPixelsTest, TrimmedBoundsAreTheLogosOnItsTransparentMargin) {
  const bool surfaceMode = IsSurfaceMode();
  SelectImageProcessor(true);
  BitmapGraphic bitmap(10, 10, 0, 0, 20, 10);
  CLeadBitmap& pixels = *bitmap.g.Blender->GetLeadBitmap();
  // Transparent all over but for the logo in columns 2 to 5, rows 3 to 7
  // (top-down).
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      pixels.SetPixel(x, y, x >= 2 && x <= 5 && y >= 3 && y <= 7 ? 0xFF102030u : 0x00FFFFFFu);
  ASSERT_EQ(pixels.LoadSurface(false), LEAD_SUCCESS);
  CBlender& blend = *bitmap.g.Blender;

  FRECT trimmed = blend.GetTrimmedBounds(0, 0);
  EXPECT_NEAR(trimmed.left, 4, 1e-4);    // column 2 of 10 across 20 units
  EXPECT_NEAR(trimmed.right, 12, 1e-4);  // up to column 6
  EXPECT_NEAR(trimmed.top, 7, 1e-4);     // row 3 from the top of 10
  EXPECT_NEAR(trimmed.bottom, 2, 1e-4);  // down to row 8
  trimmed = blend.GetTrimmedBounds(1, 0);
  EXPECT_NEAR(trimmed.left, 2, 1e-4);
  EXPECT_NEAR(trimmed.top, 8, 1e-4);

  // Nothing visible: the whole bitmap.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) pixels.GetSurface()->GetScanLine(y)[x] &= 0x00FFFFFFu;
  trimmed = blend.GetTrimmedBounds(0, 0);
  EXPECT_NEAR(trimmed.left, 0, 1e-4);
  EXPECT_NEAR(trimmed.right, 20, 1e-4);
  EXPECT_NEAR(trimmed.top, 10, 1e-4);
  EXPECT_NEAR(trimmed.bottom, 0, 1e-4);
  SelectImageProcessor(surfaceMode);
}

TEST(BlenderPixelsTest, RelativeShiftsAddUp) {
  BitmapGraphic bitmap(2, 2, 0, 0, 4, 4);
  FPOINT shift;
  MoveBlendShift(bitmap.g, shift, FPOINT(1.5f, -2), false, false, false);
  MoveBlendShift(bitmap.g, shift, FPOINT(1.5f, -2), true, false, false);
  EXPECT_FLOAT_EQ(shift.x, 3);
  EXPECT_FLOAT_EQ(shift.y, -4);
  MoveBlendShift(bitmap.g, shift, FPOINT(1, 1), false, false, false);
  EXPECT_FLOAT_EQ(shift.x, 1);
}

}  // namespace
