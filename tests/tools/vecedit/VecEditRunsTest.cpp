// Deleting runs and boxes of nodes and reshaping corners with the vector edit
// tool: the list after each, one history step with its name, and undo.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/curves/arc.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/tools/vecedit/VecEditListTest.h"

namespace {

// Positions: 0-6 a closed square of side 20 by 10 with nodes every 10 units
// along the bottom and the top; 7-9 an open path whose last node lies just
// off the vertical through its start.
constexpr const char* kRuns =
    "S 0,0 L 10,0 L 20,0 L 20,10 L 10,10 L 0,10 L 0,0 E "
    "S 30,0 L 35,5 L 30.2,10 E";

class VecEditRunsTest : public VecEditListTest {
 protected:
  const char* Shape() const override { return kRuns; }
};

TEST_F(VecEditRunsTest, AltClickDeletionBridgesTheShorterWay) {
  struct Case {
    const char* what;
    int picked, clicked;
    bool straight;
    const char* after;
  };
  const Case cases[] = {
      {"forward, straight: a line over the node that went", 1, 3, true,
       "S 0,0 L 10,0 L 20,10 L 10,10 L 0,10 L 0,0 E S 30,0 L 35,5 L 30.2,10 E"},
      {"clicked before picked: the same run", 3, 1, true,
       "S 0,0 L 10,0 L 20,10 L 10,10 L 0,10 L 0,0 E S 30,0 L 35,5 L 30.2,10 E"},
      {"through the loop start, the shorter way: the start moves", 1, 5, true,
       "S 0,10 L 10,0 L 20,0 L 20,10 L 10,10 L 0,10 E S 30,0 L 35,5 L 30.2,10 E"},
      {"a nearly vertical bridge is squared, both ends half way", 7, 9, true,
       "S 0,0 L 10,0 L 20,0 L 20,10 L 10,10 L 0,10 L 0,0 E S 30.1,0 L 30.1,10 E"},
  };
  for (const Case& c : cases) {
    Pick(c.picked, kPickNode);
    ExpectOneStep("Delete Vectors", [&] {
      EXPECT_NE(tool_->IsStartIn(At(c.picked), At(c.clicked), At(c.clicked)->end, c.straight),
                nullptr);
    }, [&] {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(ShapeText(*graphic_->Vecs), c.after);
    });
  }
}

TEST_F(VecEditRunsTest, AltClickWithoutShiftBridgesWithAnArcThroughTheRun) {
  Pick(1, kPickNode);
  ExpectOneStep("Delete Vectors",
                [&] { tool_->IsStartIn(At(1), At(3), At(3)->end, false); }, [&] {
                  ASSERT_EQ(Count(), 9);
                  VEC* bridge = At(2);
                  ASSERT_TRUE(bridge->flags & VT_ARC);
                  EXPECT_EQ(bridge->end, FPOINT(20, 10));
                  // Through the node that went: (20, 0).
                  const ARC arc = bridge->ToArc(FPOINT(10, 0));
                  EXPECT_NEAR(std::hypot(20 - arc.centre.x, 0 - arc.centre.y), arc.radius, 1e-4);
                  EXPECT_NEAR(std::fabs(arc.sweep), kPi, 1e-4);
                });
}

TEST_F(VecEditRunsTest, BoxDeletionSkipsNothingButRefusesALoopStart) {
  // The box around (20, 0) and (20, 10): the bottom runs on to (10, 10).
  Pick(1, kPickNode);
  ExpectOneStep("Delete Vectors",
                [&] { tool_->DeleteVecsInRect(FPOINT(19, -1), FPOINT(21, 11)); }, [&] {
                  EXPECT_EQ(ShapeText(*graphic_->Vecs),
                            "S 0,0 L 10,0 L 10,10 L 0,10 L 0,0 E S 30,0 L 35,5 L 30.2,10 E");
                });
  // A box holding the square's start: a beep, the list unchanged, the
  // unchanged step recorded.
  Pick(1, kPickNode);
  ExpectOneStep("Delete Vectors",
                [&] { tool_->DeleteVecsInRect(FPOINT(-1, -1), FPOINT(11, 1)); }, [&] {
                  EXPECT_EQ(Count(), 10);
                });
}

TEST_F(VecEditRunsTest, SnapToAxisSquaresWithinTheToleranceOnly) {
  struct Case {
    FPOINT point;
    int result;
    FPOINT squared;
  };
  // Against the node (10, 0), a tolerance of 5 degrees.
  const Case cases[] = {
      {FPOINT(10.5f, 10), 2, FPOINT(10, 10)},
      {FPOINT(0, 0.5f), 1, FPOINT(0, 0)},
      {FPOINT(20, -0.5f), 1, FPOINT(20, 0)},
      {FPOINT(15, 5), 0, FPOINT(15, 5)},
  };
  for (const Case& c : cases) {
    FPOINT p = c.point;
    EXPECT_EQ(tool_->SnapToAxis(p, At(1), 5, false), c.result) << c.point.x << "," << c.point.y;
    EXPECT_EQ(p, c.squared);
  }
  EXPECT_EQ(At(1)->end, FPOINT(10, 0));
}

class VecEditCornerTest : public VecEditListTest {
 protected:
  // Positions: 0-4 a loop with a quarter-circle corner at (10, 0)-(10, 2);
  // 5-8 an open path whose short first line misses the corner even grown
  // eleven times; 9-11 a U-turn.
  const char* Shape() const override {
    return "S 0,0 L 8,0 A 10,2 8,2 1.5707963 L 10,10 L 0,0 E "
           "S 7,0 L 8,0 A 10,2 8,2 1.5707963 L 10,10 E "
           "S 0,20 L 8,20 A 8,24 8,22 3.1415927 L 0,24 E";
  }
};

TEST_F(VecEditCornerTest, SharpenCornerMeetsTheNeighboursOrChangesNothing) {
  // The neighbours grown until they meet: the arc goes.
  Pick(2, kPickArc);
  ExpectOneStep("Sharpen Corner", [&] { tool_->OnCommand(kCmdSharpCorner, 0); }, [&] {
    ASSERT_EQ(Count(), 12);
    EXPECT_NEAR(At(1)->end.x, 10, 1e-4);
    EXPECT_NEAR(At(1)->end.y, 0, 1e-4);
    EXPECT_TRUE(At(2)->flags & VT_LINE);
    EXPECT_EQ(At(2)->end, FPOINT(10, 10));
    ASSERT_NE(tool_->m_pPick, nullptr);
    EXPECT_EQ(tool_->m_pPick->element, At(1));
  });
  // Too short to meet: the tangents meet, the arc becomes the line there.
  Pick(7, kPickArc);
  ExpectOneStep("Sharpen Corner", [&] { tool_->OnCommand(kCmdSharpCorner, 0); }, [&] {
    ASSERT_EQ(Count(), 13);
    EXPECT_EQ(At(6)->end, FPOINT(8, 0));
    EXPECT_TRUE(At(7)->flags & VT_LINE);
    EXPECT_NEAR(At(7)->end.x, 10, 1e-4);
    EXPECT_NEAR(At(7)->end.y, 0, 1e-4);
    EXPECT_EQ(At(8)->end, FPOINT(10, 10));
  });
  // Parallel neighbours never meet: no change, no step.
  Pick(11, kPickArc);
  VECLIST* before = graphic_->Vecs->Clone();
  const int steps = history_->GetPosition();
  tool_->OnCommand(kCmdSharpCorner, 0);
  EXPECT_EQ(history_->GetPosition(), steps);
  EXPECT_TRUE(SameVectors(*graphic_->Vecs, *before));
  VECLIST::Destroy(before);
}

class VecEditStrokeEndTest : public VecEditListTest {
 protected:
  // A stroke along x with a round end reaching x = 12.
  const char* Shape() const override { return "S 0,0 L 10,0 A 10,4 10,2 3.1415927 L 0,4 E"; }
  void Select(int count) {
    tool_->m_pPick = DeleteSELVEC(tool_->m_pPick, false);
    LIST* run = NewElementList();
    for (int i = 0; i < count; ++i) AppendElement(run, At(i));
    tool_->m_pPick = CreateSelectionSELVEC(&parts(), graphic_, run, At(0));
  }
};

TEST_F(VecEditStrokeEndTest, TheRoundEndBecomesSquareAsOneDeepStep) {
  Select(4);
  VECLIST* before = graphic_->Vecs->Clone();
  const int steps = history_->GetPosition();
  tool_->OnCommand(kCmdSquareUpEnd, 0);
  ASSERT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_STREQ(history_->GetAt(steps)->GetName(), "Square Up Rounded Stroke End");
  EXPECT_EQ(ShapeText(*graphic_->Vecs), "S 0,0 L 12,0 L 12,4 L 0,4 E");
  ASSERT_TRUE(history_->Undo());
  EXPECT_TRUE(SameVectors(*graphic_->Vecs, *before));
  VECLIST::Destroy(before);
}

TEST_F(VecEditStrokeEndTest, TwoSelectedElementsAreNotEnough) {
  MessageBoxScript::Clear();
  Select(2);
  const int steps = history_->GetPosition();
  tool_->OnCommand(kCmdSquareUpEnd, 0);
  EXPECT_EQ(history_->GetPosition(), steps);
  const auto shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Not enough vectors selected.");
}

}  // namespace

