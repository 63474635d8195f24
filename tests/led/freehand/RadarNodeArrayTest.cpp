// The radar node array of the single-run trimming: nodes along a graphic at
// the step its rectangle gives, the nearness test and the nodes written
// back as paths.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/freehand/MagNode.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

FRECT Rect(float l, float b, float r, float t) {
  FRECT out;
  out.InitLBRT(l, b, r, t);
  return out;
}

struct Graphic {
  Graphic() { g.Create(nullptr, nullptr, false); }
  ~Graphic() { g.Delete(); }
  CGraphic g;
};

}  // namespace

TEST(RadarNodeArrayTest, NodesFollowTheStepOfTheRectangle) {
  struct Case {
    const char* name;
    FRECT scale;
    float length;          // of one straight piece from (0, 0) along +x
    std::vector<float> x;  // the nodes' x
  } cases[] = {
      // Height 4: step 4 x 0.005 = 0.02; a piece of exactly 2s gives nodes at
      // s and 2s and then its end node, the last two at the same place.
      {"exactly 2s", Rect(0, 0, 1, 4), 0.04f, {0, 0.02f, 0.04f, 0.04f}},
      {"at most s", Rect(0, 0, 1, 4), 0.02f, {0, 0.02f}},
      // Height 0: the width, 6, is the scale: step 0.03.
      {"zero height", Rect(0, 0, 6, 0), 0.06f, {0, 0.03f, 0.06f, 0.06f}},
      // A scale below 2 is raised to it: the step is never below 0.01.
      {"floor", Rect(0, 0, 0.5f, 0.5f), 0.02f, {0, 0.01f, 0.02f, 0.02f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Graphic g;
    g.g.Vecs->AddVec(VEC(VT_START | VT_END, 0, 0));
    g.g.Vecs->AddVec(VEC(VT_LINE | VT_END, c.length, 0));
    CMagNodeArray nodes;
    const FRECT bounds = nodes.InitNodes(g.g, c.scale, 0.005f);
    ASSERT_EQ(nodes.size(), c.x.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_NEAR(nodes[i].x, c.x[i], 1e-6) << i;
    // The start carries VT_START alone; the end node its element's VT_END.
    EXPECT_EQ(nodes.front().flags, VT_START);
    EXPECT_EQ(nodes.back().flags, VT_LINE | VT_END);
    EXPECT_FLOAT_EQ(bounds.right, c.length);
  }
  Graphic empty;
  CMagNodeArray none;
  const FRECT zero = none.InitNodes(empty.g, Rect(0, 0, 1, 1), 0.005f);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(zero.left, 0);
  EXPECT_EQ(zero.right, 0);
  EXPECT_EQ(zero.top, 0);
}

TEST(RadarNodeArrayTest, NearnessIsStrictlyInsideTheDistance) {
  CMagNodeArray nodes;
  EXPECT_FALSE(nodes.IsNearNode(0, 0, 1));
  nodes.push_back(MagNode(3, 4));
  EXPECT_FALSE(nodes.IsNearNode(0, 0, 5)) << "exactly r";
  EXPECT_TRUE(nodes.IsNearNode(0, 0, 5.001f));
}

TEST(RadarNodeArrayTest, NodesBecomePathsWhereverTheGapIsReached) {
  struct Case {
    const char* name;
    std::vector<float> x;
    std::vector<DWORD> flags;
  } cases[] = {
      {"one node", {0}, {VT_START | VT_END}},
      {"exactly g apart", {0, 1}, {VT_START | VT_END, VT_START | VT_END}},
      {"a path and a lone node", {0, 0.5f, 2}, {VT_START, VT_LINE | VT_END, VT_START | VT_END}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CMagNodeArray nodes;
    for (float x : c.x) {
      MagNode n(x, 0);
      n.flags = VT_LINE;  // not read
      nodes.push_back(n);
    }
    VECLIST list;
    list.AddVec(VEC(VT_START | VT_END, 9, 9));  // stays in front
    EXPECT_EQ(nodes.ToVectorList(list, 1.0f), static_cast<int>(c.x.size()) + 1);
    std::vector<DWORD> flags;
    for (VEC* v = list.GetNext(list.GetFirst()); v; v = list.GetNext(v)) flags.push_back(v->flags);
    EXPECT_EQ(flags, c.flags);
  }
}
