// The plain node drawing services: solid fills against plain AGG byte for
// byte, the cached rasterizer, the inverting and direction outlines, discs
// and their coverage, the rectangle path and the PolyDraw drawing.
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
#include "raster/nodes/Discs.h"
#include "raster/nodes/NodeArrayOutlines.h"
#include "raster/nodes/NodeArrayPolyDraw.h"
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
  for (std::size_t i = 0; i < points.size(); ++i)
    nodes.emplace_back(points[i].first, points[i].second,
                       i == 0 ? NODE_START | startFlags : NODE_LINE);
  nodes.emplace_back(points[0].first, points[0].second, NODE_LINE | NODE_END);
}

// A circle of n points, clockwise on the screen or against it.
void Circle(Nodes& nodes, double cx, double cy, double r, bool clockwise, int n = 64) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < n; ++i) {
    const double a = (clockwise ? 1 : -1) * 2 * kPiTest * i / n;
    points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  Loop(nodes, points, clockwise ? NODE_CW : NODE_CCW);
}

void Star(Nodes& nodes, double cx, double cy, double r) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 5; ++i) {
    const double a = -kPiTest / 2 + i * 4 * kPiTest / 5;
    points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  Loop(nodes, points);
}

void Make(CDIBRenderSurface& s, int w, int h, bool topDown = true, DWORD fill = 0) {
  ASSERT_TRUE(s.Create(w, h, topDown ? RS_TOPDOWN : 0, nullptr));
  s.FillPixels(fill);
}

std::vector<DWORD> PixelsOf(CDIBRenderSurface& s) {
  std::vector<DWORD> out;
  for (int y = 0; y < s.GetHeight(); ++y)
    out.insert(out.end(), s.GetPixelPtr(0, y), s.GetPixelPtr(0, y) + s.GetWidth());
  return out;
}

// Plain AGG's fill of the same nodes into pixels of the same layout.
std::vector<DWORD> PlainAggFill(const Nodes& nodes, DWORD colour, int w, int h, bool evenOdd) {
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
  agg::render_scanlines_aa_solid(
      rasterizer, scanline, base,
      agg::rgba8((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, colour >> 24));
  return pixels;
}

double AlphaSum(CDIBRenderSurface& s) {
  double sum = 0;
  for (DWORD p : PixelsOf(s)) sum += (p >> 24) / 255.0;
  return sum;
}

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
  RenderNodeArraySolid(square.data(), square.data() + square.size(), 0x00FFFFFFu, s, nullptr,
                       nullptr, false);
  EXPECT_EQ(*s.GetPixelPtr(5, 5), 0x80402010u);
}

