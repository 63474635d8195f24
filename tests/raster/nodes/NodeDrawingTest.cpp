// The plain solid node drawing: fills against plain AGG byte for byte,
// bottom-up surfaces and transparent colours, and the cached rasterizer.
#include <gtest/gtest.h>

#include <agg2/agg_path_storage.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_scanline_u.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/Group.h"
#include "raster/AGGEngine2.h"
#include "raster/EngineClipState.h"
#include "raster/fills/PixGen.h"
#include "raster/nodes/NodeArraySolid.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/RenderSurface.h"

namespace {

constexpr double kPiTest = 3.141592653589793;

using Nodes = std::vector<PathNode>;

// A loop through the points, closed back on its first.
void Loop(Nodes& nodes, const std::vector<std::pair<double, double>>& points,
          DWORD startFlags = 0) {
  // Direction flags go on the first node only. With the closing node below, n points make n + 1
  // nodes; the list must not be empty, since its first point is read again.
  for (std::size_t i = 0; i < points.size(); ++i)
    nodes.emplace_back(points[i].first, points[i].second,
                       i == 0 ? NODE_START | startFlags : NODE_LINE);
  nodes.emplace_back(points[0].first, points[0].second, NODE_LINE | NODE_END);
}

// A circle of n points, clockwise on the screen or against it.
void Circle(Nodes& nodes, double cx, double cy, double r, bool clockwise, int n = 64) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < n; ++i) {
    // Rows grow downwards on the screen, so a growing angle runs clockwise there, the reverse of
    // the usual y-up picture.
    const double a = (clockwise ? 1 : -1) * 2 * kPiTest * i / n;
    points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  Loop(nodes, points, clockwise ? NODE_CW : NODE_CCW);
}

// Each step turns by 144 degrees, from the top corner to the next but one, so the outline crosses
// itself. Five steps make two full turns, and the centre gets a winding number of 2: filled under
// non-zero, open under even-odd.
void Star(Nodes& nodes, double cx, double cy, double r) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 5; ++i) {
    const double a = -kPiTest / 2 + i * 4 * kPiTest / 5;
    points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  Loop(nodes, points);
}

// ASSERT_TRUE returns from the function it stands in, which is why this helper is void; a failure
// ends the helper but not the test that called it.
void Make(CDIBRenderSurface& s, int w, int h, bool topDown = true, DWORD fill = 0) {
  ASSERT_TRUE(s.Create(w, h, topDown ? RS_TOPDOWN : 0, nullptr));
  s.FillPixels(fill);
}

// Rows are read through GetPixelPtr by their y, so the result runs from the top row down whatever
// the order of the rows in memory.
std::vector<DWORD> PixelsOf(CDIBRenderSurface& s) {
  std::vector<DWORD> out;
  for (int y = 0; y < s.GetHeight(); ++y)
    out.insert(out.end(), s.GetPixelPtr(0, y), s.GetPixelPtr(0, y) + s.GetWidth());
  return out;
}

// Plain AGG's fill of the same nodes into pixels of the same layout.
std::vector<DWORD> PlainAggFill(const Nodes& nodes, DWORD colour, int w, int h, bool evenOdd) {
  // The zeroed pixels match the default fill of Make; with another background the blended edge
  // pixels could not be compared.
  std::vector<DWORD> pixels(static_cast<std::size_t>(w) * h, 0);
  agg::rendering_buffer rows(reinterpret_cast<agg::int8u*>(pixels.data()), w, h, 4 * w);
  agg::pixfmt_rgba32_plain format(rows);
  agg::renderer_base<agg::pixfmt_rgba32_plain> base(format);
  agg::path_storage path;
  for (const PathNode& n : nodes) {
    if (n.flags & NODE_START)
      path.move_to(n.x, n.y);
    else
      path.line_to(n.x, n.y);
  }
  agg::rasterizer_scanline_aa<> rasterizer;
  rasterizer.filling_rule(evenOdd ? agg::fill_even_odd : agg::fill_non_zero);
  rasterizer.add_path(path);
  agg::scanline_u8 scanline;
  // The colour's low byte goes to AGG's blue, the third byte of a pixel. 0xFF0000C8 is thus stored
  // as bytes 0, 0, 200, 255, which reads back as 0xFFC80000.
  agg::render_scanlines_aa_solid(
      rasterizer, scanline, base,
      agg::rgba8((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, colour >> 24));
  return pixels;
}

// The world rectangle has its top at h and its bottom at 0, so layout y = h falls on pixel row 0.
// The same rectangle serves for both device arguments.
EngineClipState PixelView(int w, int h) {
  // One layout unit a pixel, y up.
  EngineClipState view;
  const float world[4] = {0, static_cast<float>(h), static_cast<float>(w), 0};
  const int device[4] = {0, 0, w, h};
  InitEngineClipState(view, world, device, device, 0);
  return view;
}

}  // namespace

