// The hue-wheel fill and the pixel view: every covered pixel takes the hue
// of its angle about the centre (clockwise from the right on the screen),
// the even-odd rule leaves the inner circle's hole alone, edges are
// blended by coverage, and nothing is written outside the pixels a view
// holds, however large the polygons.
#include "raster/HueWheelFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bitmaps/Color6.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/PixelView.h"
#include "render/DIBRenderSurface.h"
#include "render/RenderSurface.h"

namespace {

constexpr DWORD kBackground = 0x00F0F0F0;

void AddCircle(CNodeArray& nodes, double cx, double cy, double radius) {
  const std::size_t first = nodes.Nodes.size();
  for (double a = 0; a <= 2 * M_PI; a += M_PI / 60)
    nodes.Nodes.emplace_back(cx + std::cos(a) * radius, cy + std::sin(a) * radius,
                             nodes.Nodes.size() == first ? NODE_START : NODE_LINE);
  nodes.Nodes.back().flags |= NODE_END;
}

DWORD Expected(float hue) {
  CColor6 c;
  c.SetHSV(hue, 90, 90);
  return c.ToRGBValue();
}

int Channel(DWORD v, int shift) { return static_cast<int>((v >> shift) & 0xFF); }

TEST(PixelViewTest, AccessOutsideTheSurfaceIsSkipped) {
  // A 4 x 3 view inside a larger buffer: the words around it stay as set.
  std::vector<DWORD> buffer(40, 0xABABABAB);
  CPixelView view;
  view.AttachBuffer(buffer.data() + 10, 4, 3);
  for (POINT p : {POINT{-1, 0}, POINT{4, 0}, POINT{0, -1}, POINT{0, 3}, POINT{100, 100}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    view.SetPixel(p.x, p.y, 1);
    view.InvertPixel(p.x, p.y);
    EXPECT_EQ(view.GetPixelPtr(p.x, p.y), nullptr);
  }
  view.SetPixel(3, 2, 0x00112233);
  EXPECT_EQ(view.GetPixelPtr(3, 2), buffer.data() + 10 + 3 + 2 * 4);
  view.InvertPixel(3, 2);
  EXPECT_EQ(buffer[10 + 11], ~DWORD{0x00112233});
  for (int i = 0; i < 40; ++i) {
    if (i < 10 || i >= 22) {
      EXPECT_EQ(buffer[i], 0xABABABABu) << i;
    }
  }
  // A view without pixels answers nothing.
  CPixelView empty(5, 5);
  EXPECT_EQ(empty.GetPixelPtr(1, 1), nullptr);
  empty.SetPixel(1, 1, 2);
}

TEST(HueWheelFillTest, RingPixelsTakeTheHueOfTheirAngleAndTheHoleStays) {
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(100, 100, RS_TOPDOWN, "HueWheelTest"));
  CPixelView view;
  view.Attach(&surface, 0);
  ASSERT_NE(view.GetBuffer(), nullptr);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) view.SetPixel(x, y, kBackground);
  CNodeArray nodes;
  AddCircle(nodes, 50, 50, 47);
  AddCircle(nodes, 50, 50, 33);
  RenderHueWheel(nodes, &surface);
  struct Case {
    int x, y;
    float hue;
  } cases[] = {{90, 50, 0}, {50, 90, 90}, {10, 50, 180}, {50, 10, 270}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const DWORD got = view.GetPixel(c.x, c.y) & 0xFFFFFF;
    const DWORD want = Expected(c.hue);
    for (int shift : {0, 8, 16}) EXPECT_NEAR(Channel(got, shift), Channel(want, shift), 3);
  }
  // The hole, the corners and the ring's edge.
  EXPECT_EQ(view.GetPixel(50, 50) & 0xFFFFFF, kBackground);
  EXPECT_EQ(view.GetPixel(0, 0) & 0xFFFFFF, kBackground);
  EXPECT_EQ(view.GetPixel(99, 99) & 0xFFFFFF, kBackground);
  // A pixel cut by the outer edge is a mix of the hue and the background.
  const DWORD edge = view.GetPixel(83, 83) & 0xFFFFFF;
  EXPECT_NE(edge, kBackground);
  EXPECT_NE(edge, Expected(45));
}

