// The bevel loops: the inner loop of a square, the joins at an inner corner
// (mitre, chamfer, rounded) by the settings, arcs skipped when the loops
// are read, the side faces along a straight or a curved profile, and the
// polygon lists of a bevelled graphic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "core/GeomConstants.h"
#include "geometry/curves/bez.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/live/view3d/3DPolygonList.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/ShapeNotation.h"
#include "tools/bevel/BevLoops.h"

namespace {

class BevLoopsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
  }
  void TearDown() override { CurrentSettingsStore = saved_; }
  static CBevLoops Read(const std::string& shape) {
    VECLIST list("VEC");
    AddShape(list, shape);
    CBevLoops loops;
    loops.FromVectorList(list);
    return loops;
  }
  static int CountFlagged(const CBevLoop& loop, std::uint32_t flags) {
    int n = 0;
    for (const BEVNODE& node : loop.nodes)
      if ((node.flags & flags) == flags) ++n;
    return n;
  }
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
};

constexpr const char* kSquare = "S 0,0 L 0,2 L 2,2 L 2,0 L 0,0 E";

// A clockwise outline whose only inner corner, at (0, 2), turns left by the
// angle (degrees) from the upward left side.
std::string InnerCorner(double degrees) {
  const double a = (90 + degrees) / kRadToDeg;
  char text[200];
  std::snprintf(text, sizeof text, "S 0,0 L 0,2 L %.7f,%.7f L 3,5 L 3,0 L 0,0 E", 2 * std::cos(a),
                2 + 2 * std::sin(a));
  return text;
}

TEST_F(BevLoopsTest, AClockwiseSquareGivesASmallerSquareWithoutJoins) {
  CBevLoops outer = Read(kSquare);
  ASSERT_EQ(outer.loops.size(), 1u);
  ASSERT_EQ(outer.loops[0].GetCount(), 4);
  CBevLoops inner;
  outer.BuildInnerLoops(inner, 0.25, 0.5, true);
  ASSERT_EQ(inner.loops.size(), 1u);
  const CBevLoop& loop = inner.loops[0];
  ASSERT_EQ(loop.GetCount(), 4);
  EXPECT_EQ(CountFlagged(loop, kBevJoin), 0);
  EXPECT_NEAR(loop.bounds.left, 0.25, 1e-5);
  EXPECT_NEAR(loop.bounds.right, 1.75, 1e-5);
  EXPECT_NEAR(loop.bounds.bottom, 0.25, 1e-5);
  EXPECT_NEAR(loop.bounds.top, 1.75, 1e-5);
  // Closed: every node starts where the one before it ends, at the depth.
  const BEVNODE* previous = &loop.nodes.back();
  for (const BEVNODE& n : loop.nodes) {
    EXPECT_NEAR(n.start.x, previous->end.x, 1e-5);
    EXPECT_NEAR(n.start.y, previous->end.y, 1e-5);
    EXPECT_EQ(n.start.z, 0.5);
    EXPECT_EQ(n.end.z, 0.5);
    previous = &n;
  }
}

// Whichever way an outline and its hole run, the bevel goes into the
// filled ring: the outline's inner loop inside it, the hole's outside it.
TEST_F(BevLoopsTest, TheBevelGoesIntoTheFillWhicheverWayTheLoopsRun) {
  struct Case {
    const char* name;
    const char* shape;
  };
  const Case cases[] = {
      {"clockwise outline, counter-clockwise hole",
       "S 0,0 L 0,4 L 4,4 L 4,0 L 0,0 E S 1,1 L 3,1 L 3,3 L 1,3 L 1,1 E"},
      {"counter-clockwise outline, clockwise hole",
       "S 0,0 L 4,0 L 4,4 L 0,4 L 0,0 E S 1,1 L 1,3 L 3,3 L 3,1 L 1,1 E"},
      {"both clockwise", "S 0,0 L 0,4 L 4,4 L 4,0 L 0,0 E S 1,1 L 1,3 L 3,3 L 3,1 L 1,1 E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    VECLIST list("VEC");
    AddShape(list, c.shape);
    g.SetVectors(&list, false, true, false);
    g.Flags4 |= PF4_BEVEL;
    g.Bevel.DepthRatio = 0.0625f;  // 0.25 of the ring's height of 4
    g.Bevel.SecondRatio = 0.125f;
    g.Bevel.Flags = 1;
    C3DPolygonList top, sides;
    ASSERT_TRUE(BuildBevelPolygons(&g, &top, &sides));
    ASSERT_EQ(top.CountPolygons(), 2);
    // The outline's inner loop: 0.25 in from the outline all round.
    EXPECT_NEAR(top.left, 0.25, 1e-5);
    EXPECT_NEAR(top.right, 3.75, 1e-5);
    EXPECT_NEAR(top.bottom, 0.25, 1e-5);
    EXPECT_NEAR(top.top, 3.75, 1e-5);
    // The hole's: 0.25 out from the hole, no face left inside the hole.
    for (const DPOINT3& v : top.vertices) {
      const bool inHole = v.x > 1.0 - 1e-5 && v.x < 3.0 + 1e-5 && v.y > 1.0 - 1e-5 &&
                          v.y < 3.0 + 1e-5;
      EXPECT_FALSE(inHole) << v.x << ", " << v.y;
    }
  }
}

TEST_F(BevLoopsTest, AnInnerCornerIsMitredUpToTheLimitElseChamferedOrRounded) {
  struct Case {
    double turn;
    const char* miter;
    std::uint32_t joinFlags;  // 0: mitred, no join node
    bool several;             // more than one join node
  };
  const Case cases[] = {
      {40, "1", 0, false},
      {60, "1", 0, false},  // exactly "Globals.BevelOAT": still a mitre
      {90, "1", kBevJoin | kBevChamfer, false},
      {90, "0", kBevJoin | kBevRound, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.turn) + " degrees, miter " + c.miter);
    store_.SetString("Globals.BevelOAT", "60");
    store_.SetString("Globals.BevelMiter", c.miter);
    CBevLoops outer = Read(InnerCorner(c.turn));
    CBevLoops inner;
    outer.BuildInnerLoops(inner, 0.1, 0.2, true);
    ASSERT_EQ(inner.loops.size(), 1u);
    const CBevLoop& loop = inner.loops[0];
    const int joins = CountFlagged(loop, kBevJoin);
    if (c.joinFlags == 0) {
      EXPECT_EQ(joins, 0);
      EXPECT_EQ(loop.GetCount(), 5);
    } else {
      EXPECT_EQ(CountFlagged(loop, c.joinFlags), joins);
      if (c.several)
        EXPECT_GT(joins, 1);
      else
        EXPECT_EQ(joins, 1);
      // A join node carries the index of the side after the corner.
      for (const BEVNODE& n : loop.nodes)
        if (n.flags & kBevJoin) EXPECT_EQ(n.index, 2);
    }
    }
}