namespace {

TEST_F(VecEditRunsTest, TheSharedHelpersFindCloseAndFollowTheList) {
  // The loop ends near a point, one skipped, and none away from them.
  EXPECT_EQ(tool_->FindNodeNear(graphic_, nullptr, FPOINT(30.25f, 9.95f)), At(9));
  EXPECT_EQ(tool_->FindNodeNear(graphic_, At(9), FPOINT(30.25f, 9.95f)), nullptr);
  EXPECT_EQ(tool_->FindNodeNear(graphic_, nullptr, FPOINT(10, 0)), nullptr);
  // The open path closed onto its end.
  Pick(8, kPickNode);
  tool_->CloseLoopAtEnd();
  EXPECT_EQ(At(7)->end, FPOINT(30.2f, 10));
  // A replaced list: the pick follows by position.
  VECLIST* old = graphic_->Vecs;
  graphic_->Vecs = old->Clone();
  tool_->ChangeVecs();
  VECLIST::Destroy(old);
  ASSERT_NE(tool_->m_pPick, nullptr);
  EXPECT_EQ(tool_->m_pPick->element, At(8));
  EXPECT_EQ(tool_->m_pVecs, graphic_->Vecs);
}

TEST_F(VecEditRunsTest, SetOMDMarksTheEndOfThePieceWithoutAStep) {
  const int steps = history_->GetPosition();
  tool_->m_pPick = DeleteSELVEC(tool_->m_pPick, false);
  EXPECT_EQ(tool_->OnCommand(kCmdSetOMD2, 0), 0);
  EXPECT_TRUE(At(9)->flags & VT_ENDOMD);
  EXPECT_EQ(graphic_->Type & (EO_HORZMIRROR | EO_SHAPE | EO_VERTMIRROR), EO_HORZMIRROR | EO_SHAPE);
  // With a pick and kind 4: the one mark moves to the pick, a border.
  Pick(4, kPickNode);
  EXPECT_EQ(tool_->OnCommand(kCmdSetOMD4, 0), 0);
  EXPECT_TRUE(At(4)->flags & VT_ENDOMD);
  EXPECT_FALSE(At(9)->flags & VT_ENDOMD);
  EXPECT_TRUE(graphic_->Type & EO_VERTMIRROR);
  EXPECT_EQ(history_->GetPosition(), steps);
}

}  // namespace

