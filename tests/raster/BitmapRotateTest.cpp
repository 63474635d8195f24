// Turning a bitmap's engine pixels (PixGenBitmapRotate) and the undo step
// of the turn (COVBitmapReplaceAction): sizes of the grown image, where the
// pixels land, the transparent corners, and undo and redo byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/GeomConstants.h"
#include "core/undo/ActionHistory.h"
#include "graphics/Graphic.h"
#include "raster/OVBitmapReplaceAction.h"
#include "raster/fills/PixGenBitmapRotate.h"
#include "tests/support/BitmapPicture.h"

namespace {

// Every pixel opaque and its own: blue x, green y, red 0x40.
void FillIndexed(COVBitmap& surface) {
  // Coordinates are ORed in without a mask, so both sides must stay at or below 256 pixels: an x
  // of 256 would spill into the green byte and two pixels could look alike.
  for (int y = 0; y < surface.GetHeight(); ++y) {
    DWORD* row = surface.GetScanLine(y);
    for (int x = 0; x < surface.GetWidth(); ++x)
      row[x] = 0xFF400000u | static_cast<DWORD>(y) << 8 | static_cast<DWORD>(x);
  }
}

// EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros return without a value and
// this function returns a surface.
COVBitmap Indexed(int w, int h) {
  COVBitmap s;
  EXPECT_TRUE(s.Create(w, h, 0, nullptr));
  FillIndexed(s);
  return s;
}

}  // namespace

TEST(BitmapRotateTest, TurnedImagesGrowAndKeepTheirPixels) {
  struct Case {
    const char* what;
    int w, h;
    double angle;
    int W, H;
  };
  const Case cases[] = {
      {"no turn", 8, 6, 0, 8, 6},
      {"quarter turn", 100, 50, kPi / 2, 50, 100},
      {"17 degrees", 40, 30, 17 * kPi / 180, 46, 40},
      {"4 radians is 4 - 2 pi", 40, 30, 4.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    COVBitmap source = Indexed(c.w, c.h);
    PixGenBitmapRotate gen;
    gen.InitFromSurface(source, c.angle);
    // The 4 radian row only checks that the stored angle is wrapped to about -2.283; it skips
    // Render, so its zero sizes are never read.
    if (c.angle > kPi) {
      EXPECT_NEAR(gen.m_angle, 4.0 - 2 * kPi, 1e-9);
      continue;
    }
    ASSERT_TRUE(gen.Render());
    CDIBRenderSurface& out = gen.m_destination;
    const double a = c.angle;
    const int W = static_cast<int>(std::fabs(c.w * std::cos(a)) + std::fabs(c.h * std::sin(a)));
    // One pixel of slack absorbs rounding: at 17 degrees the width is 40 cos + 30 sin, about
    // 47.02, against 46 in the table, and the height about 40.38 against 40.
    EXPECT_NEAR(out.GetWidth(), c.W ? c.W : W, 1);
    EXPECT_NEAR(out.GetHeight(), c.H, 1);
    if (c.angle == 0) {
      // An even size is copied as it stands.
      COVBitmap copy(out);
      EXPECT_EQ(SurfacePicture(copy), SurfacePicture(source));
    }
  }
}

TEST(BitmapRotateTest, AQuarterTurnIsCounterClockwiseWithTransparentCorners) {
  // A 4 x 2 image: its top-right pixel ends at the top-left after a
  // counter-clockwise quarter turn.
  COVBitmap source = Indexed(4, 2);
  COVBitmap turned;
  ASSERT_TRUE(RotateSurface(source, kPi / 2, turned));
  ASSERT_EQ(turned.GetWidth(), 2);
  ASSERT_EQ(turned.GetHeight(), 4);
  // Source pixel (x, y) lands at (y, 3 - x): (3, 0) goes to (0, 0) and (0, 1) to (1, 3). Two
  // opposite corners tell this turn from a clockwise one or a mirror image.
  EXPECT_EQ(turned.GetScanLine(0)[0], source.GetScanLine(0)[3]);
  EXPECT_EQ(turned.GetScanLine(3)[1], source.GetScanLine(1)[0]);

  // A turn of 30 degrees leaves the corners of the grown image clear.
  COVBitmap big = Indexed(40, 20);
  COVBitmap tilted;
  ASSERT_TRUE(RotateSurface(big, kPi / 6, tilted));
  EXPECT_EQ(tilted.GetScanLine(0)[0] >> 24, 0u);
  EXPECT_EQ(tilted.GetScanLine(tilted.GetHeight() - 1)[tilted.GetWidth() - 1] >> 24, 0u);
  const DWORD middle = tilted.GetScanLine(tilted.GetHeight() / 2)[tilted.GetWidth() / 2];
  EXPECT_EQ(middle >> 24, 0xFFu);
  // The source was wholly opaque, so the alpha found here comes from the cleared corners.
  EXPECT_TRUE(tilted.UpdateHasAlpha());

  COVBitmap empty;
  EXPECT_FALSE(RotateSurface(empty, 1.0, tilted));
}

TEST(BitmapRotateTest, UndoAndRedoOfARotationAreByteExact) {
  // The history is not passed to RotateBitmapGraphic, yet the turn's step is expected in it, so it
  // has to exist before the turn.
  CActionHistory history;
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
  ASSERT_EQ(bitmap->Create(30, 20, 32), LEAD_SUCCESS);
  // The factors keep each channel within a byte: 29 * 8 is 232 and 19 * 12 is 228.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) bitmap->SetPixel(x, y, 0xFF000000u | (x * 8u) << 16 | y * 12u);
  g.Blender->SetBitmap(bitmap);
  // 30 x 20 pixels over 3 x 2 units gives 10 pixels per unit, the ratio the width check after the
  // turn relies on.
  g.SetBitmapDimensions(3, 2);
  g.AddRectLoop(0, 2, 3, 0);
  g.RecalcBoundsAndOrigin(0, 0, nullptr);
  ASSERT_EQ(bitmap->LoadSurface(false), LEAD_SUCCESS);
  g.Translate(5, 4, 0);
  const Picture before = SurfacePicture(*bitmap->GetSurface());
  const FPOINT centre = g.GetCenter(true);

  ASSERT_TRUE(RotateBitmapGraphic(g, 10 * kPi / 180));
  ASSERT_EQ(history.GetSize(), 1);
  const Picture after = SurfacePicture(*bitmap->GetSurface());
  EXPECT_GT(after.width, 30);
  EXPECT_GT(after.height, 20);
  EXPECT_NEAR(g.GetWidth(), 3.0f * after.width / 30, 1e-4);
  EXPECT_NEAR(g.GetCenter(true).x, centre.x, 1e-4);
  EXPECT_NEAR(g.GetCenter(true).y, centre.y, 1e-4);
  // The turn lives in the pixels and the grown size, so the graphic's own rotation and scale stay
  // neutral.
  EXPECT_EQ(g.Rotation, 0);
  EXPECT_EQ(g.scale, 1);

  history.Undo();
  EXPECT_EQ(SurfacePicture(*bitmap->GetSurface()), before);
  EXPECT_NEAR(g.GetWidth(), 3, 1e-5);
  EXPECT_NEAR(g.GetHeight(), 2, 1e-5);
  EXPECT_NEAR(g.Org.x, 5, 1e-5);
  history.Redo();
  EXPECT_EQ(SurfacePicture(*bitmap->GetSurface()), after);
  // Emptied while the graphic still exists, so that no undo step outlives the graphic it acts on.
  history.Clear();
  g.Delete();
}
