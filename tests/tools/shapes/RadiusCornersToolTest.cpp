// Radius corners through its bar and tool in a hosted layout view: a run
// over a part or a group is one undo step, a click on a rounded corner's
// marker runs again without that corner, a click on it once more brings
// it back, and a click on a corner rounds that corner alone.
#include <gtest/gtest.h>

#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/PartEditTool.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "tests/support/HostedLayoutView.h"
#include "tools/shapes/RadiusCornersTool.h"
#include "tools/shapes/ShapeStrings.h"
#include "tools/shapes/ShapeTools.h"
#include "ui/propbars/RadiusCornersPropBar.h"

namespace {

class RadiusCornersToolTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    InstallPartEditTool();
    InstallShapeTools();
    FRECT shown;
    shown.InitLBRT(0, 0, 20, 12.5f);
    Editor().SetView(shown);
    bar_ = std::make_unique<CRadiusCornersPropBar>();
    bar_->outside = 0.063f;
    bar_->inside = 0.094f;
  }
  void TearDown() override {
    bar_.reset();
    HostedLayoutViewTest::TearDown();
  }
  // A clockwise square of side 2 at (x, y).
  CGraphic* AddSquare(float x, float y) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.AddRectLoop(0, 2, 2, 0);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(x, y);
    g.Type |= EO_PART;
    return Editor().AddPart(g, false, false, 0);
  }
  static int Arcs(const CGraphic* g) {
    int n = 0;
    for (VEC* v = g->Vecs->GetFirst(); v; v = g->Vecs->GetNext(v))
      if (v->flags & VT_ARC) ++n;
    return n;
  }
  int Steps() { return Editor().m_pHistory->GetSize(); }

  std::unique_ptr<CRadiusCornersPropBar> bar_;
};

TEST_F(RadiusCornersToolTest, MarkerClicksRunAgainAsTheOneStepOfTheCurrentState) {
  CGraphic* square = AddSquare(1, 1);
  Editor().SelectGraphic(square);
  const int steps = Steps();
  bar_->RunRadius(&Editor());
  EXPECT_EQ(Arcs(square), 4);
  ASSERT_EQ(bar_->rounded.size(), 4u);
  EXPECT_EQ(Steps(), steps + 1);

  // The radius corners command starts the tool on the part.
  SendMessage(Editor().GetWorkWindow(), WM_COMMAND, kCmdRadiusCorners, 0);
  DispatchQueuedMessages();
  ASSERT_NE(dynamic_cast<CRadiusCornersTool*>(Editor().GetTool()), nullptr);

  auto click = [&](const FPOINT& p) {
    const POINT w = Editor().RealToWindow(p);
    SendMessage(Editor().GetWorkWindow(), WM_LBUTTONDOWN, MK_LBUTTON,
                MAKELPARAM(static_cast<WORD>(w.x), static_cast<WORD>(w.y)));
  };
  const FPOINT first = bar_->rounded[0];
  click(first);
  EXPECT_EQ(bar_->excluded.size(), 1u);
  EXPECT_EQ(Arcs(square), 3);
  EXPECT_EQ(Steps(), steps + 1);
  click(first);
  EXPECT_TRUE(bar_->excluded.empty());
  EXPECT_EQ(Arcs(square), 4);
  EXPECT_EQ(Steps(), steps + 1);
  Editor().m_pHistory->Undo();
  EXPECT_EQ(Arcs(square), 0);
}

TEST_F(RadiusCornersToolTest, AGroupIsOneStepAndAClickRoundsOneCorner) {
  CGraphic* a = AddSquare(1, 1);
  CGraphic* b = AddSquare(5, 1);
  CGroup* group = Editor().AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  Editor().SelectGraphic(group);
  const int steps = Steps();
  bar_->RunRadius(&Editor());
  EXPECT_EQ(Arcs(a), 4);
  EXPECT_EQ(Arcs(b), 4);
  EXPECT_EQ(Steps(), steps + 1);
  Editor().m_pHistory->Undo();
  EXPECT_EQ(Arcs(a), 0);
  EXPECT_EQ(Arcs(b), 0);

  // A corner away from every marker: rounded alone, one step.
  EXPECT_TRUE(bar_->RoundSingleCorner(b, FPOINT(7, 3), 0.1f));
  EXPECT_EQ(Arcs(b), 1);
  EXPECT_FALSE(bar_->RoundSingleCorner(b, FPOINT(6, 2), 0.1f));
}

}  // namespace
