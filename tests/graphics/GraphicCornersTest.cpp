// Rounded corners with a radius for each turn direction, the corner
// threshold the effects pass to the outliner, and outlines added to or
// drawn from a graphic's vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

// A square, clockwise (y up: every corner a right turn) or not.
void AddSquare(VECLIST& list, float s, bool clockwise) {
  list.AddVec(VEC(VT_START, 0, 0));
  if (clockwise) {
    list.AddVec(VEC(VT_LINE, 0, s));
    list.AddVec(VEC(VT_LINE, s, s));
    list.AddVec(VEC(VT_LINE, s, 0));
  } else {
    list.AddVec(VEC(VT_LINE, s, 0));
    list.AddVec(VEC(VT_LINE, s, s));
    list.AddVec(VEC(VT_LINE, 0, s));
  }
  list.AddVec(VEC(VT_LINE | VT_END, 0, 0));
}

std::vector<const VEC*> Arcs(VECLIST& list) {
  std::vector<const VEC*> arcs;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->flags & VT_ARC) arcs.push_back(v);
  return arcs;
}

class Corners : public ::testing::Test {
 protected:
  void SetUp() override { g.Create(nullptr, nullptr, false); }
  void TearDown() override { g.Delete(); }
  CGraphic g;
};

}  // namespace

TEST_F(Corners, EachTurnDirectionTakesItsRadius) {
  struct Case {
    bool clockwise;
    double right, left;
    int arcs;
    double radius;
  };
  const Case cases[] = {
      {true, 1, 0, 4, 1},       // right turns: the right radius
      {false, 1, 0, 0, 0},      // left turns with a left radius of 0 stay sharp
      {false, 1, 0.5, 4, 0.5},  // left turns: the left radius
  };
  for (const Case& c : cases) {
    g.Vecs->RemoveAll();
    AddSquare(*g.Vecs, 10, c.clockwise);
    std::vector<FPOINT> rounded;
    EXPECT_EQ(g.RadiusCorners(c.right, c.left, nullptr, &rounded, nullptr, false), 0);
    const std::vector<const VEC*> arcs = Arcs(*g.Vecs);
    ASSERT_EQ(static_cast<int>(arcs.size()), c.arcs) << c.clockwise << c.left;
    EXPECT_EQ(rounded.size(), arcs.size());
    for (const VEC* arc : arcs) {
      EXPECT_NEAR(std::hypot(arc->end.x - arc->aux.x, arc->end.y - arc->aux.y), c.radius, 1e-3);
    }
    // The loop stays one closed loop.
    EXPECT_EQ(g.Vecs->CountLoops(), 1);
    EXPECT_TRUE(g.Vecs->IsLoopClosed(g.Vecs->GetFirst()));
  }
}

TEST_F(Corners, ANodeRoundsOnlyItsCorner) {
  struct Case {
    int node;  // position in the list
    FPOINT corner;
  };
  // The corner after the node's element, and for the loop's end element the
  // closing corner at the start.
  const Case cases[] = {{1, FPOINT(0, 10)}, {4, FPOINT(0, 0)}};
  for (const Case& c : cases) {
    g.Vecs->RemoveAll();
    AddSquare(*g.Vecs, 10, true);
    VEC* node = g.Vecs->GetFirst();
    for (int i = 0; i < c.node; ++i) node = g.Vecs->GetNext(node);
    g.RadiusCorners(1, 1, node, nullptr, nullptr, false);
    const std::vector<const VEC*> arcs = Arcs(*g.Vecs);
    ASSERT_EQ(arcs.size(), 1u) << c.node;
    // The arc's centre lies one unit inside the corner on both axes.
    EXPECT_NEAR(std::fabs(arcs[0]->aux.x - c.corner.x), 1, 1e-3) << c.node;
    EXPECT_NEAR(std::fabs(arcs[0]->aux.y - c.corner.y), 1, 1e-3) << c.node;
    EXPECT_TRUE(g.Vecs->IsLoopClosed(g.Vecs->GetFirst()));
  }
}

TEST_F(Corners, ShallowAndExcludedCornersStaySharp) {
  // A corner of 5 degrees at (10, 0) among three sharp ones.
  g.Vecs->AddVec(VEC(VT_START, 0, 0));
  g.Vecs->AddVec(VEC(VT_LINE, 10, 0));
  g.Vecs->AddVec(VEC(VT_LINE, 20, 0.8749f));
  g.Vecs->AddVec(VEC(VT_LINE, 10, 10));
  g.Vecs->AddVec(VEC(VT_LINE | VT_END, 0, 0));
  std::vector<FPOINT> rounded;
  const std::vector<FPOINT> excluded = {FPOINT(10, 10.00005f)};
  g.RadiusCorners(0.5, 0.5, nullptr, &rounded, &excluded, false);
  EXPECT_EQ(Arcs(*g.Vecs).size(), 2u);
  ASSERT_EQ(rounded.size(), 2u);
  for (const FPOINT& p : rounded) {
    EXPECT_FALSE(p.x == 10 && p.y == 0) << "the 5-degree corner";
    EXPECT_FALSE(p.x == 10 && p.y == 10) << "the excluded corner";
  }
}

TEST_F(Corners, ThresholdFollowsTheStrokeOrTheDynamicEffects) {
  ASSERT_NE(g.Blender, nullptr);
  EXPECT_FLOAT_EQ(g.GetCornerThreshold(false), -1);
  g.Blender->DynOutline.Options = 0x1 | 0x2 | 0x8;
  EXPECT_FLOAT_EQ(g.GetCornerThreshold(false), 30);
  EXPECT_FLOAT_EQ(g.GetCornerThreshold(true), 30);
  g.Blender->DynOutline.Options = 0x8;  // off: the shadow's or the contour's bits
  g.Blender->DynShadow.Options = 0x4;
  g.Blender->DynContour.Options = 0x20;
  EXPECT_FLOAT_EQ(g.GetCornerThreshold(true), 30);
  EXPECT_FLOAT_EQ(g.GetCornerThreshold(false), 150);
}

TEST_F(Corners, OutlinesAreAddedBesideTheVectors) {
  AddSquare(*g.Vecs, 10, true);
  g.Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
  // Unstroked and no distance: nothing to do.
  EXPECT_EQ(g.OutlineByStroke(0, 0, -1), 0);
  EXPECT_EQ(g.Vecs->GetCount(), 5);

  g.AddOutlines(1, 0, false, 0);
  EXPECT_EQ(g.Vecs->CountLoops(), 2);
  g.Vecs->RemoveAll();
  AddSquare(*g.Vecs, 10, true);
  g.AddOutlines(1, 0, false, 1);
  EXPECT_EQ(g.Vecs->CountLoops(), 3) << "the square, its outline and the second one";
  const FRECT bounds = g.Vecs->GetBounds();
  EXPECT_NEAR(bounds.right - bounds.left, 14, 0.01) << "the second lies 1 + 1 out";
}
