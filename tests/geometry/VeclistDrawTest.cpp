// Drawing vector lists on an editor view's backing image: the device
// polylines of loops, arcs and Beziers, the anti-aliased drawing, the
// outline with a pen and the drawing of one loop.
#include <gtest/gtest.h>

#include <vector>

#include "core/GeomConstants.h"
#include "geometry/curves/DevicePolylines.h"
#include "geometry/curves/bez.h"
#include "geometry/device/PolylineGdiPlus.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "tests/geometry/DrawingTestSupport.h"

namespace {

// An editor mapping over a window of 200 x 200 pixels showing the layout
// square 0..10 (the DrawingSurface mapping): drawing goes through the
// window's device context into its backing image.
class WindowSurface {
 public:
  WindowSurface() {
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "VeclistDrawTest";
    RegisterClass(&wc);
    hwnd_ = CreateWindowEx(0, "VeclistDrawTest", "draw", WS_POPUP, 0, 0, 200, 200, nullptr,
                           nullptr, nullptr, nullptr);
    dc_ = GetDC(hwnd_);
    RECT all{0, 0, 200, 200};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    REALWNDSETUP setup;
    setup.window = hwnd_;
    setup.dc = dc_;
    setup.world.InitLBRT(0, 0, 10, 10);
    setup.device = RECT{0, 0, 200, 200};
    window_.Setup(setup);
  }
  ~WindowSurface() {
    ReleaseDC(hwnd_, dc_);
    DestroyWindow(hwnd_);
  }
  CRealWnd& window() { return window_; }
  // Some pixel within r pixels of (x, y) is not white.
  bool DarkNear(int x, int y, int r = 1) const {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if ((GetPixel(dc_, x + dx, y + dy) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
  }

 private:
  HWND hwnd_ = nullptr;
  HDC dc_ = nullptr;
  CRealWnd window_;
};

// A closed square loop of four lines with its lower left corner at (x, y).
void AddSquare(VECLIST& list, float x, float y, float side) {
  list.AddVec(VEC(VT_START, x, y));
  list.AddVec(VEC(VT_LINE, x + side, y));
  list.AddVec(VEC(VT_LINE, x + side, y + side));
  list.AddVec(VEC(VT_LINE, x, y + side));
  list.AddVec(VEC(VT_LINE | VT_END, x, y));
}

std::vector<std::vector<POINT>> Polylines(VECLIST& list, const CRealWnd& view) {
  std::vector<std::vector<POINT>> out;
  ListDevicePolylines(list, &view, [&](const std::vector<POINT>& p) { out.push_back(p); });
  return out;
}

void ExpectPoint(const POINT& p, int x, int y) {
  EXPECT_EQ(p.x, x);
  EXPECT_EQ(p.y, y);
}

TEST(VeclistDraw, OneLoopIsOnePolylineAndLoopsAreNeverJoined) {
  WindowSurface s;
  VECLIST one;
  AddSquare(one, 1, 1, 3);
  auto lines = Polylines(one, s.window());
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 5u);
  ExpectPoint(lines[0][0], 20, 180);
  ExpectPoint(lines[0][2], 80, 120);
  ExpectPoint(lines[0][4], 20, 180);

  VECLIST two;
  AddSquare(two, 1, 1, 2);
  two.AddVec(VEC(VT_NEWPART, 0, 0));  // between loops: adds nothing
  AddSquare(two, 6, 6, 2);
  lines = Polylines(two, s.window());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 5u);
  EXPECT_EQ(lines[1].size(), 5u);
  ExpectPoint(lines[1][0], 120, 80);

  two.DrawWithGdiPlus(&s.window(), RGB(0, 0, 0), 1.5f);
  EXPECT_TRUE(s.DarkNear(40, 180));   // the first square's lower edge
  EXPECT_TRUE(s.DarkNear(160, 60));   // the second square's right edge
  EXPECT_FALSE(s.DarkNear(70, 130));  // on the way from (1, 1) to (6, 6)
  EXPECT_FALSE(s.DarkNear(100, 100));
  EXPECT_FALSE(s.DarkNear(40, 160));  // inside the first square
}

TEST(VeclistDraw, ArcsAndBeziersBecomeTheirDevicePoints) {
  DrawingSurface s;
  // A quarter circle about (5, 5) of radius 4: 90 / 3 = 30 chord points.
  VECLIST quarter;
  quarter.AddVec(VEC(VT_START, 9, 5));
  VEC arc;
  arc.SetArc(FPOINT(5, 9), FPOINT(5, 5), kHalfPi, VT_END);
  quarter.AddVec(arc);
  auto lines = Polylines(quarter, s.window());
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 1u + 30);
  ExpectPoint(lines[0].back(), 100, 20);

