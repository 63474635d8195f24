// The revectorize clean-up and the node smoothing built on it: corners
// found on evenly spaced outlines, runs fitted with arcs and lines, loops
// resampled into evenly spaced nodes with their corners kept.
#include "effects/smoothing/RevectorizeCleanup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "core/GeomConstants.h"
#include "effects/smoothing/SmoothNodes.h"
#include "effects/smoothing/UniformNodeSet.h"
#include "geometry/curves/arc.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"

namespace {

// A closed square of side 4 with n nodes a side, starting in the middle of
// the bottom side so that every corner has neighbours on both sides.
void Square(CNodeArray& a, int n) {
  const double step = 4.0 / n;
  std::vector<std::pair<double, double>> pts;
  // Starts at node n / 2, so with n = 10 the step is 0.4 and the first node is (2, 0). The last
  // loop runs up to and including n / 2, which repeats that node and closes the outline at 41
  // nodes. Each corner is added once, as the first node of its side.
  for (int i = n / 2; i < n; ++i) pts.emplace_back(i * step, 0);
  for (int i = 0; i < n; ++i) pts.emplace_back(4, i * step);
  for (int i = 0; i < n; ++i) pts.emplace_back(4 - i * step, 4);
  for (int i = 0; i < n; ++i) pts.emplace_back(0, 4 - i * step);
  for (int i = 0; i <= n / 2; ++i) pts.emplace_back(i * step, 0);
  for (auto& [x, y] : pts) a.Nodes.emplace_back(x, y, NODE_LINE);
}

// Adds n + 1 nodes; taking i % n gives the last one exactly the coordinates of the first, where
// cos and sin of a full turn could differ in the last bits.
void Circle(CNodeArray& a, int n, double r) {
  for (int i = 0; i <= n; ++i) {
    const double t = 2 * kPiExact * (i % n) / n;
    a.Nodes.emplace_back(r * std::cos(t), r * std::sin(t), NODE_LINE);
  }
}

// The pointers belong to the list and are good only while it lives and keeps its elements.
std::vector<const VEC*> Elements(VECLIST& list) {
  std::vector<const VEC*> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(v);
  return out;
}

TEST(RevectorizeCleanup, FindsCornersAndFitsRunsWithArcsAndLines) {
  {
    SCOPED_TRACE("square of 4 x 10 nodes: exactly the four corners");
    CNodeArray a;
    Square(a, 10);
    CRevectorizeCleanup c;
    c.Clear();
    c.Init(&a, 0.02f);
    // 0.02 times the side of 4.
    EXPECT_FLOAT_EQ(c.Tolerance(), 0.08f);
    FindCorners(c, a);
    std::vector<std::pair<double, double>> corners;
    for (const NODE& n : a.Nodes)
      if (n.flags & kNodeCorner) corners.emplace_back(n.x, n.y);
    // The order is that of the walk from the middle of the bottom side, so (0, 0) comes last.
    // Exact comparison works because the corner nodes are made from index 0 and carry no rounding.
    const std::vector<std::pair<double, double>> expected = {{4, 0}, {4, 4}, {0, 4}, {0, 0}};
    EXPECT_EQ(corners, expected);
  }
  {
    SCOPED_TRACE("circle: a few arcs, none much past 170 degrees, closed");
    CNodeArray a;
    Circle(a, 120, 5);
    CRevectorizeCleanup c;
    c.Init(&a, 0.02f);
    TurnRecordList records = BuildTurnRecords(a);
    // Only nodes with a neighbour on both sides get a record: 121 nodes less the two ends.
    ASSERT_EQ(records.size(), 119u);
    for (const TURNREC& r : records) EXPECT_EQ(r.change, 0);
    std::unique_ptr<VECLIST> list(c.Revectorize(records));
    ASSERT_TRUE(list);
    auto e = Elements(*list);
    ASSERT_GE(e.size(), 3u);
    // The start element plus at most four arcs. Neighbouring nodes are 3 degrees apart, so an arc
    // may reach 173 degrees; two such arcs cover only 346, and the full 360 summed below therefore
    // takes at least three.
    EXPECT_LE(e.size(), 5u);
    double total = 0;
    for (std::size_t i = 1; i < e.size(); ++i) {
      ASSERT_TRUE(e[i]->flags & VT_ARC) << i;
      const double sweep = std::fabs(e[i]->GetSweep()) * kRadToDeg;
      EXPECT_LE(sweep, 170 + 3.0 + 1e-3) << "one node's step past the limit at most";
      EXPECT_NEAR(e[i]->aux.DistanceTo(FPOINT(0, 0)), 0, 1e-3);
      total += sweep;
    }
    // The sweeps are added without their sign. A gap between arcs would leave the sum short of
    // 360, and an overlap would push it over.
    EXPECT_NEAR(total, 360, 1e-2);
    EXPECT_TRUE(e.back()->flags & VT_END);
    EXPECT_EQ(e.back()->end, e.front()->end);
  }
  {
    SCOPED_TRACE("straight run: one line");
    CNodeArray a;
    for (int i = 0; i < 12; ++i) a.Nodes.emplace_back(i * 0.5, 1, NODE_LINE);
    CRevectorizeCleanup c;
    c.Init(&a, 0.02f);
    std::unique_ptr<VECLIST> list(c.Revectorize(BuildTurnRecords(a)));
    auto e = Elements(*list);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_TRUE(e[1]->flags & VT_LINE);
    // Tested apart from VT_LINE, since finding the line bit set does not rule out the arc bit.
    EXPECT_EQ(e[1]->flags & VT_ARC, 0u);
    EXPECT_EQ(e[1]->end, FPOINT(5.5f, 1));
    EXPECT_TRUE(e[1]->flags & VT_END);
  }
  {
    SCOPED_TRACE("a turn above 50 degrees ends the arc there");
    // A gentle arc, then a 60 degree kink at (10, y), then straight on.
    CNodeArray a;
    // The slope of 0.002 x² at x = 10 is 0.04, hence atan(0.04) as the direction the kink is
    // measured from. The last chord, from x = 9, has slope 0.038, so the actual turn is slightly
    // above 60 degrees and clearly past the limit of 50.
    for (int i = 0; i <= 10; ++i) a.Nodes.emplace_back(i, 0.002 * i * i, NODE_LINE);
    const NODE kink = a.Nodes.back();
    const double dir = std::atan(0.04) + 60 / kRadToDeg;
    for (int i = 1; i <= 5; ++i)
      a.Nodes.emplace_back(kink.x + i * std::cos(dir), kink.y + i * std::sin(dir), NODE_LINE);
    CRevectorizeCleanup c;
    c.Init(&a, 0.02f);
    std::unique_ptr<VECLIST> list(c.Revectorize(BuildTurnRecords(a)));
    // Looks for any element ending at the kink, because the number of pieces before and after it
    // is not fixed here. The margin of 1e-4 absorbs the step from double nodes to float vectors.
    bool endsAtKink = false;
    for (const VEC* v : Elements(*list))
      if (v->end.DistanceTo(FPOINT(static_cast<float>(kink.x), static_cast<float>(kink.y))) < 1e-4)
        endsAtKink = true;
    EXPECT_TRUE(endsAtKink);
  }
  {
    SCOPED_TRACE("two nodes: no records, no list");
    CNodeArray a;
    a.Nodes.emplace_back(0, 0, NODE_LINE);
    a.Nodes.emplace_back(1, 0, NODE_LINE);
    EXPECT_TRUE(BuildTurnRecords(a).empty());
    CRevectorizeCleanup c;
    c.Init(&a, 0.02f);
    EXPECT_EQ(c.Revectorize({}), nullptr);
    // The caller owns the returned list. This conversion needs no turn records, so it works on two
    // nodes where the fit has nothing to go on.
    std::unique_ptr<VECLIST> lines(c.NodesToVecList());
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->GetCount(), 3) << "start, a line of length 0, the line";
  }
}

