#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include <agg2/agg_math_stroke.h>

#include "services/settings/GlobalSettings.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/renderers/CellOutline.h"
#include "raster/paths/PathNode.h"
#include "raster/paths/SubpixelCoord.h"
#include "tests/raster/CellCoverage.h"

namespace {

std::vector<std::pair<unsigned, std::vector<double>>> Vertices(agg::path_storage& path) {
  std::vector<std::pair<unsigned, std::vector<double>>> out;
  for (unsigned i = 0; i < path.total_vertices(); ++i) {
    double x, y;
    unsigned cmd = path.vertex(i, &x, &y);
    if (agg::is_vertex(cmd)) {
      out.push_back({cmd, {x, y}});
    } else {
      out.push_back({cmd, {}});
    }
  }
  return out;
}

}  // namespace

TEST(PathNodes, EnterTheOutlineOnTheSubpixelGrid) {
  EXPECT_EQ(TruncToSubpixel(10.999 * 256), 2815);
  EXPECT_EQ(TruncToSubpixel(-0.5 * 256), -128);
  EXPECT_EQ(TruncToSubpixel(1e300), 2147483647);

  // The node rule gives the same cells as moves and lines at those values.
  CellOutline byNodes, byHand;
  AddPathNode(byNodes, PathNode(10.999, -0.5, NODE_START));
  AddPathNode(byNodes, PathNode(30.2, 4.7, NODE_LINE));
  AddPathNode(byNodes, PathNode(12.0, 20.0, NODE_LINE));
  byHand.MoveTo(2815, -128);
  byHand.LineTo(TruncToSubpixel(30.2 * 256), TruncToSubpixel(4.7 * 256));
  byHand.LineTo(3072, 5120);
  EXPECT_EQ(CellCoverage(byNodes), CellCoverage(byHand));

  // Mapping from layout units keeps the flags and the carried words.
  EngineClipState view;
  const float world[4] = {1, 11, 11, 1};
  const int device[4] = {0, 0, 100, 100};
  InitEngineClipState(view, world, device, device, 0);
  PathNode n(2, 3, NODE_START | NODE_CW);
  n.reserved[1] = 77;
  const PathNode m = MapPathNode(view, n);
  EXPECT_DOUBLE_EQ(m.x, 10);
  EXPECT_DOUBLE_EQ(m.y, 80);
  EXPECT_EQ(m.flags, n.flags);
  EXPECT_EQ(m.reserved[1], 77u);
}

TEST(CellOutlines, LinesClosingAndSorting) {
  CellOutline o;
  o.MoveTo(256, 256);
  o.LineTo(256, 256);
  EXPECT_TRUE(o.IsEmpty());  // a line to the current point adds nothing

  // A loop that does not return to its start is closed on the next move
  // and when the cells are taken.
  CellOutline open, closed;
  for (CellOutline* c : {&open, &closed}) {
    c->MoveTo(0, 0);
    c->LineTo(2560, 0);
    c->LineTo(0, 2560);
    if (c == &closed) c->LineTo(0, 0);
    c->MoveTo(5120, 0);
    c->LineTo(7680, 0);
    c->LineTo(7680, 2560);
    if (c == &closed) c->LineTo(5120, 0);
  }
  const PixelCoverage cover = CellCoverage(open);
  EXPECT_EQ(cover, CellCoverage(closed));
  EXPECT_EQ(cover.count({1, 1}), 1u);
  EXPECT_EQ(cover.at({1, 1}), 255);

  // Once taken, lines are ignored until the next move or reset.
  open.LineTo(100000, 100000);
  EXPECT_EQ(CellCoverage(open), cover);
  open.MoveTo(0, 0);
  EXPECT_FALSE(open.IsSorted());
  EXPECT_TRUE(CellCoverage(open).empty());
}

TEST(CellOutlines, MatchPlainAggOnAPolygon) {
  const int points[][2] = {{300, 200}, {9000, 1500}, {6100, 7300}, {2500, 5200}, {4000, 3000}};
  CellOutline outline;
  agg::rasterizer_scanline_aa<> ras;
  for (int i = 0; i < 5; ++i) {
    if (i == 0) {
      outline.MoveTo(points[i][0], points[i][1]);
      ras.move_to(points[i][0], points[i][1]);
    } else {
      outline.LineTo(points[i][0], points[i][1]);
      ras.line_to(points[i][0], points[i][1]);
    }
  }
  const PixelCoverage ours = CellCoverage(outline);
  EXPECT_GT(ours.size(), 200u);
  EXPECT_EQ(ours, AggCoverage(ras));
}