namespace {

TEST_F(VecEditRunsTest, TheCircleCursorFollowsThePointerWhileItIsOn) {
  tool_->OnCommand(kCmdCircleCursor, 0);
  EXPECT_TRUE(tool_->m_Mode & VEM_CIRCLECSR);
  EXPECT_TRUE(tool_->m_CircleCursor.IsShown());
  tool_->OnMouseMove(0, MAKELPARAM(100, 50));
  EXPECT_EQ(tool_->m_CircleCursor.GetCentre(), parts().WindowToReal(100, 50));
  EXPECT_TRUE(tool_->m_CircleCursor.IsShown());
  const float size = tool_->m_CircleCursor.GetSize();
  tool_->OnCommand(kCmdCircleSmaller, 0);
  EXPECT_NEAR(tool_->m_CircleCursor.GetSize(), size * 0.99f, 1e-6);
  tool_->OnCommand(kCmdCircleCursor, 0);
  EXPECT_FALSE(tool_->m_Mode & VEM_CIRCLECSR);
  EXPECT_FALSE(tool_->m_CircleCursor.IsShown());
}

// The size the circle was given is stored when the tool ends, and the next
// tool's circle starts with it.
TEST_F(VecEditRunsTest, TheCircleSizeOutlivesTheTool) {
  CSimpleSettingsStore store;
  CSettingsStore2* saved = CurrentSettingsStore;
  CurrentSettingsStore = &store;
  CVecEditTool* first = ActivateVecEditTool(&parts(), graphic_);
  ASSERT_NE(first, nullptr);
  const float initial = first->m_CircleCursor.GetSize();
  for (int i = 0; i < 20; ++i) first->OnCommand(kCmdCircleLarger, 0);
  const float grown = first->m_CircleCursor.GetSize();
  EXPECT_GT(grown, initial * 1.2f);
  parts().SetEditTool(nullptr);
  DestroyEditTool(first, &parts());
  // (the store keeps a float to four decimals)
  EXPECT_NEAR(store.GetFloat(nullptr, "nDefCircleSize", ".5"), grown, 1e-4);
  tool_ = ActivateVecEditTool(&parts(), graphic_);
  ASSERT_NE(tool_, nullptr);
  EXPECT_NEAR(tool_->m_CircleCursor.GetSize(), grown, 1e-4);
  CurrentSettingsStore = saved;
}

}  // namespace