  // A Bezier of 20 steps: 21 points, the last exactly on p3.
  const BEZ bez(FPOINT(1, 1), FPOINT(1, 9), FPOINT(9, 9), FPOINT(9.01f, 1.01f));
  std::vector<POINT> points(2);
  BezierDevicePoints(bez, &s.window(), points, 20);
  ASSERT_EQ(points.size(), 2u + 21);
  const POINT end = s.window().RealToWindow(bez.p3);
  ExpectPoint(points.back(), end.x, end.y);
  ExpectPoint(points[2], 20, 180);
  const POINT mid = s.window().RealToWindow(bez.PointAt(0.5));
  EXPECT_NEAR(points[2 + 10].x, mid.x, 1);
  EXPECT_NEAR(points[2 + 10].y, mid.y, 1);
  points.clear();
  BezierDevicePoints(bez, &s.window(), points, 0);  // taken as one step
  EXPECT_EQ(points.size(), 2u);

  VECLIST curve;
  curve.AddVec(VEC(VT_START, 1, 1));
  VEC element;
  element.SetBezier(bez.p1, bez.p2, bez.p3);
  element.flags |= VT_END;
  curve.AddVec(element);
  lines = Polylines(curve, s.window());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 1u + 21);

  quarter.DrawWithGdiPlus(&s.window(), RGB(0, 0, 255), 2);
  // The arc's middle (5 + 2.83, 5 + 2.83) is at pixel (156, 43).
  EXPECT_TRUE(s.DarkNear(156, 43));
  EXPECT_EQ(s.surface().Rgb(100, 100), 0xFFFFFFu);

  // The array form draws what the list draws; an arc with nothing before
  // it is left out.
  VECARRAY array(quarter);
  std::vector<std::vector<POINT>> fromArray;
  ArrayDevicePolylines(array, &s.window(),
                       [&](const std::vector<POINT>& p) { fromArray.push_back(p); });
  ASSERT_EQ(fromArray.size(), 1u);
  EXPECT_EQ(fromArray[0].size(), 31u);
  VECARRAY alone;
  alone.Add(arc);
  fromArray.clear();
  ArrayDevicePolylines(alone, &s.window(),
                       [&](const std::vector<POINT>& p) { fromArray.push_back(p); });
  EXPECT_TRUE(fromArray.empty());
  DrawingSurface t;
  array.DrawWithGdiPlus(&t.window(), RGB(0, 0, 255), 2);
  EXPECT_TRUE(t.DarkNear(156, 43));
}

TEST(VeclistDraw, PolylineStrokeIsAntiAliasedAndEmptyDrawsNothing) {
  DrawingSurface s;
  const POINT points[3] = {{20, 100}, {180, 100}, {180, 20}};
  DrawPolylineGdiPlus(s.window().GetGraphics(), points, 0, 3, RGB(255, 0, 0));
  DrawPolylineGdiPlus(nullptr, points, 3, 3, RGB(255, 0, 0));
  EXPECT_EQ(s.DarkCount(), 0);
  DrawPolylineGdiPlus(s.window().GetGraphics(), points, 3, 3, RGB(255, 0, 0));
  EXPECT_EQ(s.surface().Rgb(100, 100), 0xFF0000u);
  EXPECT_EQ(s.surface().Rgb(180, 60), 0xFF0000u);
  // Open: no closing line from the last point back to the first.
  EXPECT_FALSE(s.DarkNear(100, 60, 2));
}

TEST(VeclistDraw, OutlineWithAPenAndOneLoopOnly) {
  VECLIST two;
  AddSquare(two, 1, 1, 2);
  AddSquare(two, 6, 6, 2);

  DrawingSurface s;
  two.DrawOutline(&s.window(), RGB(255, 0, 0), 3, 0);
  EXPECT_EQ(s.surface().Rgb(40, 180), 0xFF0000u);  // first square, lower edge
  EXPECT_EQ(s.surface().Rgb(160, 60), 0xFF0000u);  // second square, right edge
  EXPECT_FALSE(s.DarkNear(70, 130));               // the loops are not joined

  // Only the second loop, drawn from its start element.
  DrawingSurface t;
  VEC* second = two.GetLoopStartAt(1);
  two.DrawLoops(&t.window(), R2_COPYPEN, second, 0, PS_SOLID, RGB(0, 0, 0));
  EXPECT_TRUE(t.DarkNear(160, 60));
  EXPECT_FALSE(t.DarkNear(40, 180, 3));
  // The whole list in the inverting mode, twice: nothing is left.
  DrawingSurface u;
  two.DrawLoops(&u.window(), R2_NOTXORPEN, nullptr, 0, PS_SOLID, RGB(0, 0, 0));
  EXPECT_TRUE(u.DarkNear(40, 180));
  EXPECT_TRUE(u.DarkNear(160, 60));
  two.DrawLoops(&u.window(), R2_NOTXORPEN, nullptr, 0, PS_SOLID, RGB(0, 0, 0));
  EXPECT_EQ(u.DarkCount(), 0);
}

}  // namespace