// Every kind of line the cells take: within a row, within a cell, down and
// up, vertical, leftwards, across many columns and rows, on pixel edges.
TEST(CellOutlines, MatchPlainAggOnLinesOfEveryKind) {
  const std::vector<std::vector<std::pair<int, int>>> shapes = {
      {{300, 200}, {9000, 1500}, {6100, 7300}, {2500, 5200}, {4000, 3000}},
      {{512, 512}, {512, 4096}, {2560, 4096}, {2560, 512}},
      {{100, 100}, {200, 130}, {150, 240}},
      {{-3000, -700}, {5000, 300}, {-1200, 2900}},
      {{0, 0}, {25600, 256}, {25600, 512}, {0, 768}},
      {{1000, 0}, {1001, 30000}, {1300, 30000}},
  };
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    CellOutline outline;
    agg::rasterizer_scanline_aa<> ras;
    for (std::size_t k = 0; k < shapes[i].size(); ++k) {
      const auto [x, y] = shapes[i][k];
      if (k == 0) {
        outline.MoveTo(x, y);
        ras.move_to(x, y);
      } else {
        outline.LineTo(x, y);
        ras.line_to(x, y);
      }
    }
    const PixelCoverage ours = CellCoverage(outline);
    EXPECT_FALSE(ours.empty()) << "shape " << i;
    EXPECT_EQ(ours, AggCoverage(ras)) << "shape " << i;
  }
}

// A line wider than 16384 pixels is made as its two halves, and only so:
// not the halves and the whole line again.
TEST(CellOutlines, AVeryWideLineGivesTheCellsOfItsTwoHalves) {
  const int wide = 20000 * 256;
  CellOutline whole, halves;
  whole.MoveTo(0, 0);
  whole.LineTo(wide, 3 * 256);
  whole.LineTo(0, 6 * 256);
  halves.MoveTo(0, 0);
  halves.LineTo(wide / 2, 3 * 256 / 2);
  halves.LineTo(wide, 3 * 256);
  halves.LineTo(0, 6 * 256);
  const PixelCoverage cover = CellCoverage(whole);
  EXPECT_EQ(cover, CellCoverage(halves));
  EXPECT_EQ(cover.at({100, 3}), 255);
}

// Cells beyond the store's limit are dropped; after a reset the store
// takes cells again.
TEST(CellOutlines, CellsBeyondTheLimitAreDroppedUntilTheReset) {
  CellOutline outline;
  // A cell a row for each vertical edge (inside its pixel), over more rows
  // than the limit allows: the right edge's cells are the ones dropped.
  const int rows = static_cast<int>(CellStore::kMaxCells / 2) + 1000;
  outline.MoveTo(128, 0);
  outline.LineTo(128, rows * 256);
  outline.LineTo(640, rows * 256);
  outline.LineTo(640, 0);
  const CellStore& full = outline.Cells();
  EXPECT_EQ(full.total_cells(), CellStore::kMaxCells);

  outline.Reset();
  outline.MoveTo(0, 0);
  outline.LineTo(2560, 0);
  outline.LineTo(0, 2560);
  EXPECT_EQ(CellCoverage(outline).at({1, 1}), 255);
}

