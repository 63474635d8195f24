#include "geometry/device/RealWnd.h"

#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "tests/geometry/DrawingTestSupport.h"

namespace {

// The layout 0..20 x 0..10 inches onto the pixels (10, 5)-(210, 105): 10
// pixels per inch on both axes.
CRealWnd OffsetMapping(HDC dc = nullptr) {
  REALWNDSETUP setup;
  setup.dc = dc;
  setup.world.InitLBRT(0, 0, 20, 10);
  setup.device = RECT{10, 5, 210, 105};
  CRealWnd w;
  w.Setup(setup);
  return w;
}

}  // namespace

TEST(CRealWnd, SetupTakesTheDeviceRectangleAndDerivesTheScales) {
  CRealWnd w = OffsetMapping();
  EXPECT_EQ(w.m_DevLeft, 10);
  EXPECT_EQ(w.m_DevTop, 5);
  EXPECT_EQ(w.m_DevWidth, 200u);
  EXPECT_EQ(w.m_DevHeight, 100u);
  EXPECT_FLOAT_EQ(w.GetXScale(), 10);
  EXPECT_FLOAT_EQ(w.GetYScale(), 10);
  RECT device = w.GetDeviceRect();
  EXPECT_EQ(device.left, 10);
  EXPECT_EQ(device.bottom, 105);
  // Without a window the client area is the device size.
  RECT client = w.GetClientRect();
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 100);
}

TEST(CRealWnd, RealToWindowFlipsYAndTruncatesTowardZero) {
  CRealWnd w = OffsetMapping();
  struct Case {
    const char* what;
    FPOINT p;
    LONG x, y;
  };
  const Case cases[] = {
      {"bottom-left corner", FPOINT(0, 0), 10, 105},
      {"top-right corner", FPOINT(20, 10), 210, 5},
      {"inside", FPOINT(2.57f, 3.33f), 35, 72},
      // The products lie between -1 and 0: truncation toward zero keeps them
      // on the device edge instead of one pixel outside.
      {"just left of and below the world", FPOINT(-0.05f, -0.05f), 10, 105},
      {"one pixel outside", FPOINT(-0.1f, -0.1f), 9, 106},
  };
  for (const Case& c : cases) {
    POINT d = w.RealToWindow(c.p);
    EXPECT_EQ(d.x, c.x) << c.what;
    EXPECT_EQ(d.y, c.y) << c.what;
  }
  FPOINT f = w.RealToWindowF(FPOINT(2.55f, 3.35f));
  EXPECT_NEAR(f.x, 35.5, 1e-4);
  EXPECT_NEAR(f.y, 71.5, 1e-4);
  // A point far outside stops at the ends of the pixel range.
  EXPECT_EQ(w.RealToWindow(FPOINT(1e30f, 0)).x, 0x7FFFFFFF);
}

TEST(CRealWnd, WindowToRealInvertsRealToWindow) {
  // 96 pixels per inch over an odd part of the layout.
  REALWNDSETUP setup;
  setup.world.InitLBRT(-3.25f, 1.5f, 7.75f, 9.0f);
  setup.device = RECT{0, 0, 1056, 720};
  CRealWnd w;
  w.Setup(setup);
  // A pixel's layout point lies on the pixel's corner, which float
  // coordinates may miss by a hair on the low side: truncation then gives
  // the neighbouring pixel, never one further.
  for (int y = 0; y <= 720; y += 7) {
    for (int x = 0; x <= 1056; x += 11) {
      POINT back = w.RealToWindow(w.WindowToReal(x, y));
      ASSERT_TRUE(back.x == x || back.x == x - 1) << x << "," << y;
      ASSERT_TRUE(back.y == y || back.y == y + 1) << x << "," << y;
    }
  }
  for (float lx = -3.0f; lx < 7.5f; lx += 0.37f) {
    FPOINT p(lx, 8.9f - (lx + 3) * 0.5f);
    POINT d = w.RealToWindow(p);
    FPOINT back = w.WindowToReal(d.x, d.y);
    // Back at the pixel's corner: within one pixel of the point.
    EXPECT_LE(p.x - back.x, 1.0f / 96 + 1e-5f);
    EXPECT_GE(p.x - back.x, -1e-5f);
    EXPECT_LE(p.y - back.y, 1.0f / 96 + 1e-5f);
    EXPECT_GE(p.y - back.y, -1e-5f);
  }
  FPOINT m;
  w.MapWindowToReal(m, 0, 720);
  EXPECT_FLOAT_EQ(m.x, -3.25f);
  EXPECT_FLOAT_EQ(m.y, 1.5f);
}