TEST(HueWheelFillTest, AWheelLargerThanTheViewWritesOnlyInsideIt) {
  std::vector<DWORD> buffer(64 * 48 + 200, 0xCDCDCDCD);
  CPixelView view;
  view.AttachBuffer(buffer.data() + 100, 64, 48);
  CNodeArray nodes;
  AddCircle(nodes, 32, 24, 400);
  AddCircle(nodes, 32, 24, 10);
  RenderHueWheel(nodes, view);
  agg::path_storage path;
  path.move_to(-500, -500);
  path.line_to(900, 700);
  CColor6 black;
  black.InitFromCOLORREF(0);
  DrawPathToPixelView(view, path, black, black);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(buffer[i], 0xCDCDCDCDu) << i;
    EXPECT_EQ(buffer[buffer.size() - 1 - i], 0xCDCDCDCDu) << i;
  }
  // The corners lie inside the large circle: they are ring colour now.
  EXPECT_NE(view.GetPixel(0, 0), 0xCDCDCDCDu);
  EXPECT_NE(view.GetPixel(63, 47), 0xCDCDCDCDu);
}

// The textbook HSV to RGB conversion, channel by channel (red, green, blue),
// with the system's hue bounds: 0 or below counts as 1, 360 or above as
// 359.
void TextbookHSV(double hue, double s, double v, int out[3]) {
  hue = hue <= 0 ? 1 : (hue >= 360 ? 359 : hue);
  const double c = v * s;
  const double h = std::fmod(hue, 360.0) / 60.0;
  const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (h < 1)
    r = c, g = x;
  else if (h < 2)
    r = x, g = c;
  else if (h < 3)
    g = c, b = x;
  else if (h < 4)
    g = x, b = c;
  else if (h < 5)
    r = x, b = c;
  else
    r = c, b = x;
  const double m = v - c;
  out[0] = static_cast<int>(std::lround((r + m) * 255));
  out[1] = static_cast<int>(std::lround((g + m) * 255));
  out[2] = static_cast<int>(std::lround((b + m) * 255));
}

// The picker's ring at 200 pixels (outer radius 0.47, inner 0.33 of the
// size, a point every 3 degrees): every 10 degrees, in the middle of the
// ring, the pixel is the HSV colour of its own angle at 90, 90.
TEST(HueWheelFillTest, RingAt200PixelsMatchesTheHsvFormulaAt36Angles) {
  CDIBRenderSurface surface;
  ASSERT_TRUE(surface.Create(200, 200, RS_TOPDOWN, "HueWheel200"));
  CPixelView view;
  view.Attach(&surface, 0);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) view.SetPixel(x, y, kBackground);
  CNodeArray nodes;
  for (double radius : {0.47 * 200, 0.33 * 200}) {
    const std::size_t first = nodes.Nodes.size();
    for (int degrees = 0; degrees <= 360; degrees += 3) {
      const double a = degrees * M_PI / 180;
      nodes.Nodes.emplace_back(100 + std::cos(a) * radius, 100 + std::sin(a) * radius,
                               nodes.Nodes.size() == first ? NODE_START : NODE_LINE);
    }
  }
  RenderHueWheel(nodes, &surface);
  for (int degrees = 0; degrees < 360; degrees += 10) {
    const double a = degrees * M_PI / 180;
    const int x = static_cast<int>(std::lround(100 + 80 * std::cos(a)));
    const int y = static_cast<int>(std::lround(100 + 80 * std::sin(a)));
    double hue = std::atan2(y - 100.0, x - 100.0) * 180 / M_PI;
    if (hue < 0) hue += 360;
    int want[3];
    TextbookHSV(hue, 0.9, 0.9, want);
    const DWORD got = view.GetPixel(x, y);
    SCOPED_TRACE(testing::Message() << degrees << " degrees at " << x << "," << y);
    EXPECT_NEAR(Channel(got, 16), want[0], 2);
    EXPECT_NEAR(Channel(got, 8), want[1], 2);
    EXPECT_NEAR(Channel(got, 0), want[2], 2);
  }
  EXPECT_EQ(view.GetPixel(100, 100) & 0xFFFFFF, kBackground);
  // An empty node list paints nothing.
  const std::vector<DWORD> before(view.GetBuffer(), view.GetBuffer() + 200 * 200);
  RenderHueWheel(CNodeArray(), &surface);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), view.GetBuffer()));
}

}  // namespace