TEST(NodeArrayPaths, ClosedLoopsOrientationAndLeaveOutMode) {
  CNodeArray a;
  // A closed clockwise loop, an open one, a loop that misses its start by
  // a hair, and a closed counter-clockwise one.
  a.AddNode(PathNode(0, 0, NODE_START));
  a.AddNode(PathNode(1, 0, NODE_LINE));
  a.AddNode(PathNode(0, 0, NODE_LINE | NODE_END | NODE_CW));
  a.AddNode(PathNode(5, 5, NODE_START));
  a.AddNode(PathNode(6, 5, NODE_LINE | NODE_END));
  a.AddNode(PathNode(7, 7, NODE_START));
  a.AddNode(PathNode(8, 7, NODE_LINE));
  a.AddNode(PathNode(7.000001, 7, NODE_LINE | NODE_END));
  a.AddNode(PathNode(9, 9, NODE_START));
  a.AddNode(PathNode(10, 9, NODE_LINE));
  a.AddNode(PathNode(9, 9, NODE_LINE | NODE_END));

  a.BuildAggPath(false);
  auto v = Vertices(a.StrokePath);
  const unsigned cw = unsigned(agg::path_cmd_end_poly) | agg::path_flags_close | agg::path_flags_cw;
  const unsigned ccw =
      unsigned(agg::path_cmd_end_poly) | agg::path_flags_close | agg::path_flags_ccw;
  ASSERT_EQ(v.size(), 13u);
  EXPECT_EQ(v[0].first, agg::path_cmd_move_to);
  EXPECT_EQ(v[2].first, agg::path_cmd_line_to);
  EXPECT_EQ(v[3].first, cw);
  EXPECT_EQ(v[4].first, agg::path_cmd_move_to);  // the open loop has no end
  EXPECT_EQ(v[6].first, agg::path_cmd_move_to);
  EXPECT_EQ(v[9].first, agg::path_cmd_move_to);  // the missed start stays open
  EXPECT_EQ(v[12].first, ccw);

  a.BuildAggPath(true);
  EXPECT_TRUE(a.Nodes[0].flags & NODE_CLOSEDLOOP);
  EXPECT_FALSE(a.Nodes[3].flags & NODE_CLOSEDLOOP);
  EXPECT_FALSE(a.Nodes[5].flags & NODE_CLOSEDLOOP);
  v = Vertices(a.StrokePath);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[0].second, (std::vector<double>{5, 5}));
  EXPECT_EQ(v[2].second, (std::vector<double>{7, 7}));
}

TEST(PathNodes, ExtendedPrecisionTruncatesExactly) {
  // Just below an integer, where rounding to double would reach it.
  const long double below = 2816.0L - 1e-15L;
  const long double above = -2816.0L + 1e-15L;
  ASSERT_LT(below, 2816.0L);
  EXPECT_EQ(TruncToSubpixel(below), 2815);
  EXPECT_EQ(TruncToSubpixel(above), -2815);
  EXPECT_EQ(TruncToSubpixel(2816.0L), 2816);
  EXPECT_EQ(TruncToSubpixel(-0.75L), 0);
  EXPECT_EQ(TruncToSubpixel(-1e30L), std::numeric_limits<int>::min());
}

TEST(NodeArrayPaths, TheStrokeOutlineOfAnOpenLineIsOneClosedLoop) {
  CNodeArray a;
  a.AddNode(PathNode(0, 0, NODE_START));
  a.AddNode(PathNode(10, 0, NODE_LINE | NODE_END));
  a.StrokeWidth = 2;
  a.LineJoin = agg::round_join;
  a.LineCap = agg::butt_cap;
  const int saved = Globals.OptimalNodes;

  // Off: the stroke nodes are left as they were.
  Globals.OptimalNodes = 0;
  a.StrokeNodes.assign(1, NODE(3, 3, NODE_START));
  a.BuildStrokePath(false);
  ASSERT_EQ(a.StrokeNodes.size(), 1u);
  EXPECT_EQ(a.StrokeNodes[0].x, 3);

  // On: the butt-capped stroke is the 10 x 2 rectangle around the line,
  // starting with a loop start and ending on its first point.
  Globals.OptimalNodes = 1;
  a.BuildStrokePath(false);
  Globals.OptimalNodes = saved;
  const std::vector<NODE>& s = a.StrokeNodes;
  ASSERT_GE(s.size(), 5u);
  EXPECT_EQ(s.front().flags, static_cast<DWORD>(NODE_START));
  for (std::size_t i = 1; i < s.size(); ++i) EXPECT_EQ(s[i].flags, static_cast<DWORD>(NODE_LINE));
  EXPECT_EQ(s.back().x, s.front().x);
  EXPECT_EQ(s.back().y, s.front().y);
  for (const NODE& n : s) {
    EXPECT_NEAR(std::fabs(n.x - 5), 5, 1e-9) << n.x;
    EXPECT_NEAR(std::fabs(n.y), 1, 1e-9) << n.y;
  }
}