TEST(CRealWnd, RectanglesAndLengths) {
  CRealWnd w = OffsetMapping();
  FRECT upsideDown;
  upsideDown.left = 4;
  upsideDown.right = 2;
  upsideDown.top = 1;  // below the bottom
  upsideDown.bottom = 3;
  RECT r = w.RealToWindowRect(upsideDown);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.right, 50);
  EXPECT_EQ(r.top, 75);
  EXPECT_EQ(r.bottom, 95);

  FRECT back = w.WindowToRealRect(RECT{30, 75, 50, 95});
  EXPECT_FLOAT_EQ(back.left, 2);
  EXPECT_FLOAT_EQ(back.right, 4);
  EXPECT_FLOAT_EQ(back.top, 3);
  EXPECT_FLOAT_EQ(back.bottom, 1);

  EXPECT_EQ(w.RealToWindowLength(-0.79f), 7u);
  EXPECT_FLOAT_EQ(w.RealToWindowLengthF(-0.75f), 7.5f);
  EXPECT_FLOAT_EQ(w.WindowToRealLength(-25), 2.5f);
}

TEST(CRealWnd, CopiesShareTheMapping) {
  CRealWnd w = OffsetMapping();
  CRealWnd copy(w);
  EXPECT_EQ(copy.RealToWindow(FPOINT(3, 4)).x, w.RealToWindow(FPOINT(3, 4)).x);
  EXPECT_EQ(copy.GetGraphics(), w.GetGraphics());
  CRealWnd assigned;
  assigned = w;
  EXPECT_EQ(assigned.m_DevHeight, 100u);
}

TEST(CRealWnd, DrawsThroughTheMapping) {
  DrawingSurface s;
  CRealWnd& w = s.window();
  // A 6-pixel square's top-left corner is the point's pixel minus 3.
  w.PatBltSquare(FPOINT(5, 5), 6, DSTINVERT, true);
  EXPECT_TRUE(s.Dark(97, 97));
  EXPECT_TRUE(s.Dark(102, 102));
  EXPECT_FALSE(s.Dark(96, 97));
  EXPECT_FALSE(s.Dark(103, 102));
  EXPECT_EQ(s.DarkCount(), 36);

  SetROP2(s.dc(), R2_COPYPEN);
  w.DrawLineROP(FPOINT(1, 1), FPOINT(4, 1), R2_NOTXORPEN);
  EXPECT_EQ(GetROP2(s.dc()), R2_COPYPEN);
  EXPECT_TRUE(s.Dark(20, 180));
  EXPECT_TRUE(s.Dark(79, 180));
  EXPECT_FALSE(s.Dark(80, 180));  // the end pixel is left out
  w.DrawLineROP(FPOINT(1, 1), FPOINT(4, 1), R2_NOTXORPEN);
  EXPECT_FALSE(s.Dark(20, 180));

  w.DrawLine(FPOINT(1, 2), FPOINT(1, 3));
  EXPECT_TRUE(s.Dark(20, 150));
  POINT pos;
  GetCurrentPositionEx(s.dc(), &pos);
  EXPECT_EQ(pos.x, 20);
  EXPECT_EQ(pos.y, 140);
}