namespace {

TEST_F(VecEditRunsTest, FlagCommandsToggleTheirMarkAsOneStepAndShowChecked) {
  struct Case {
    UINT command;
    DWORD flag;
    const char* name;
    DWORD cleared;  // marks the command takes off
  };
  const Case cases[] = {
      {166, VT_SPECIALBEND, "Special Bend", 0},
      {1181, VT_BLACKOUT, "Blackout", 0},
      {kCmdConnector, VT_BLACKOUT, "Connector", 0},
      {25645, VT_LED_END_MODULE, "LED End Module", 0},
      {25489, 0x8000000, "3D Convex", 0},
      {25615, VT_LED_ROTATE, "Zig Zag LEDs", 0x100000 | 0x800000},
      {25675, 0x100000, "LED Stair Step Left", VT_LED_ROTATE | 0x800000},
      {25676, 0x800000, "LED Stair Step Right", VT_LED_ROTATE | 0x100000},
  };
  for (const Case& c : cases) {
    Pick(2, kPickNode);
    At(2)->flags |= c.cleared;
    ExpectOneStep(c.name, [&] { tool_->OnCommand(c.command, 0); }, [&] {
      EXPECT_TRUE(At(2)->flags & c.flag);
      EXPECT_EQ(At(2)->flags & c.cleared, 0u);
      EXPECT_TRUE(tool_->CommandChecked(c.command) || c.command == 25489);
    });
    At(2)->flags &= ~c.cleared;
  }
  // The loop end mark changes in place, without a step.
  Pick(2, kPickNode);
  const int steps = history_->GetPosition();
  tool_->OnCommand(906, 0);
  EXPECT_TRUE(At(2)->flags & VT_END);
  EXPECT_EQ(history_->GetPosition(), steps);
}

TEST_F(VecEditRunsTest, ModeCommandsSwitchTheToolAndShowChecked) {
  const struct {
    UINT command;
    DWORD mode;
  } cases[] = {{318, VEM_DELETE}, {25493, VEM_SELONLY}, {24323, VEM_ADD}};
  for (const auto& c : cases) {
    const bool was = (tool_->m_Mode & c.mode) != 0;
    tool_->OnCommand(c.command, 0);
    EXPECT_NE((tool_->m_Mode & c.mode) != 0, was) << c.command;
    EXPECT_EQ(tool_->CommandChecked(c.command), !was) << c.command;
    tool_->OnCommand(c.command, 0);
    EXPECT_EQ((tool_->m_Mode & c.mode) != 0, was) << c.command;
  }
  graphic_->Flags2 |= PF2_MIRROR_Y;
  EXPECT_TRUE(tool_->CommandChecked(kCmdMirrorY));
  EXPECT_FALSE(tool_->CommandChecked(kCmdMirrorX));
  tool_->OnCommand(kCmdMirrorX, 0);
  EXPECT_TRUE(tool_->CommandChecked(kCmdMirrorX));
}

}  // namespace