TEST(RevectorizeCleanup, CornerSearchesOnThreadsDoNotShareBuffers) {
  // Each context owns its walk buffers: two searches side by side give what
  // each gives alone.
  CNodeArray a, b;
  Square(a, 10);
  Circle(b, 200, 3);
  // The context is made once per call and reused for all 200 rounds, so anything left over from
  // one search would show in the next. The corner flags live on the nodes and are cleared each
  // round; otherwise old marks would be counted as new finds.
  auto countCorners = [](CNodeArray& nodes) {
    CRevectorizeCleanup c;
    c.Init(&nodes, 0.02f);
    int found = 0;
    for (int round = 0; round < 200; ++round) {
      for (NODE& n : nodes.Nodes) n.flags &= ~kNodeCorner;
      FindCorners(c, nodes);
      found = 0;
      for (const NODE& n : nodes.Nodes) found += (n.flags & kNodeCorner) ? 1 : 0;
    }
    return found;
  };
  // Both start at values the checks below reject, so a thread that stored no result fails the
  // test.
  int squareCorners = 0, circleCorners = -1;
  std::thread t1([&] { squareCorners = countCorners(a); });
  std::thread t2([&] { circleCorners = countCorners(b); });
  // Both joins must come before the counts are read, since the threads write them by reference.
  t1.join();
  t2.join();
  EXPECT_EQ(squareCorners, 4);
  EXPECT_EQ(circleCorners, 0);
}