TEST(RenderNodeArraySolid, FillsAsPlainAggByteForByte) {
  struct Case {
    const char* name;
    std::function<void(Nodes&)> make;
    bool evenOdd;
  };
  const Case cases[] = {
      {"O with its counter",
       [](Nodes& n) {
         // The loops run in opposite directions, so their windings cancel to 0 in the counter and
         // non-zero leaves it open. In the even-odd case both run clockwise, giving 2 there, which
         // is even and open as well.
         Circle(n, 40, 40, 30, true);
         Circle(n, 40, 40, 15, false);
       },
       false},
      {"O, even-odd",
       [](Nodes& n) {
         Circle(n, 40, 40, 30, true);
         Circle(n, 40, 40, 15, true);
       },
       true},
      {"star, non-zero", [](Nodes& n) { Star(n, 40.3, 39.7, 35); }, false},
      {"star, even-odd", [](Nodes& n) { Star(n, 40.3, 39.7, 35); }, true},
      {"single move", [](Nodes& n) { n.emplace_back(10, 10, NODE_START); }, false},
      {"partly outside", [](Nodes& n) { Circle(n, 75, 5, 20, true); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Nodes nodes;
    c.make(nodes);
    CDIBRenderSurface surface;
    Make(surface, 80, 80);
    // Without a view the node coordinates are taken as pixels, which lets the same nodes go
    // straight into plain AGG. The null rasterizer means that nothing is kept between calls.
    RenderNodeArraySolid(nodes.data(), nodes.data() + nodes.size(), 0xFF0000C8u, surface, nullptr,
                         nullptr, c.evenOdd);
    EXPECT_EQ(PixelsOf(surface), PlainAggFill(nodes, 0xFF0000C8u, 80, 80, c.evenOdd));
  }
  // The counter of the O is open with either rule, the star's centre only
  // under non-zero winding.
  Nodes star;
  Star(star, 40, 40, 35);
  CDIBRenderSurface a, b;
  Make(a, 80, 80);
  Make(b, 80, 80);
  RenderNodeArraySolid(star.data(), star.data() + star.size(), 0xFF0000C8u, a, nullptr, nullptr,
                       false);
  RenderNodeArraySolid(star.data(), star.data() + star.size(), 0xFF0000C8u, b, nullptr, nullptr,
                       true);
  EXPECT_EQ(*a.GetPixelPtr(40, 40), 0xFFC80000u);  // bytes 0, 0, 200, 255
  EXPECT_EQ(*b.GetPixelPtr(40, 40), 0u);
}

// Edges on whole pixel borders give full coverage or none, so exact colours can be expected
// without a tolerance: columns and rows 0 to 9 are painted, 10 is not. Both row orders must put
// the square at the top left.
TEST(RenderNodeArraySolid, SquareOnPixelBordersBottomUpAndTransparentColour) {
  Nodes square;
  Loop(square, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  for (bool topDown : {true, false}) {
    CDIBRenderSurface s;
    Make(s, 20, 20, topDown);
    RenderNodeArraySolid(square.data(), square.data() + square.size(), 0xFF0000C8u, s, nullptr,
                         nullptr, false);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(*s.GetPixelPtr(x, y), (x < 10 && y < 10) ? 0xFFC80000u : 0u) << x << "," << y;
  }
  CDIBRenderSurface s;
  Make(s, 20, 20, true, 0x80402010u);
  // A colour with alpha 0 must leave the background as it was, even though its other bytes are
  // 255.
  RenderNodeArraySolid(square.data(), square.data() + square.size(), 0x00FFFFFFu, s, nullptr,
                       nullptr, false);
  EXPECT_EQ(*s.GetPixelPtr(5, 5), 0x80402010u);
}

// The first call fills the empty rasterizer, and the second finds cells in it and only draws them.
// Whoever keeps such a rasterizer has to reset it when the nodes, mapping or rule change, or the
// old shape is drawn again.
TEST(RenderNodeArraySolid, CallersRasterizerIsFilledOnceAndReused) {
  Nodes square, other;
  Loop(square, {{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  // The two squares do not overlap, so a pixel inside each tells which one was drawn: (5, 5)
  // belongs to the first and (15, 15) to the second.
  Loop(other, {{12, 12}, {18, 12}, {18, 18}, {12, 18}});
  agg::rasterizer_scanline_aa<> cached;
  CDIBRenderSurface first, second;
  Make(first, 20, 20);
  Make(second, 20, 20);
  RenderNodeArraySolid(square.data(), square.data() + square.size(), 0xFF000000u, first, nullptr,
                       &cached, false);
  // The second call's nodes, mapping and rule are not used.
  const EngineClipState view = PixelView(20, 20);
  RenderNodeArraySolid(other.data(), other.data() + other.size(), 0xFF000000u, second, &view,
                       &cached, true);
  EXPECT_EQ(PixelsOf(first), PixelsOf(second));
  EXPECT_EQ(*second.GetPixelPtr(5, 5), 0xFF000000u);
  EXPECT_EQ(*second.GetPixelPtr(15, 15), 0u);
}
