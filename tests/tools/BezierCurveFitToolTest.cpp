// The fit inspector of the developer mode on a hosted layout view: F on a
// rectangle, Up converting again with the larger tolerance, the corner
// window kept at one point at least, and stepping and taking back a
// segment.
#include <gtest/gtest.h>

#include "core/DeveloperMode.h"
#include "core/Units.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ShapePart.h"
#include "tools/BezierCurveFitTool.h"

namespace {

// Runs the fit inspector against a closed 8 by 4 rectangle and checks its engine state and output
// graphic after each command. SetUp switches the developer mode on, without which the tool refuses
// to start, and each test then starts the tool itself. Key hands a command straight to the tool
// and pumps the messages it caused; it does not test for a missing tool, so a successful start has
// to come first.
class BezierCurveFitToolTest : public HostedLayoutViewTest {
 public:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    SetDeveloperModeForTest(true);
    rect = AddShapePart(Editor(), "rectangle", "S 0,0 L 8,0 L 8,4 L 0,4 L 0,0 E");
  }
  void TearDown() override {
    // A test may end with the tool still active. It is taken out of the editor before it is
    // destroyed, and both happen while the hosted view still exists.
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    SetDeveloperModeForTest(false);
    HostedLayoutViewTest::TearDown();
  }
  CBezierCurveFitTool* Tool() { return dynamic_cast<CBezierCurveFitTool*>(Editor().GetTool()); }
  void Key(UINT command) {
    Tool()->OnCommand(command, 0);
    Pump();
  }
  static int Count(CGraphic* g, DWORD bit) {
    int n = 0;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v))
      if (v->flags & bit) ++n;
    return n;
  }

  CGraphic* rect = nullptr;
};

TEST_F(BezierCurveFitToolTest, OnlyTheDeveloperModeStartsIt) {
  SetDeveloperModeForTest(false);
  EXPECT_FALSE(StartBezierCurveFitTool(&Editor(), rect));
  SetDeveloperModeForTest(true);
  EXPECT_TRUE(StartBezierCurveFitTool(&Editor(), rect));
  ASSERT_NE(Tool(), nullptr);
  EXPECT_FALSE(Tool()->engine.points.empty());
}

TEST_F(BezierCurveFitToolTest,
       FOnARectangleGivesFourLinesWithAStrokeOfTwiceTheToleranceAndUpConverts) {
  ASSERT_TRUE(StartBezierCurveFitTool(&Editor(), rect));
  Key(CBezierCurveFitTool::kConvert);
  CGraphic* output = Tool()->output;
  ASSERT_NE(output, nullptr);
  EXPECT_STREQ(output->Name, "Bezier Vectorized");
  EXPECT_EQ(Count(output, VT_START), 1);
  EXPECT_EQ(Count(output, VT_LINE), 4);
  EXPECT_EQ(output->Vecs->GetCount(), 5);
  // The stroke spans the tolerance on both sides of the path: for a height of 4 that is 2 * 0.001
  // * 4 = 0.008.
  EXPECT_NEAR(output->GetStrokeWidth(), 2 * 0.001f * output->GetBoundsHeight(), 1e-6);

  Key(CBezierCurveFitTool::kTolUp);
  // One press multiplies the tolerance by 1.3, from 0.001 to 0.0013. The output is read from the
  // tool again below, not through the earlier pointer, because converting again may replace the
  // graphic.
  EXPECT_FLOAT_EQ(Tool()->engine.tolerance, 0.001f * 1.3f);
  ASSERT_NE(Tool()->output, nullptr);
  EXPECT_NEAR(Tool()->output->GetStrokeWidth(),
              2 * 0.001f * 1.3f * Tool()->output->GetBoundsHeight(), 1e-6);
  EXPECT_EQ(Count(Tool()->output, VT_LINE), 4);
}

TEST_F(BezierCurveFitToolTest, CtrlCKeepsACornerWindowOfOnePointAndCornersAreStillFound) {
  ASSERT_TRUE(StartBezierCurveFitTool(&Editor(), rect));
  for (int i = 0; i < 8; ++i) Key(CBezierCurveFitTool::kCornerNarrower);
  EXPECT_EQ(Tool()->engine.cornerWindow, 1);
  // No kConvert is sent in this test, so this output comes from the start or from the narrowing
  // commands.
  ASSERT_NE(Tool()->output, nullptr);
  EXPECT_EQ(Count(Tool()->output, VT_LINE), 4);
}

TEST_F(BezierCurveFitToolTest, BackspaceAfterTheFirstStepTakesTheSegmentBack) {
  ASSERT_TRUE(StartBezierCurveFitTool(&Editor(), rect));
  Key(CBezierCurveFitTool::kStep);
  EXPECT_TRUE(Tool()->stepping);
  ASSERT_EQ(Tool()->engine.segEnds.size(), 1u);
  Key(CBezierCurveFitTool::kUndoSegment);
  EXPECT_TRUE(Tool()->engine.segEnds.empty());
  // With no segment left the current curve has no extent: its end lies on its start.
  EXPECT_EQ(Tool()->engine.bez.p0, Tool()->engine.bez.p3);
}

}  // namespace