// Ten nodes 0.1 apart with a step length g of 1.0. The run from 0 holds nodes 1, 2 and 3. From
// node 4 only 0.5 of length is left, well under 1.2 g, so no further run is found.
TEST(UniformNodeSet, RunsStopBeforeCornersButTakeOneThatStartsThem) {
  CNodeArray a;
  for (int i = 0; i < 10; ++i) a.Nodes.emplace_back(i * 0.1, 0, NODE_LINE);
  a.Nodes[1].flags |= kNodeCorner;
  a.Nodes[4].flags |= kNodeCorner;
  UniformNodeSet set(a, 1.0f);
  int stop = -1;
  ASSERT_TRUE(set.NextSet(0, stop));
  EXPECT_EQ(stop, 4) << "node 1 starts the run and is taken; node 4 ends it";
  EXPECT_EQ(set.Size(), 3);
  EXPECT_FALSE(set.NextSet(4, stop)) << "the tail never passes 1.2 g";
  EXPECT_FALSE(set.NextSet(8, stop));
  double angle = -1;
  // All nodes lie on y = 0, so one step of length 1.0 from the origin lands at x = 1 with
  // direction 0.
  const DPOINT u = set.NextUniformPoint(DPOINT::FromDoubles(0, 0), angle);
  EXPECT_NEAR(u.x, 1.0, 1e-9);
  EXPECT_NEAR(angle, 0, 1e-12);
}

// The vector owns the graphic. The returned pointer stays good when the vector grows, because only
// the unique_ptrs move.
CGraphic* NewPart(std::vector<std::unique_ptr<CGraphic>>& keep) {
  keep.push_back(std::make_unique<CGraphic>());
  CGraphic* g = keep.back().get();
  g->Create(nullptr, nullptr, false);
  return g;
}

// The last point gets VT_END, but the loop closes only if the caller repeats the first point
// there. Two points make a start and a single line.
void AddPolygon(VECLIST& list, const std::vector<FPOINT>& points) {
  list.AddVec(VEC(VT_START, points[0].x, points[0].y));
  for (std::size_t i = 1; i < points.size(); ++i)
    list.AddVec(VEC(VT_LINE | (i + 1 == points.size() ? VT_END : 0), points[i].x, points[i].y));
}

std::vector<FPOINT> Points(VECLIST& list) {
  std::vector<FPOINT> out;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) out.push_back(v->end);
  return out;
}

