/*
 * Checks how layout coordinates in inches turn into device pixels, and what the drawing calls
 * leave behind. Every test builds its own DrawingSurface, so nothing drawn carries over to the
 * next. The drawing tests first fill it white and then look for dark pixels, while the first two
 * query hits and distances without drawing. The last test gives an editor two mappings in turn and
 * expects the saved state to bring back the first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/BasePartEditor.h"
#include "editor/drawing/EditorViewState.h"
#include "geometry/device/RealWnd.h"
#include "platform/gdi/Gdi.h"
#include "render/device/DeviceHelpers.h"
#include "tests/geometry/DrawingTestSupport.h"

// 20 pixels per inch: the layout point (x, y) lies at pixel (20 x, 200 - 20 y).

TEST(CRealWndFigures, IsNearRealPointTakesHalfTheSizeEachWayInclusive) {
  DrawingSurface s;
  const FPOINT p(5, 5);  // pixel (100, 100)
  struct Case {
    int dx, dy;
    bool near;
  };
  // Size 7 halves to 3 in whole pixels: an offset of 3 still hits, 4 misses, and one axis out of
  // range is enough to miss.
  const Case cases[] = {{0, 0, true},  {3, 0, true},  {-3, 3, true},
                        {4, 0, false}, {0, -4, false}, {3, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    EXPECT_EQ(s.window().IsNearRealPoint(p, 100 + c.dx, 100 + c.dy, 7), c.near);
  }
}

TEST(CRealWndFigures, GetProximityDistanceMapsThePickPixels) {
  DrawingSurface s;
  // 7 pixels along both axes at 20 pixels per inch.
  EXPECT_NEAR(s.window().GetProximityDistance(1), 0.35f * 1.41421356f, 1e-4);
  // The pick distance is the diagonal of the pixel box: 7 / 20 = 0.35 inch per axis, times the
  // square root of 2. Argument 2 doubles it.
  EXPECT_NEAR(s.window().GetProximityDistance(2), 0.70f * 1.41421356f, 1e-4);
}

TEST(CRealWndFigures, PolygonsOfFiveHundredPointsOrMoreDrawNothing) {
  for (int count : {499, 500}) {
    SCOPED_TRACE(count);
    DrawingSurface s;
    s.surface().Fill(0xFFFFFFu);
    // A square 2..8 inches traced with count points.
    std::vector<FPOINT> points;
    for (int i = 0; i < count; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(count) * 4;
      int side = static_cast<int>(t);
      float f = t - static_cast<float>(side);
      // t stays below 4, so side is 0 to 3; the fifth corner repeats the first so that side + 1 is
      // valid on the last side.
      FPOINT corners[5] = {FPOINT(2, 2), FPOINT(8, 2), FPOINT(8, 8), FPOINT(2, 8), FPOINT(2, 2)};
      FPOINT a = corners[side], b = corners[side + 1];
      points.push_back(FPOINT(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f));
    }
    s.window().FillPolygon(points.data(), count, RGB(0, 0, 0));
    // Pixel (100, 100) is layout (5, 5), the middle of the square.
    EXPECT_EQ(s.Dark(100, 100), count < 500);
    s.surface().Fill(0xFFFFFFu);
    s.window().DrawPolyline(points.data(), count, false);
    // Pixel (40, 100) is layout (2, 5), halfway up the left side.
    EXPECT_EQ(s.DarkNear(40, 100), count < 500);
  }
}

TEST(CRealWndFigures, FillRealRectMakesThinRectanglesAMinimumSquare) {
  DrawingSurface s;
  s.surface().Fill(0xFFFFFFu);
  FRECT thin;
  thin.InitLBRT(4, 5, 6, 5.1f);  // 40 x 2 pixels around (100, 99)
  s.window().FillRealRect(thin, RGB(0, 0, 0), true, 8);
  // The height of 2 is under the minimum of 8, so an 8 x 8 square replaces the whole rectangle,
  // not just its height: 64 pixels instead of 80. Pixel (90, 99) lies in the thin rectangle but
  // outside the square.
  EXPECT_EQ(s.DarkCount(), 64);
  EXPECT_TRUE(s.Dark(97, 96));
  EXPECT_FALSE(s.Dark(90, 99));
  // Inverting twice gives the picture back.
  s.window().PatInvertRealRect(thin, 8);
  // Reaching zero needs the inversion to cover exactly the square that FillRealRect painted.
  EXPECT_EQ(s.DarkCount(), 0);
  s.window().PatInvertRealRect(thin, 8);
  EXPECT_EQ(s.DarkCount(), 64);
}

TEST(CRealWndFigures, XorFramesEraseThemselves) {
  DrawingSurface s;
  s.surface().Fill(0xFFFFFFu);
  FRECT r;
  r.InitLBRT(2, 2, 8, 6);
  s.window().FrameRect(r, true, RGB(0, 0, 0), PS_SOLID, false, 1);
  EXPECT_GT(s.DarkCount(), 0);
  EXPECT_TRUE(s.Dark(40, 80));
  s.window().FrameRect(r, true, RGB(0, 0, 0), PS_SOLID, false, 1);
  EXPECT_EQ(s.DarkCount(), 0);
  DrawRectOutline(s.dc(), RECT{10, 10, 50, 50}, RGB(0, 0, 0), 1, PS_SOLID, true);
  DrawRectOutline(s.dc(), RECT{10, 10, 50, 50}, RGB(0, 0, 0), 1, PS_SOLID, true);
  EXPECT_EQ(s.DarkCount(), 0);
}

TEST(CRealWndFigures, SmoothStrokesReachThePixels) {
  DrawingSurface s;
  s.surface().Fill(0xFFFFFFu);
  // These are device pixels, not inches. A cubic curve passes through its first and last points,
  // which are the two places checked.
  const FPOINT bezier[4] = {FPOINT(120, 20), FPOINT(140, 20), FPOINT(160, 40), FPOINT(180, 60)};
  Gdiplus::Graphics* graphics = s.window().GetGraphics();
  ASSERT_NE(graphics, nullptr);
  StrokeDeviceBeziers(graphics, bezier, 4, 3, RGB(0, 0, 0));
  EXPECT_TRUE(s.DarkNear(120, 20, 2));
  EXPECT_TRUE(s.DarkNear(180, 60, 2));
}

TEST(CRealWndFigures, AViewStateRestoresEveryFieldAfterATemporaryMapping) {
  DrawingSurface s;
  CGraphicsEditor editor;
  REALWNDSETUP setup;
  setup.dc = s.dc();
  setup.world.InitLBRT(0, 0, 10, 5);
  setup.device = RECT{3, 6, 803, 406};
  editor.Setup(setup);
  editor.m_View.InitLBRT(1, 1, 9, 4);
  editor.m_ViewFlags = 0x102;
  const POINT before = editor.RealToWindow(FPOINT(2.5f, 1.5f));
  const int rop = GetROP2(s.dc());

  // The state must be taken before the second Setup, which replaces the mapping it has to bring
  // back.
  CEditorViewState state(&editor, 1);
  REALWNDSETUP other;
  other.dc = s.dc();
  other.world.InitLBRT(-5, -5, 5, 5);
  other.device = RECT{0, 0, 100, 100};
  editor.Setup(other);
  editor.m_View = FRECT();
  editor.m_ViewFlags = 0;
  SetROP2(s.dc(), R2_NOTXORPEN);
  state.Restore();

  EXPECT_TRUE(editor.GetWorld() == setup.world);
  EXPECT_EQ(editor.m_View.right, 9);
  EXPECT_EQ(editor.m_ViewFlags, 0x102);
  EXPECT_EQ(editor.m_DevLeft, 3);
  EXPECT_EQ(editor.m_DevTop, 6);
  EXPECT_EQ(editor.m_DevWidth, 800u);
  EXPECT_EQ(editor.m_DevHeight, 400u);
  EXPECT_EQ(editor.m_DevRect.right, 803);
  EXPECT_EQ(editor.GetDeviceContext(), s.dc());
  // Mapping the same point again also covers the scale derived from the fields, here 800 / 10 = 80
  // pixels per inch.
  const POINT after = editor.RealToWindow(FPOINT(2.5f, 1.5f));
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  // The saved device context state came back too.
  EXPECT_EQ(GetROP2(s.dc()), rop);
}
