// The magnetic nodes tool on a hosted layout view: the stroke's nodes
// meeting in its middle, a drag building the centre path as an LED graphic,
// a click building nothing, chaining with no free node, the nearby-node
// count kept at one at least, and radar mode's modules along the stroke
// made into "RadarLED".
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/Units.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ShapePart.h"
#include "tests/support/TestPaths.h"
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

  // The tool on an upright stroke 1 wide and 24 high: the radar's nearby
  // nodes reach across it, and a side holds several modules.
  void StartOnUpright() {
    CGraphic* upright = AddShapePart(Editor(), "upright", "S 0,0 L 0,24 L 1,24 L 1,0 L 0,0 E");
    Editor().SelectGraphic(upright, false, false, 0, 0, 0, false, true);
    ASSERT_TRUE(StartMagNodesTool(&Editor()));
    ASSERT_NE(Tool(), nullptr);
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

// The default data's SL-1B module as the database's only row while a
// test runs.
class RadarModule {
 public:
  RadarModule() {
    saved_.swap(GetLEDModules());
    std::vector<CLEDModule> rows;
    std::string error;
    ReadModuleDocumentFile(FixturesFolder() + "/../../data/LED/Modules/SIGNLED.xml",
                           rows, error);
    for (const CLEDModule& m : rows)
      if (std::strcmp(m.Part_Number, "SL-1B") == 0) GetLEDModules().Add(m);
  }
  ~RadarModule() { saved_.swap(GetLEDModules()); }
  bool Loaded() const { return !GetLEDModules().empty(); }

 private:
  CLEDModules saved_;
};

TEST_F(MagNodesToolTest, RadarModePlacesModulesAClearanceInsideOrInTheMiddleOfANarrowStroke) {
  RadarModule module;
  ASSERT_TRUE(module.Loaded());
  ASSERT_NO_FATAL_FAILURE(StartOnUpright());
  struct Case {
    const char* clearance;  // "m_nDefLEDClearance", inches
    float centre;           // where the left side's modules stand
  };
  // 0.1 leaves the modules 0.1 inside the left edge; 0.4 is more than a
  // third of the stroke's width, so they stand in its middle.
  for (const Case& c : {Case{"0.1", 0.1f}, Case{"0.4", 0.5f}}) {
    SCOPED_TRACE(c.clearance);
    CurrentSettingsStore->SetString("m_nDefLEDClearance", c.clearance);
    CMagNodesTool& tool = *Tool();
    tool.placed.clear();
    tool.processor.moduleEdgeNodes.clear();
    tool.processor.radarIndex = 0;
    const int count = tool.PlaceAlongOutline();
    EXPECT_TRUE(tool.radarMode);
    ASSERT_GE(count, 3);
    // The left side's modules, away from the stroke's ends.
    int onLeft = 0;
    for (const CLEDModule& m : tool.placed) {
      if (m.y < 1 || m.y > 23 || m.x > 0.75f) continue;
      ++onLeft;
      EXPECT_NEAR(m.x, c.centre, 0.02f) << m.y;
    }
    EXPECT_GE(onLeft, 2);
    // Neighbours on the left side stand about the module's spacing apart.
    const float spacing = tool.toolModule.GetMaxSpacing();
    for (size_t i = 1; i < tool.placed.size(); ++i) {
      const CLEDModule& a = tool.placed[i - 1];
      const CLEDModule& b = tool.placed[i];
      if (b.IsRunStart() || a.x > 0.75f || b.x > 0.75f || a.y < 1 || b.y > 23) continue;
      EXPECT_LT(a.DistanceTo(b), 1.05f * spacing);
      EXPECT_GT(a.DistanceTo(b), 0.9f * spacing);
    }
  }
  CurrentSettingsStore->SetString("m_nDefLEDClearance", "0");
}

TEST_F(MagNodesToolTest, RadarLEDChainsThePlacedModulesAndTheWalkEndsWithTheOutline) {
  RadarModule module;
  ASSERT_TRUE(module.Loaded());
  ASSERT_NO_FATAL_FAILURE(StartOnUpright());
  CMagNodesTool& tool = *Tool();
  // Nothing placed: no graphic.
  EXPECT_EQ(tool.MakeRadarLED(), nullptr);
  const int count = tool.PlaceAlongOutline();
  ASSERT_GE(count, 3);
  // The walk is at the outline's end: a further step places nothing.
  EXPECT_FALSE(tool.RadarStep(false));
  EXPECT_EQ(static_cast<int>(tool.placed.size()), count + 1);
  const int before = Graphics();
  CGraphic* led = tool.MakeRadarLED();
  ASSERT_NE(led, nullptr);
  EXPECT_EQ(Graphics(), before + 1);
  EXPECT_STREQ(led->Name, "RadarLED");
  EXPECT_TRUE(led->Flags3 & PF3_LED);
  int starts = 0, curves = 0, runStarts = 0;
  for (VEC* v = led->Vecs->GetFirst(); v; v = led->Vecs->GetNext(v)) {
    if (v->IsStart()) ++starts;
    if (v->IsBezier()) ++curves;
  }
  for (const CLEDModule& m : tool.placed)
    if (m.IsRunStart()) ++runStarts;
  EXPECT_EQ(starts, runStarts);
  EXPECT_EQ(starts + curves, static_cast<int>(tool.placed.size()));
}

}  // namespace