TEST(RenderNodeArraySolid, CallersRasterizerIsFilledOnceAndReused) {
  Nodes square, other;
  Loop(square, {{2, 2}, {8, 2}, {8, 8}, {2, 8}});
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

TEST(NodeArrayOutlines, InvertingHairlinesDrawnTwiceRestoreTheSurface) {
  Nodes nodes;
  Circle(nodes, 40, 40, 30, true);
  Star(nodes, 40.3, 39.7, 35);
  nodes.emplace_back(3, 3, NODE_START);  // a polyline with a sharp turn
  nodes.emplace_back(70, 5, NODE_LINE);
  nodes.emplace_back(4, 6, NODE_LINE);
  const EngineClipState view = PixelView(80, 80);
  CDIBRenderSurface s;
  Make(s, 80, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x)
      *s.GetPixelPtr(x, y) = 0x80000000u | static_cast<DWORD>(x * 3) << 16 |
                             static_cast<DWORD>(y * 3) << 8 | static_cast<DWORD>((x * y) & 0xFF);
  const std::vector<DWORD> before = PixelsOf(s);
  for (DWORD strength : {0xFF000000u, 0x80123456u}) {
    DrawNodeArrayOutline(nodes.data(), nodes.data() + nodes.size(), s, view, false, strength);
    const std::vector<DWORD> once = PixelsOf(s);
    EXPECT_NE(once, before);
    for (std::size_t i = 0; i < once.size(); ++i) ASSERT_EQ(once[i] >> 24, 0x80u);  // alpha stays
    DrawNodeArrayOutline(nodes.data(), nodes.data() + nodes.size(), s, view, false, strength);
    EXPECT_EQ(PixelsOf(s), before);
  }
}

TEST(NodeArrayOutlines, InvertsWhiteTowardBlackAndOpenOnlyDrawsOpenLoops) {
  // y up in layout units: the view maps (x, y) to pixel (x, 40 - y).
  const EngineClipState view = PixelView(40, 40);
  Nodes nodes;
  Loop(nodes, {{5, 5}, {15, 5}, {15, 15}, {5, 15}});  // closed rectangle
  nodes.emplace_back(20, 30, NODE_START | NODE_OPENLOOP);
  nodes.emplace_back(35, 30, NODE_LINE);
  CDIBRenderSurface s;
  Make(s, 40, 40, true, 0xFFFFFFFFu);
  DrawNodeArrayOutline(nodes.data(), nodes.data() + nodes.size(), s, view, true, 0xFF000000u);
  EXPECT_EQ(*s.GetPixelPtr(10, 35), 0xFFFFFFFFu);  // the rectangle's bottom edge: left out
  const DWORD onLine = *s.GetPixelPtr(27, 10);
  EXPECT_LT(onLine & 0xFF, 0xFFu);  // darkened
  EXPECT_EQ(onLine & 0xFF, (onLine >> 8) & 0xFF);
  EXPECT_EQ(onLine >> 24, 0xFFu);

  // Without open only both are drawn.
  Make(s, 40, 40, true, 0xFFFFFFFFu);
  DrawNodeArrayOutline(nodes.data(), nodes.data() + nodes.size(), s, view, false, 0xFF000000u);
  EXPECT_LT(*s.GetPixelPtr(10, 35) & 0xFF, 0xFFu);
}

TEST(NodeArrayOutlines, ByDirectionColoursEachLoopAndSkipsLoneNodes) {
  struct Case {
    DWORD flags;
    bool byDirection;
    DWORD bytes;  // the strongest pixel's colour bytes, alpha left out
  };
  const Case cases[] = {
      {NODE_CCW, true, 0xFF0000u},
      {NODE_CW, true, 0x0000FBu},
      {NODE_CCW | NODE_CW, true, 0xFF0000u},
      {0, true, 0},
      {NODE_CCW, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    Nodes nodes;
    Loop(nodes, {{4.5, 4.5}, {20.5, 4.5}, {20.5, 20.5}, {4.5, 20.5}}, c.flags);
    CDIBRenderSurface s;
    Make(s, 30, 30);
    DrawNodeArrayOutlineByDirection(nodes.data(), nodes.data() + nodes.size(), 0x00FFFFFFu, s,
                                    nullptr, c.byDirection);
    const DWORD pixel = *s.GetPixelPtr(12, 4);
    EXPECT_EQ(pixel & 0xFFFFFF, c.bytes);
    EXPECT_GT(pixel >> 24, 0u);
  }
  // A loop of one node draws nothing.
  Nodes lone{PathNode(10, 10, NODE_START), PathNode(20, 20, NODE_START)};
  CDIBRenderSurface s;
  Make(s, 30, 30);
  DrawNodeArrayOutlineByDirection(lone.data(), lone.data() + lone.size(), 0, s, nullptr, true);
  EXPECT_EQ(AlphaSum(s), 0);
}

TEST(NodeArrayOutlines, GraphicOutlinesGoIntoTheCurrentSurface) {
  CDIBRenderSurface s;
  Make(s, 40, 40, true, 0xFFFFFFFFu);
  CRenderSurface* saved = GetCurrentRenderSurface();
  SetCurrentRenderSurface(&s);
  CAGGEngine2 engine;
  engine.state = PixelView(40, 40);
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Type |= EO_PART;
  if (!g.Nodes) g.Nodes = new CNodeArray;
  // Along the middle of pixel row 20.
  g.Nodes->Nodes = {PathNode(5, 19.5, NODE_START | NODE_OPENLOOP), PathNode(35, 19.5, NODE_LINE)};
  DrawGraphicOutlines(engine, g);
  EXPECT_LT(*s.GetPixelPtr(20, 20) & 0xFF, 0x80u);
  const std::vector<DWORD> once = PixelsOf(s);
  // A graphic that is neither a part nor a group draws nothing.
  g.Type &= ~(EO_PART | EO_GROUP);
  DrawGraphicOutlines(engine, g);
  EXPECT_EQ(PixelsOf(s), once);
  SetCurrentRenderSurface(saved);
}

TEST(NodeArrayOutlines, AGroupDrawsEveryMembersOutline) {
  CPartEditor editor;
  editor.CreateLists();
  CPartEditor::SetCurrent(&editor);
  auto member = [&](double y) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->AddRectLoop(0, 1, 1, 0);
    if (!g->Nodes) g->Nodes = new CNodeArray;
    g->Nodes->Nodes.clear();
    g->Nodes->Nodes = {PathNode(5, y, NODE_START | NODE_OPENLOOP), PathNode(35, y, NODE_LINE)};
    return g;
  };
  CGraphic* a = member(29.5);
  CGraphic* b = member(9.5);
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  CGroup* empty = editor.AddNewGroup(false);

  CDIBRenderSurface s;
  Make(s, 40, 40, true, 0xFFFFFFFFu);
  CRenderSurface* saved = GetCurrentRenderSurface();
  SetCurrentRenderSurface(&s);
  CAGGEngine2 engine;
  engine.state = PixelView(40, 40);
  DrawGraphicOutlines(engine, *empty);
  EXPECT_EQ(AlphaSum(s), 40 * 40);
  EXPECT_EQ(*s.GetPixelPtr(20, 10), 0xFFFFFFFFu);
  DrawGraphicOutlines(engine, *group);
  EXPECT_LT(*s.GetPixelPtr(20, 10) & 0xFF, 0x80u);  // a, at layout y 30
  EXPECT_LT(*s.GetPixelPtr(20, 30) & 0xFF, 0x80u);  // b, at layout y 10
  EXPECT_EQ(*s.GetPixelPtr(20, 20), 0xFFFFFFFFu);
  SetCurrentRenderSurface(saved);
  editor.Close();
  CPartEditor::SetCurrent(nullptr);
}

TEST(Discs, CoverageIsTheDiscsArea) {
  struct Case {
    float radius;
    bool blurred;
  };
  const Case cases[] = {{0.3f, false}, {1, false}, {50, false}, {4, true}, {20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    CDIBRenderSurface s;
    Make(s, 240, 240, true, 0xFF00FF00u);  // overwritten by the clear
    if (c.blurred) {
      RenderBlurredDisc(120.5f, 120.5f, 2 * c.radius, 0xFF0000FFu, s, 0, true, kDiscAngleStep);
    } else {
      s.ClearBits();
      RenderSolidDisc(120.5f, 120.5f, c.radius, 0xFF0000FFu, s, nullptr);
    }
    const double area = kPiTest * c.radius * c.radius;
    if (c.blurred) {
      // The disc is drawn to its radius, then AGG's stack blur truncates
      // every pixel of both passes: what it spreads lies a little below
      // the area, never above.
      EXPECT_LE(AlphaSum(s), 1.01 * area);
      EXPECT_GE(AlphaSum(s), 0.97 * area);
    } else {
      EXPECT_NEAR(AlphaSum(s), area, 0.01 * area);
    }
  }
  // A radius of 0 draws nothing; a tiny one still one dot.
  CDIBRenderSurface s;
  Make(s, 10, 10);
  RenderSolidDisc(5.5f, 5.5f, 0, 0xFF0000FFu, s, nullptr);
  EXPECT_EQ(AlphaSum(s), 0);
  RenderSolidDisc(5.2f, 5.7f, 0.01f, 0xFF0000FFu, s, nullptr);
  EXPECT_EQ(*s.GetPixelPtr(5, 5) >> 24, 1u);
  EXPECT_EQ(*s.GetPixelPtr(5, 5) & 0xFF0000, 0xFF0000u);
  EXPECT_NEAR(AlphaSum(s), 1 / 255.0, 1e-9);
}

TEST(Discs, PolygonStepsAndTheClosedOutline) {
  const Nodes plain = MakeDiscNodes(0, 0, 10, kDiscAngleStep, kDiscAngleStep);
  ASSERT_EQ(plain.size(), 90u);
  EXPECT_EQ(plain.front().flags, NODE_START);
  EXPECT_EQ(plain[1].flags, NODE_LINE);
  EXPECT_EQ(plain.back().flags, NODE_LINE | NODE_END);
  EXPECT_DOUBLE_EQ(plain.front().x, 10);
  // A coarser step after the first 4 degrees.
  const Nodes coarse = MakeDiscNodes(0, 0, 10, kDiscAngleStep, 0.5);
  ASSERT_GE(coarse.size(), 3u);
  EXPECT_NEAR(std::atan2(coarse[2].y, coarse[2].x), kDiscAngleStep + 0.5, 1e-5);
  EXPECT_EQ(coarse.size(), 14u);  // 0, then 4 degrees + k x 0.5 for k = 0 .. 12

  // The outline runs all round: the gap of the last step is drawn too.
  CDIBRenderSurface s;
  Make(s, 60, 60);
  DrawDiscOutline(30, 30, 20, 0xFF0000FFu, s);
  EXPECT_EQ(*s.GetPixelPtr(50, 29) & 0xFFFFFF, 0u);
  EXPECT_GT(*s.GetPixelPtr(50, 29) >> 24, 0u);  // at angle -2 degrees
  EXPECT_GT(*s.GetPixelPtr(10, 30) >> 24, 0u);
  EXPECT_EQ(*s.GetPixelPtr(30, 30), 0u);
}

TEST(PixGenRectPath, AppendsAClosedLoopOfFiveNodes) {
  PixGen fill;
  fill.AddRectPath(0, 0, 10, 5);
  ASSERT_EQ(fill.m_nodes.size(), 5u);
  const double expected[5][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(fill.m_nodes[i].x, expected[i][0]);
    EXPECT_EQ(fill.m_nodes[i].y, expected[i][1]);
  }
  EXPECT_EQ(fill.m_nodes[0].flags, NODE_START);
  EXPECT_EQ(fill.m_nodes[4].flags, NODE_LINE | NODE_END);
}

TEST(NodeArrayPolyDraw, DrawsEachLoopAndLeavesHiddenContoursOut) {
  CDIBRenderSurface s;
  Make(s, 60, 60, true, 0xFFFFFFFFu);
  HDC dc = s.GetMemDC();
  ASSERT_NE(dc, nullptr);
  CAGGEngine2 engine;
  engine.state = PixelView(60, 60);
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  if (!g.Nodes) g.Nodes = new CNodeArray;
  Loop(g.Nodes->Nodes, {{5, 5}, {20, 5}, {20, 20}, {5, 20}});
  Loop(g.Nodes->Nodes, {{30, 30}, {50, 30}, {50, 50}, {30, 50}});
  g.Stroke.Width = 1;
  g.Stroke.Color.SetFromCOLORREF(0, true);
  ASSERT_EQ(DrawNodeArrayWithPolyDraw(engine, g, dc, 0), 1);
  // y up: layout y 5 is pixel row 55.
  EXPECT_EQ(*s.GetPixelPtr(12, 55) & 0xFFFFFF, 0u);
  EXPECT_EQ(*s.GetPixelPtr(40, 30) & 0xFFFFFF, 0u);
  EXPECT_EQ(*s.GetPixelPtr(40, 20) & 0xFFFFFF, 0xFFFFFFu);  // inside, not filled
  // The gap between the loops is no line.
  EXPECT_EQ(*s.GetPixelPtr(25, 32) & 0xFFFFFF, 0xFFFFFFu);

  g.Flags4 |= PF4_CONTOURCUTPATH | PF4_HIDECONTOUR;
  EXPECT_EQ(DrawNodeArrayWithPolyDraw(engine, g, dc, 0), 0);
  g.Flags4 &= ~PF4_HIDECONTOUR;
  EXPECT_EQ(DrawNodeArrayWithPolyDraw(engine, g, dc, DE_FASTDRAW), 0);
}
