// The magnetic nodes tool on a hosted layout view: the stroke's nodes
// meeting in its middle, a drag building the centre path as an LED graphic,
// a click building nothing, chaining with no free node, and the nearby-node
// count kept at one at least.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/Units.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ShapePart.h"
#include "tools/MagNodesTool.h"

namespace {

class MagNodesToolTest : public HostedLayoutViewTest {
 public:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    SetDisplayUnits(kUnitsInches);
    // A stroke 8 long and 1 high.
    stroke = AddShapePart(Editor(), "stroke", "S 0,0 L 0,1 L 8,1 L 8,0 L 0,0 E");
    Editor().ZoomToGraphics(false, 0.5f, false);
    Editor().SelectGraphic(stroke, false, false, 0, 0, 0, false, true);
    ASSERT_TRUE(StartMagNodesTool(&Editor()));
    ASSERT_NE(Tool(), nullptr);
  }
  void TearDown() override {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    SetDisplayUnits(kUnitsMillimetres);
    HostedLayoutViewTest::TearDown();
  }
  CMagNodesTool* Tool() { return dynamic_cast<CMagNodesTool*>(Editor().GetTool()); }
  LPARAM Lp(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }
  void Send(UINT message, WPARAM wParam, POINT p) {
    SendMessage(Editor().GetWorkWindow(), message, wParam, Lp(p));
    Pump();
  }
  int Graphics() {
    int n = 0;
    void* position = nullptr;
    while (Editor().GetNextGraphic(position)) ++n;
    return n;
  }
  CGraphic* Named(const char* name) {
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (std::strcmp(g->Name, name) == 0) return g;
    return nullptr;
  }

  CGraphic* stroke = nullptr;
};

TEST_F(MagNodesToolTest, TheNodesOfAStrokeNarrowerThanTwiceTheTravelMeetInItsMiddle) {
  CMagNodes& nodes = Tool()->processor;
  ASSERT_FALSE(nodes.sourceNodes.empty());
  nodes.workingNodes = nodes.sourceNodes;
  nodes.preserveHoles = true;
  nodes.Travel(0.6f);
  int merged = 0;
  for (const SRCNODE& n : nodes.workingNodes) {
    if (n.IsRemoved()) continue;
    if (n.IsMerged()) {
      ++merged;
      EXPECT_NEAR(n.y, 0.5f, nodes.clearance);
    }
  }
  // The two long sides meet all along the stroke.
  EXPECT_GT(merged, 500);

  // Without PreserveHoles nothing of a meeting pair is left.
  nodes.workingNodes = nodes.sourceNodes;
  nodes.preserveHoles = false;
  nodes.Travel(0.6f);
  int left = 0;
  for (const SRCNODE& n : nodes.workingNodes)
    if (!n.IsRemoved() && std::fabs(n.y - 0.5f) < nodes.clearance && n.x > 1 && n.x < 7) ++left;
  EXPECT_EQ(left, 0);
}

TEST_F(MagNodesToolTest, ADragBuildsTheCentrePathAndAClickBuildsNothing) {
  const int before = Graphics();
  const POINT a = Editor().RealToWindow(FPOINT(2, 0.5f));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, a);
  Send(WM_LBUTTONUP, 0, a);
  EXPECT_EQ(Graphics(), before);

  const POINT b = Editor().RealToWindow(FPOINT(2, 1.1f));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, a);
  Send(WM_MOUSEMOVE, MK_LBUTTON, b);
  Send(WM_LBUTTONUP, 0, b);
  ASSERT_EQ(Graphics(), before + 2);
  CGraphic* raw = Named("Raw LED Source");
  ASSERT_NE(raw, nullptr);
  EXPECT_TRUE(raw->Type2 & EO2_NOEDIT);
  CGraphic* built = Tool()->plainBuilt;
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(built->Flags3 & PF3_LED);
  // The centre path runs along the middle of the stroke.
  int inMiddle = 0;
  for (VEC* v = raw->Vecs->GetFirst(); v; v = raw->Vecs->GetNext(v))
    if (std::fabs(v->end.y - 0.5f) < 0.01f) ++inMiddle;
  EXPECT_GT(inMiddle, raw->Vecs->GetCount() / 2);
  ASSERT_NE(built->Vecs->GetFirst(), nullptr);
  EXPECT_LT(built->Vecs->GetCount(), raw->Vecs->GetCount());
}

TEST_F(MagNodesToolTest, ChainingWithNoFreeNodeChangesNothingAndTheNearbyCountStaysPositive) {
  CMagNodes& nodes = Tool()->processor;
  nodes.path.clear();
  for (SRCNODE& n : nodes.workingNodes) n.SetUsed(true);
  EXPECT_FALSE(nodes.ChainOne());
  EXPECT_TRUE(nodes.path.empty());
  nodes.workingNodes.clear();
  EXPECT_FALSE(nodes.ChainOne());
  EXPECT_TRUE(nodes.path.empty());

  Tool()->nearbyCount = 2;
  for (int i = 0; i < 3; ++i) Tool()->OnCommand(CMagNodesTool::kFewerNearby, 0);
  EXPECT_EQ(Tool()->nearbyCount, 1);
  Tool()->OnCommand(CMagNodesTool::kMoreNearby, 0);
  EXPECT_EQ(Tool()->nearbyCount, 2);
}

}  // namespace