namespace {

TEST_F(VecEditRunsTest, BreakingANeonTubeLeavesTheTubeEndGap) {
  graphic_->Flags2 |= PF2_NEONCENTERLINE;
  graphic_->NeonParams.nNeonTubeDiameter = 0.5f;
  // The gap: "Globals.TubeEndGap" (1.5) and twice the tube.
  Pick(1, kPickNode);
  ExpectOneStep("Break Loop", [&] { tool_->OnCommand(kCmdBreakLoop, 0); }, [&] {
    VEC* start = At(0);
    VEC* end = graphic_->Vecs->FindLoopEnd(start);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->end, FPOINT(10, 0));
    EXPECT_NEAR(start->end.DistanceTo(end->end), 1.5 + 2 * 0.5, 1e-4);
    EXPECT_NEAR(start->end.y, 0, 1e-6);
  });
}

}  // namespace

namespace {

TEST_F(VecEditRunsTest, ANeonGraphicPutsTheToolInNeonModeWithItsKeys) {
  HACCEL vector = tool_->ToolAccelTableHandle();
  ASSERT_NE(vector, nullptr);
  graphic_->Flags2 |= PF2_NEONCENTERLINE;
  tool_->Regenerate();
  EXPECT_TRUE(tool_->m_Mode & VEM_NEON);
  EXPECT_NE(tool_->ToolAccelTableHandle(), vector);
  EXPECT_NE(tool_->ToolAccelTableHandle(), nullptr);
}

}  // namespace

namespace {

class VecEditTwinTest : public VecEditListTest {
 protected:
  // Two loops over the same arc from (0, 0) to (10, 0): positions 1 and 4.
  const char* Shape() const override {
    return "S 0,0 A 10,0 5,0 -3.1415927 L 0,0 E "
           "S 0,0 A 10,0 5,0 -3.1415927 L 10,10 L 0,0 E";
  }
};

TEST_F(VecEditTwinTest, MakeLineTakesTheTwinAlongInCommonPointEditing) {
  // Without common point editing the twin stays an arc.
  Pick(1, kPickArc);
  ExpectOneStep("Make Line", [&] { tool_->MakeLine(); }, [&] {
    EXPECT_TRUE(At(1)->flags & VT_LINE);
    EXPECT_TRUE(At(4)->flags & VT_ARC);
  });
  graphic_->Flags3 |= PF3_CVEDITMODE;
  Pick(1, kPickArc);
  ExpectOneStep("Make Line", [&] { tool_->MakeLine(); }, [&] {
    EXPECT_EQ(At(1)->flags & (VT_LINE | VT_ARC), VT_LINE);
    EXPECT_EQ(At(4)->flags & (VT_LINE | VT_ARC), VT_LINE);
    ASSERT_NE(tool_->m_pPick, nullptr);
    EXPECT_EQ(tool_->m_pPick->element, At(4));
  });
}

}  // namespace