TEST(SmoothNodes, ResamplesLoopsEvenlyAndKeepsCorners) {
  std::vector<std::unique_ptr<CGraphic>> keep;
  {
    SCOPED_TRACE("jittery circle of 300 lines: even nodes about 1 % of the height apart");
    CGraphic* g = NewPart(keep);
    std::vector<FPOINT> pts;
    for (int i = 0; i <= 300; ++i) {
      const double t = 2 * kPiExact * (i % 300) / 300;
      // The radius alternates between 4.99 and 5.01, a zigzag that smoothing has to remove. The
      // index is taken modulo 300 so that the closing point equals the first.
      const double r = 5 + ((i % 300) % 2 ? 0.01 : -0.01);
      pts.emplace_back(static_cast<float>(5 + r * std::cos(t)),
                       static_cast<float>(5 + r * std::sin(t)));
    }
    AddPolygon(*g->Vecs, pts);
    g->RecalcBoundsDefault();
    ASSERT_TRUE(SmoothNodes(g, 0.02f, 10, false));
    std::vector<FPOINT> out = Points(*g->Vecs);
    const double height = g->Vecs->GetBounds().Height();
    ASSERT_GT(out.size(), 50u);
    EXPECT_EQ(out.front(), out.back()) << "closed";
    double least = 1e9, most = 0;
    // Begins with the pair 1 and 2. A first line of length 0, such as NodesToVecList gives, would
    // otherwise bring the least distance down to 0.
    for (std::size_t i = 2; i < out.size(); ++i) {
      const double d = out[i].DistanceTo(out[i - 1]);
      least = std::min(least, d);
      most = std::max(most, d);
    }
    EXPECT_GT(least, 0.005 * height);
    EXPECT_LT(most, 0.02 * height);
    // No corner: every joint turns gently.
    for (std::size_t i = 2; i + 1 < out.size(); ++i) {
      const double a = out[i - 1].AngleTo(out[i]), b = out[i].AngleTo(out[i + 1]);
      // The remainder brings the difference into the range from -pi to pi: directions of 179 and
      // -179 degrees differ by 2, not 358.
      EXPECT_LT(std::fabs(std::remainder(b - a, 2 * kPiExact)), 20 / kRadToDeg) << i;
    }
  }
  {
    SCOPED_TRACE("rectangle: the four corners stay sharp and in place");
    CGraphic* g = NewPart(keep);
    // Starts inside the bottom side, so that none of the four corners falls on the seam of the
    // loop.
    AddPolygon(*g->Vecs, {FPOINT(2, 0), FPOINT(6, 0), FPOINT(6, 3), FPOINT(0, 3), FPOINT(0, 0),
                          FPOINT(2, 0)});
    g->RecalcBoundsDefault();
    ASSERT_TRUE(SmoothNodes(g, 0.02f, 10, false));
    std::vector<FPOINT> out = Points(*g->Vecs);
    // The corners are taken from the result's own bounds, so a shrunken rectangle would pass the
    // distance test too; the width and height checks below rule that out.
    const FRECT b = g->Vecs->GetBounds();
    const FPOINT corners[] = {FPOINT(b.left, b.bottom), FPOINT(b.right, b.bottom),
                              FPOINT(b.right, b.top), FPOINT(b.left, b.top)};
    for (const FPOINT& c : corners) {
      double nearest = 1e9;
      for (const FPOINT& p : out) nearest = std::min(nearest, static_cast<double>(p.DistanceTo(c)));
      EXPECT_LT(nearest, 0.02 * 3) << c.x << "," << c.y;
    }
    EXPECT_NEAR(b.Width(), 6, 0.1);
    EXPECT_NEAR(b.Height(), 3, 0.1);
    // The sides stay straight: every node lies on the rectangle's edge.
    for (const FPOINT& p : out) {
      // The distance to the nearest of the four sides.
      const double edge = std::min({std::fabs(p.x - b.left), std::fabs(p.x - b.right),
                                    std::fabs(p.y - b.bottom), std::fabs(p.y - b.top)});
      EXPECT_LT(edge, 0.02) << p.x << "," << p.y;
    }
  }
}

TEST(RevectorizeNodes, RefitsLoopsAndKeepsTheVectorsWhenNoLoopIsLeft) {
  std::vector<std::unique_ptr<CGraphic>> keep;
  {
    SCOPED_TRACE("a circle of lines and a two-node loop: the circle as arcs, the other dropped");
    CGraphic* g = NewPart(keep);
    std::vector<FPOINT> pts;
    for (int i = 0; i <= 120; ++i) {
      const double t = 2 * kPiExact * (i % 120) / 120;
      pts.emplace_back(static_cast<float>(5 + 4 * std::cos(t)),
                       static_cast<float>(5 + 4 * std::sin(t)));
    }
    AddPolygon(*g->Vecs, pts);
    // Two nodes give no turn records, so nothing can be fitted to this loop.
    AddPolygon(*g->Vecs, {FPOINT(20, 20), FPOINT(21, 20)});
    g->RecalcBoundsDefault();
    ASSERT_TRUE(RevectorizeNodes(g, 0.02f, false));
    EXPECT_STREQ(g->GetNameSafe(g), "Revectorized");
    EXPECT_EQ(g->Vecs->CountLoops(), 1);
    int arcs = 0;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v))
      arcs += (v->flags & VT_ARC) ? 1 : 0;
    EXPECT_GE(arcs, 2);
    // The input had 123 elements, so a small count shows that the lines were really replaced.
    EXPECT_LE(g->Vecs->GetCount(), 8);
  }
  {
    SCOPED_TRACE("only a two-node loop: nothing fitted, the vectors stay");
    CGraphic* g = NewPart(keep);
    AddPolygon(*g->Vecs, {FPOINT(0, 0), FPOINT(1, 0)});
    g->RecalcBoundsDefault();
    const std::vector<FPOINT> before = Points(*g->Vecs);
    EXPECT_FALSE(RevectorizeNodes(g, 0.02f, false));
    // Compared exactly: after a failed fit the vectors must be untouched, not merely close.
    EXPECT_EQ(Points(*g->Vecs), before);
  }
}

}  // namespace
