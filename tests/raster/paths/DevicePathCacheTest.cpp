// The device path cache: inside and edge tests in window pixels, the rule
// at a node's height, holes, and agreement with the node array's tests
// that the pick uses on letters.
#include "raster/paths/DevicePathCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/devicedata/NodeArray.h"
#include "tests/geometry/LetterShapes.h"

namespace {

// A loop of device points (layout point = device point), with the
// direction bit given.
void AddLoop(DevicePathCache& cache, const std::vector<POINT>& points, DWORD direction) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    DEVICEPATHNODE n;
    n.flags = direction | (i == 0 ? VT_START : VT_LINE) | (i + 1 == points.size() ? VT_END : 0);
    n.device = points[i];
    n.pt = FPOINT(static_cast<float>(points[i].x), static_cast<float>(points[i].y));
    cache.AddNode(n, true);
  }
}

std::vector<POINT> Box(LONG l, LONG t, LONG r, LONG b) {
  return {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
}

TEST(DevicePathCache, AnswersInsideAndEdgeQueriesInPixels) {
  DevicePathCache cache;
  EXPECT_FALSE(cache.ContainsPoint(5, 5)) << "empty";
  EXPECT_FALSE(cache.FindEdgeNear(5, 5, 3, nullptr, nullptr));
  // A hole first (not clockwise), then its clockwise outline.
  AddLoop(cache, Box(40, 40, 60, 60), VT_CCW);
  AddLoop(cache, Box(0, 0, 100, 100), VT_CW);
  EXPECT_FALSE(cache.ContainsPoint(10, 10)) << "not valid yet";
  cache.SetValid(true);
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {
      {10, 10, true},   {50, 50, false},  // in the hole
      {150, 50, false}, {10, 0, true},    // on the top edge: counted at the lower y
      {10, 100, false},                   // on the bottom edge: not
      {0, 50, true},    {100, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(cache.ContainsPoint(c.x, c.y), c.inside);
  }
  double d = -1;
  LINESEG edge;
  EXPECT_TRUE(cache.FindEdgeNear(50, 98, 3, &d, &edge)) << "2 pixels beside the bottom edge";
  EXPECT_NEAR(d, 2, 1e-6);
  EXPECT_EQ(edge.start, FPOINT(100, 100));
  EXPECT_EQ(edge.end, FPOINT(0, 100));
  EXPECT_TRUE(cache.FindEdgeNear(102, 50, 3, &d, nullptr));
  EXPECT_TRUE(cache.FindEdgeNear(102, 101, 3, &d, nullptr))
      << "beyond the corner but in the grown box: measured to the carrier line";
  EXPECT_FALSE(cache.FindEdgeNear(50, 95, 3, nullptr, nullptr));
  EXPECT_FALSE(cache.FindEdgeNear(105, 50, 3, nullptr, nullptr));
  EXPECT_EQ(cache.FigureStarts(), (std::vector<std::int32_t>{0, 5}));
  EXPECT_EQ(cache.FigureSizes(), (std::vector<std::int32_t>{5, 5}));
}

TEST(DevicePathCache, AgreesWithTheNodeArrayTestsOnLetters) {
  LetterShape (*builders[])(VECLIST&, FPOINT, bool) = {AddLetterO, AddLetterB, AddLetter8,
                                                       AddPercent};
  constexpr double kScale = 200;  // pixels per inch
  constexpr int kTolerance = 3;
  std::mt19937 rng(1984);
  for (auto build : builders) {
    VECLIST list("VEC");
    build(list, FPOINT(0, 0), true);
    list.ReorderLoops(nullptr, 0, nullptr, nullptr);
    CNodeArray nodes;
    nodes.BuildFromVecList(list, true);
    FRECT b;
    nodes.GetBounds(b);
    // Window pixels: y down from the top of the letter, on whole pixels, and
    // the node array moved onto the same whole pixels so that both tests see
    // one outline.
    DevicePathCache cache;
    cache.Reset(nodes.Nodes.size());
    for (NODE& n : nodes.Nodes) {
      DEVICEPATHNODE d;
      d.flags = n.flags;
      d.device = POINT{static_cast<LONG>(std::lround(n.x * kScale)),
                       static_cast<LONG>(std::lround((b.top - n.y) * kScale))};
      n.x = d.device.x / kScale;
      n.y = b.top - d.device.y / kScale;
      d.pt = FPOINT(static_cast<float>(n.x), static_cast<float>(n.y));
      cache.AddNode(d, false);
    }
    cache.SetValid(true);
    std::uniform_real_distribution<double> rx(b.left - 0.1, b.right + 0.1);
    std::uniform_real_distribution<double> ry(b.bottom - 0.1, b.top + 0.1);
    int compared = 0;
    for (int i = 0; i < 1000; ++i) {
      // Whole pixels, as the pick gives them.
      const int px = static_cast<int>(std::lround(rx(rng) * kScale));
      const int py = static_cast<int>(std::lround((b.top - ry(rng)) * kScale));
      const FPOINT p(static_cast<float>(px / kScale), static_cast<float>(b.top - py / kScale));
      double distance = 1e9;
      // Whole pixels lie exactly on the borders of the grown boxes; a hair
      // more in layout units takes those borders in on both sides.
      const bool near =
          nodes.HitTestEdge(p, static_cast<float>((kTolerance + 1e-3) / kScale), &distance);
      SCOPED_TRACE(testing::Message() << px << "," << py);
      if (!near || distance * kScale < kTolerance - 0.05) {
        double d = 0;
        EXPECT_EQ(cache.FindEdgeNear(px, py, kTolerance, &d, nullptr), near);
        if (near) EXPECT_NEAR(d, distance * kScale, 0.01);
      }
      // Points on an edge's pixel row are counted by each at its own rule.
      if (!nodes.HitTestEdge(p, static_cast<float>(1.0 / kScale), nullptr)) {
        EXPECT_EQ(cache.ContainsPoint(px, py), nodes.ContainsPoint(p.x, p.y));
        ++compared;
      }
    }
    EXPECT_GT(compared, 800);
  }
}

}  // namespace
