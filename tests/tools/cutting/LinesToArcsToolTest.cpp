// Lines to arcs over a layout view with its bar: a traced circle of 64
// lines becoming a few arcs within the tolerance of its height as one undo
// step, previews rebuilt from the unchanged graphic, a tolerance of 0
// keeping the former one, and Esc leaving the graphic as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/undo/ActionGroup.h"
#include "tests/support/VecListCompare.h"
#include "tests/tools/cutting/CuttingTestSupport.h"
#include "tools/cutting/LinesToArcsTool.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/cutting/LinesToArcsPropBar.h"

namespace {

using namespace cutting_test;

// A traced circle: n lines between nodes on the circle.
std::string Polygon(float cx, float cy, float r, int n) {
  std::string text;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * M_PI * (i % n) / n;
    char node[64];
    std::snprintf(node, sizeof node, "%s %.6f,%.6f", i == 0 ? "S" : " L", cx + r * std::cos(a),
                  cy + r * std::sin(a));
    text += node;
  }
  return text + " E";
}

int Count(VECLIST& list, DWORD bit) {
  int n = 0;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v))
    if (v->flags & bit) ++n;
  return n;
}

class LinesToArcsToolTest : public CuttingToolTest<CLinesToArcsPropBar> {
 protected:
  UINT BarCreationId() const override { return 1205; }
  void SetUp() override {
    CuttingToolTest::SetUp();
    InstallLinesToArcsTool();
    circle_ = AddShapePart(Editor(), "circle", Polygon(2, 2, 1, 64));
  }
  CLinesToArcsTool* Start() {
    Select(circle_);
    Command(kCmdLinesToArcs);
    return GetLinesToArcsTool();
  }
  void Type(const char* text) {
    CEditBox* box = bar_->GetItem(kLTATolerance);
    ASSERT_NE(box, nullptr);
    box->SetWindowText(text);
    Pump();
  }
  CGraphic* circle_ = nullptr;
};

TEST_F(LinesToArcsToolTest, ATracedCircleBecomesAFewArcsAsOneStep) {
  CLinesToArcsTool* tool = Start();
  ASSERT_NE(tool, nullptr);
  EXPECT_FLOAT_EQ(tool->tolerance, 6);
  EXPECT_TRUE(circle_->Type & EO_NODRAW);
  const int steps = history_->GetPosition();
  bar_->OnBarCommand(kLTADone);
  Pump();
  EXPECT_EQ(GetLinesToArcsTool(), nullptr);
  EXPECT_FALSE(circle_->Type & EO_NODRAW);
  ASSERT_EQ(history_->GetPosition(), steps + 1);
  auto* step = dynamic_cast<CActionGroup*>(history_->GetAt(steps));
  ASSERT_NE(step, nullptr);
  EXPECT_STREQ(step->GetName(), "Lines To Arcs");
  const int arcs = Count(*circle_->Vecs, VT_ARC);
  EXPECT_GE(arcs, 1);
  EXPECT_LE(arcs, 4);
  EXPECT_EQ(Count(*circle_->Vecs, VT_LINE), 0);
  // Every node and arc midpoint within 0.06 % of the height (2) of the
  // circle through the traced nodes.
  VECLIST list("VEC");
  circle_->CopyNormalizedVectors(list, false);
  FPOINT last;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    std::vector<FPOINT> points;
    if (!v->IsStart()) v->ToPoints(last, 0.05, 0, points);
    points.push_back(v->end);
    for (const FPOINT& p : points) EXPECT_NEAR(std::hypot(p.x - 2, p.y - 2), 1, 2 * 0.0006 + 1e-5);
    last = v->end;
  }
  EXPECT_FLOAT_EQ(store_.GetFloat(nullptr, "m_nLTATolerance", "0"), 6);
}

TEST_F(LinesToArcsToolTest, PreviewsStartFromTheGraphicAndEscChangesNothing) {
  VECLIST* before = circle_->Vecs->Clone();
  CLinesToArcsTool* tool = Start();
  ASSERT_NE(tool, nullptr);
  Type("3");
  EXPECT_FLOAT_EQ(tool->tolerance, 3);
  const std::string atThree = ShapeText(*tool->preview->Vecs);
  Type("30");
  EXPECT_FLOAT_EQ(tool->tolerance, 30);
  Type("3");
  EXPECT_EQ(ShapeText(*tool->preview->Vecs), atThree);
  // 0 keeps the former tolerance and preview.
  Type("0");
  EXPECT_FLOAT_EQ(tool->tolerance, 3);
  EXPECT_EQ(ShapeText(*tool->preview->Vecs), atThree);

  const int steps = history_->GetPosition();
  SendMessage(Editor().GetWorkWindow(), WM_CHAR, 27, 0);
  Pump();
  EXPECT_EQ(GetLinesToArcsTool(), nullptr);
  EXPECT_EQ(history_->GetPosition(), steps);
  // Byte for byte, but for the marks of direction and smooth nodes that
  // drawing the graphic sets.
  VECLIST* after = circle_->Vecs->Clone();
  after->ClearFlags(VT_CCW | VT_CW | VT_TANGENT);
  before->ClearFlags(VT_CCW | VT_CW | VT_TANGENT);
  EXPECT_TRUE(SameVectors(*after, *before));
  VECLIST::Destroy(after);
  EXPECT_FALSE(circle_->Type & EO_NODRAW);
  VECLIST::Destroy(before);
}

}  // namespace