TEST_F(BevLoopsTest, ArcsAreSkippedAndAListWithoutLinesGivesNothing) {
  // The arc over the top adds no node; the next line starts at its end.
  CBevLoops loops = Read("S 0,0 L 0,2 A 2,2 1,2 -3.1415927 L 2,0 L 0,0 E");
  ASSERT_EQ(loops.loops.size(), 1u);
  const CBevLoop& loop = loops.loops[0];
  ASSERT_EQ(loop.GetCount(), 3);
  auto second = std::next(loop.nodes.begin());
  EXPECT_NEAR(second->start.x, 2, 1e-6);
  EXPECT_NEAR(second->start.y, 2, 1e-6);
  EXPECT_EQ(second->index, 2);
  EXPECT_TRUE(Read("S 0,0 A 2,0 1,0 3.1415927 A 0,0 1,0 3.1415927 E").loops.empty());

  // A bevelled graphic without lines leaves both lists empty.
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  VECLIST list("VEC");
  list.AddVec(VEC(VT_START | VT_END, 1, 1));
  g.SetVectors(&list, false, true, false);
  g.Flags4 |= PF4_BEVEL;
  C3DPolygonList top, sides;
  EXPECT_TRUE(BuildBevelPolygons(&g, &top, &sides));
  EXPECT_TRUE(top.vertices.empty());
  EXPECT_TRUE(sides.vertices.empty());
}

TEST_F(BevLoopsTest, SideFacesFollowTheProfileAndTheListsTakeThePolygons) {
  CBevLoops outer = Read(kSquare);
  CBevLoops inner;
  outer.BuildInnerLoops(inner, 0.25, 0.5, true);
  CBevLoops straight;
  straight.BuildSideFaces(outer, inner, 0.5, nullptr);
  ASSERT_EQ(straight.loops.size(), 4u);
  const CBevLoop& face = straight.loops[0];
  ASSERT_EQ(face.GetCount(), 4);
  EXPECT_EQ(face.nodes.front().start.flag, 1);
  EXPECT_EQ(CountFlagged(face, kBevFace), 4);
  // From the outline at height 0 to the inner loop at the depth.
  double low = 1, high = 0;
  for (const BEVNODE& n : face.nodes) {
    low = std::fmin(low, n.start.z);
    high = std::fmax(high, n.start.z);
  }
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 0.5);
  const BEZ profile(FPOINT(0, 0), FPOINT(0, 0.8f), FPOINT(0, 0.8f), FPOINT(1, 1));
  CBevLoops curved;
  curved.BuildSideFaces(outer, inner, 0.5, &profile);
  EXPECT_EQ(curved.loops.size(), 80u);

  C3DPolygonList sides;
  for (const CBevLoop& f : curved.loops) f.WritePolygon(sides, CBevLoop::kFaceMode);
  EXPECT_EQ(sides.CountPolygons(), 80);
  EXPECT_EQ(sides.vertices.size(), 320u);
  EXPECT_NEAR(sides.left, 0, 1e-6);
  EXPECT_NEAR(sides.right, 2, 1e-6);

  // The whole build on a bevelled square 2 high: the top face is the inner
  // square at the depth, the sides four quads along a straight profile.
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  VECLIST list("VEC");
  AddShape(list, kSquare);
  g.SetVectors(&list, false, true, false);
  g.Flags4 |= PF4_BEVEL;
  g.Bevel.DepthRatio = 0.125f;
  g.Bevel.SecondRatio = 0.25f;
  g.Bevel.Flags = 1;
  C3DPolygonList top;
  sides.Clear();
  EXPECT_TRUE(BuildBevelPolygons(&g, &top, &sides));
  EXPECT_EQ(top.CountPolygons(), 1);
  ASSERT_EQ(top.vertices.size(), 4u);
  for (const DPOINT3& v : top.vertices) EXPECT_EQ(v.z, 0.5);
  EXPECT_NEAR(top.left, 0.25, 1e-5);
  EXPECT_EQ(sides.CountPolygons(), 4);
  // Without the bevel nothing is built.
  g.Flags4 &= ~PF4_BEVEL;
  top.Clear();
  EXPECT_TRUE(BuildBevelPolygons(&g, &top, &sides));
  EXPECT_TRUE(top.vertices.empty());
}

}  // namespace
