// The node commands of the vector edit tool on a closed letter loop and an
// open path: the list after each, exactly one history step with its name,
// and undo giving back the list and the pick.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "geometry/curves/arc.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "render/DIBRenderSurface.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/VecListCompare.h"
#include "geometry/dpoint.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"
#include "tests/tools/vecedit/VecEditListTest.h"

namespace {

// Positions: 0-3 the closed loop (a line along y = 0, a vertical line, a
// line back to the start), 4-6 the open path ending in a Bezier.
constexpr const char* kFixture =
    "S 0,0 L 10,0 L 10,10 L 0,0 E "
    "S 20,0 L 23,4 B 24,5 25,5 26,4 E";

class VecEditNodesTest : public VecEditListTest {
 protected:
  const char* Shape() const override { return kFixture; }
};

TEST_F(VecEditNodesTest, ConversionsKeepTheEndsAndMakeTheKind) {
  // Make Arc on (0, 0) - (10, 0): through the middle moved by a tenth of
  // the length in x and y.
  Pick(1, kPickLine);
  ExpectOneStep("Make Arc", [&] { tool_->OnCommand(kCmdMakeArc, 0); }, [&] {
    VEC* v = At(1);
    EXPECT_EQ(v->flags & (VT_ARC | VT_LINE | VT_BEZIER), VT_ARC);
    const ARC arc = v->ToArc(FPOINT(0, 0));
    EXPECT_NEAR(std::hypot(6 - arc.centre.x, 1 - arc.centre.y), arc.radius, 1e-4);
    EXPECT_EQ(v->end, FPOINT(10, 0));
    EXPECT_EQ(Count(), 7);
  });
  // The arc command converts as Make Arc does, as one step of that name.
  Pick(2, kPickLine);
  ExpectOneStep("Make Arc", [&] { tool_->OnCommand(kCmdAddArc, 0); }, [&] {
    EXPECT_EQ(At(2)->flags & (VT_ARC | VT_LINE | VT_BEZIER), VT_ARC);
    EXPECT_EQ(At(2)->end, FPOINT(10, 10));
    EXPECT_EQ(Count(), 7);
  });
  // Make Bezier on that arc keeps its ends; Make Line turns it back.
  Pick(1, kPickLine);
  tool_->MakeArc();
  Pick(1, kPickArc);
  ExpectOneStep("Make Bezier", [&] { tool_->OnCommand(kCmdMakeBezier, 0); }, [&] {
    EXPECT_EQ(At(1)->flags & (VT_ARC | VT_LINE | VT_BEZIER), VT_BEZIER);
    EXPECT_EQ(At(1)->end, FPOINT(10, 0));
    EXPECT_EQ(At(0)->end, FPOINT(0, 0));
  });
  Pick(1, kPickArc);
  ExpectOneStep("Make Line", [&] { tool_->OnCommand(kCmdMakeLine, 0); }, [&] {
    EXPECT_EQ(At(1)->flags & (VT_ARC | VT_LINE | VT_BEZIER), VT_LINE);
    EXPECT_EQ(At(1)->end, FPOINT(10, 0));
  });
}

TEST_F(VecEditNodesTest, ACommandThatDoesNotApplyRecordsNothing) {
  struct Case {
    const char* what;
    int position, type;
    UINT command;
  };
  const Case cases[] = {
      {"Make Line on a line", 1, kPickLine, kCmdMakeLine},
      {"Make Arc on an open path's start", 4, kPickNode, kCmdMakeArc},
      {"Insert on an open path's start", 4, kPickNode, kCmdInsertNow},
      {"Move Start/End on a loop's end node", 3, kPickNode, kCmdSetStartEnd},
      {"Break Loop on an open path's end node", 6, kPickNode, kCmdBreakLoop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pick(c.position, c.type);
    VECLIST* before = graphic_->Vecs->Clone();
    const int steps = history_->GetPosition();
    tool_->OnCommand(c.command, 0);
    EXPECT_EQ(history_->GetPosition(), steps);
    EXPECT_TRUE(SameVectors(*graphic_->Vecs, *before));
    VECLIST::Destroy(before);
  }
}

TEST_F(VecEditNodesTest, AddVectorOnAxisLinesKeepsTheAxisExactly) {
  struct Case {
    const char* what;
    int position;
    FPOINT point;
    bool keepY;
    float axis;
  };
  const Case cases[] = {
      {"horizontal line keeps y", 1, FPOINT(3.3f, 0.7f), true, 0},
      {"vertical line keeps x", 2, FPOINT(10.6f, 4.1f), false, 10},
  };
  for (const Case& c : cases) {
    Pick(c.position, kPickLine, &c.point);
    ExpectOneStep("Add Vector", [&] { tool_->AddVector(c.point, 1, nullptr, false); }, [&] {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(Count(), 8);
      const FPOINT split = At(c.position)->end;
      EXPECT_EQ(c.keepY ? split.y : split.x, c.axis);
      EXPECT_EQ(c.keepY ? split.x : split.y, c.keepY ? c.point.x : c.point.y);
      EXPECT_TRUE(At(c.position + 1)->flags & VT_LINE);
      EXPECT_EQ(At(c.position + 1)->end, c.position == 1 ? FPOINT(10, 0) : FPOINT(10, 10));
    });
  }
}

TEST_F(VecEditNodesTest, AddVectorOnABezierSplitsOffBothEnds) {
  // Points at the curve's start and end would split at the first or last
  // flattened point: both pieces keep a length and the end stays the loop's.
  const FPOINT points[] = {FPOINT(23, 4), FPOINT(26, 4), FPOINT(24.5f, 4.8f)};
  for (const FPOINT& p : points) {
    Pick(6, kPickBezier, &p);
    ExpectOneStep("Add Vector", [&] { tool_->AddVector(p, 1, nullptr, false); }, [&] {
      SCOPED_TRACE(p.x);
      ASSERT_EQ(Count(), 8);
      VEC* first = At(6);
      VEC* second = At(7);
      EXPECT_TRUE(first->flags & VT_BEZIER);
      EXPECT_TRUE(second->flags & VT_BEZIER);
      EXPECT_FALSE(first->flags & VT_END);
      EXPECT_TRUE(second->flags & VT_END);
      EXPECT_EQ(second->end, FPOINT(26, 4));
      EXPECT_GT(first->end.DistanceTo(FPOINT(23, 4)), 0.01);
      EXPECT_GT(first->end.DistanceTo(FPOINT(26, 4)), 0.01);
      // The split lies on the old curve, whose middle is near (24.5, 4.75).
      EXPECT_LT(first->end.y, 5.0f);
      EXPECT_GT(first->end.y, 4.0f);
    });
  }
}

TEST_F(VecEditNodesTest, DeletingNodesKeepsTheLoopConnected) {
  // A middle node: its successor starts at the previous end.
  Pick(2, kPickNode);
  ExpectOneStep("Delete Vector", [&] { tool_->OnCommand(kCmdDeleteVec, 0); }, [&] {
    ASSERT_EQ(Count(), 6);
    EXPECT_EQ(At(1)->end, FPOINT(10, 0));
    EXPECT_EQ(At(2)->end, FPOINT(0, 0));
    EXPECT_TRUE(At(2)->flags & VT_END);
    ASSERT_NE(tool_->m_pPick, nullptr);
  });
  // The open path's start: the next element becomes the start.
  Pick(4, kPickNode);
  ExpectOneStep("Delete Vector", [&] { tool_->OnCommand(kCmdDeleteVec, 0); }, [&] {
    ASSERT_EQ(Count(), 6);
    EXPECT_EQ(At(4)->flags & (VT_START | VT_LINE | VT_ARC | VT_BEZIER), VT_START);
    EXPECT_EQ(At(4)->end, FPOINT(23, 4));
  });
}

TEST_F(VecEditNodesTest, ASelectionGoesAsOneStepUnlessItHoldsALoopStart) {
  auto select = [&](std::initializer_list<int> positions) {
    tool_->m_pPick = DeleteSELVEC(tool_->m_pPick, false);
    LIST* run = NewElementList();
    for (int i : positions) AppendElement(run, At(i));
    tool_->m_pPick = CreateSelectionSELVEC(&parts(), graphic_, run, At(*positions.begin()));
  };
  select({1, 2});
  const int steps = history_->GetPosition();
  VECLIST* before = graphic_->Vecs->Clone();
  tool_->OnCommand(kCmdDeleteVec, 0);
  ASSERT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_STREQ(history_->GetAt(steps)->GetName(), "Delete Vectors");
  ASSERT_EQ(Count(), 5);
  EXPECT_EQ(At(1)->end, FPOINT(0, 0));
  EXPECT_TRUE(At(1)->flags & VT_END);
  ASSERT_TRUE(history_->Undo());
  EXPECT_TRUE(SameVectors(*graphic_->Vecs, *before));
  VECLIST::Destroy(before);

  // With the open path's start in it: a beep, no change and no step.
  tool_ = dynamic_cast<CVecEditTool*>(parts().GetTool());
  ASSERT_NE(tool_, nullptr);
  select({4, 5});
  before = graphic_->Vecs->Clone();
  tool_->OnCommand(kCmdDeleteVec, 0);
  EXPECT_EQ(history_->GetPosition(), steps);
  EXPECT_TRUE(SameVectors(*graphic_->Vecs, *before));
  VECLIST::Destroy(before);
}

TEST_F(VecEditNodesTest, TheCommandStatesFollowThePick) {
  const UINT ids[] = {kCmdMakeLine, kCmdMakeArc, kCmdMakeBezier, kCmdInsertNow,
                      kCmdDeleteVec, kCmdSetStartEnd, kCmdBreakLoop, kCmdToggleCorner};
  struct Case {
    const char* what;
    int position, type;  // position -1: no pick; -2: a selection of 1-2
    bool enabled[8];
  };
  const Case cases[] = {
      {"no pick", -1, 0, {false, false, false, false, false, false, false, false}},
      {"a line's node in a closed loop", 1, kPickNode,
       {false, true, true, true, true, true, true, false}},
      {"the Bezier segment of the open path", 6, kPickBezier,
       {true, true, false, true, true, false, true, false}},
      {"the open path's start", 4, kPickNode,
       {false, false, false, false, true, false, false, false}},
      {"a selection", -2, 0, {false, false, false, false, true, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tool_->m_pPick = DeleteSELVEC(tool_->m_pPick, false);
    if (c.position >= 0) {
      Pick(c.position, c.type);
    } else if (c.position == -2) {
      LIST* run = NewElementList();
      AppendElement(run, At(1));
      AppendElement(run, At(2));
      tool_->m_pPick = CreateSelectionSELVEC(&parts(), graphic_, run, At(1));
    }
    for (int i = 0; i < 8; ++i) EXPECT_EQ(tool_->CommandApplies(ids[i]), c.enabled[i]) << ids[i];
  }
}

TEST_F(VecEditNodesTest, ToggleCornerTurnsTheControlPointAndMakesItSmoothAgain) {
  // The open path's Bezier followed by a line along x: the joint at (26, 4).
  At(6)->flags &= ~VT_END;
  VEC line(VT_LINE | VT_END, 29, 4);
  graphic_->Vecs->InsertAfter(At(6), &line);
  auto angle = [&] { return At(6)->end.AngleTo(At(6)->GetCP2()); };
  // A corner becomes smooth: the control point opposite the line.
  Pick(6, kPickNode);
  ExpectOneStep("Toggle Corner", [&] { tool_->OnCommand(kCmdToggleCorner, 0); }, [&] {
    EXPECT_NEAR(angle(), kPi, 1e-6);
    EXPECT_NEAR(At(6)->end.DistanceTo(At(6)->GetCP2()), std::sqrt(2.0), 1e-5);
    EXPECT_TRUE(At(6)->flags & VT_TANGENT);
  });
  // Toggled for good, then again: the smooth joint turns by 20 degrees.
  Pick(6, kPickNode);
  tool_->OnCommand(kCmdToggleCorner, 0);
  Pick(6, kPickNode);
  ExpectOneStep("Toggle Corner", [&] { tool_->OnCommand(kCmdToggleCorner, 0); }, [&] {
    EXPECT_NEAR(angle(), kPi + 0.34906585044444444, 1e-6);
    EXPECT_FALSE(At(6)->flags & VT_TANGENT);
  });
}

TEST_F(VecEditNodesTest, MoveStartAndBreakLoopReorderAndOpenTheClosedLoop) {
  // The picked node becomes the start; the points and the item count stay.
  Pick(2, kPickNode);
  ExpectOneStep("Move Start/End", [&] { tool_->OnCommand(kCmdSetStartEnd, 0); }, [&] {
    ASSERT_EQ(Count(), 7);
    const FPOINT ends[] = {FPOINT(10, 10), FPOINT(0, 0), FPOINT(10, 0), FPOINT(10, 10)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(i)->end, ends[i]) << i;
    EXPECT_TRUE(At(0)->flags & VT_START);
    EXPECT_FALSE(At(1)->flags & VT_END);
    EXPECT_TRUE(At(3)->flags & VT_END);
  });
  // Break Loop at (10, 0): the start moves a tenth of the way to (10, 10).
  Pick(1, kPickNode);
  ExpectOneStep("Break Loop", [&] { tool_->OnCommand(kCmdBreakLoop, 0); }, [&] {
    ASSERT_EQ(Count(), 7);
    EXPECT_TRUE(At(0)->flags & VT_START);
    EXPECT_NEAR(At(0)->end.x, 10, 1e-5);
    EXPECT_NEAR(At(0)->end.y, 1, 1e-5);
    EXPECT_TRUE(At(3)->flags & VT_END);
    EXPECT_EQ(At(3)->end, FPOINT(10, 0));
    ASSERT_NE(tool_->m_pPick, nullptr);
    EXPECT_EQ(tool_->m_pPick->element, At(3));
  });
  // On the open path's middle node: a new start after the node.
  Pick(5, kPickNode);
  ExpectOneStep("Break Loop", [&] { tool_->OnCommand(kCmdBreakLoop, 0); }, [&] {
    ASSERT_EQ(Count(), 8);
    EXPECT_TRUE(At(5)->flags & VT_END);
    EXPECT_TRUE(At(6)->flags & VT_START);
    EXPECT_GT(At(6)->end.DistanceTo(At(5)->end), 0.1);
    EXPECT_TRUE(At(7)->flags & VT_END);
  });
}

}  // namespace
