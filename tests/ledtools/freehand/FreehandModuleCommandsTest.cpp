// The freehand LED tool's commands on selected modules, on code-made runs
// and guide paths: lining up and filling, alternating and quarter turns,
// sliding along the guide path, shifting across it and realigning, and
// mirroring, each with its undo giving back the runs byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/FreehandTestModule.h"
#include "tests/support/ScopedGlobal.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

CLEDModule ModuleAt(FPOINT p, double heading) { return TestStripModuleAt(p, heading); }

class FreehandModuleCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    letter_.Vecs = new VECLIST("VEC");
    letter_.LEDParams.Runs = new CLEDRuns();
    tool_.m_pLetter = &letter_;
    tool_.m_Module = ModuleAt(FPOINT(0, 0), 0);
  }
  void TearDown() override { MessageBoxScript::Clear(); }

  CLEDRuns& Runs() { return *letter_.LEDParams.Runs; }
  CLEDModule* Module(int run, int index) { return Runs().GetAt(run)->GetModule(index); }
  CLEDRun& AddRun(const std::vector<FPOINT>& points) {
    CLEDRun& run = Runs().AddRun(nullptr);
    run.AddPoint(points.front(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::size_t to = i + 1 < points.size() ? i + 1 : i;
      // A run of one module heads along x.
      const std::size_t from = i + 1 < points.size() ? i : (i > 0 ? i - 1 : i);
      run.AddModule(ModuleAt(points[i], points[from].AngleTo(points[to])));
    }
    run.MarkStartModule(true);
    Runs().UpdateModuleGeometry(1);
    return run;
  }
  // A straight guide path along y = 0 from x = 0 to 10, nodes 0.1 apart,
  // its normal pointing up.
  void AddGuidePath() {
    tool_.OrigClearanceInline.clear();
    for (int i = 0; i <= 100; ++i) {
      MagNode node;
      node.x = i * 0.1f;
      node.y = 0;
      node.n = kPi / 2;
      node.a = 0;
      node.inlineOrd = 1;
      node.flags = i == 0 ? 0x1 : (i == 100 ? 0x10 : 0);
      tool_.OrigClearanceInline.push_back(node);
    }
  }
  std::string RunsBytes() {
    CArchive ar(CArchive::store);
    Runs().Serialize(ar);
    return std::string(ar.Bytes().begin(), ar.Bytes().end());
  }
  void Select(std::vector<CLEDModule*> modules) {
    tool_.m_Selection = modules;
    for (CLEDModule* m : modules) m->SetSelected(true);
  }
  void UndoTo(int steps) {
    while (history_.GetPosition() > steps) history_.Undo();
  }

  CActionHistory history_;
  CGraphic letter_;
  CRudevUvedTool tool_;
};

TEST_F(FreehandModuleCommandsTest, ConvertToLineNeedsThreeAndLinesUpTheCurrentSection) {
  AddRun({{0, 0}, {1, 0.1f}, {2, -0.1f}, {3, 0.05f}, {4, 0}});
  // Two selected: nothing changes.
  Select({Module(0, 1), Module(0, 2)});
  const std::string before = RunsBytes();
  tool_.ConvertToLine();
  EXPECT_TRUE(RunsBytes() == before);
  // One current module: its straight section is laid on the line from the
  // first to the last module, headings along it.
  tool_.DeselectAll(false);
  tool_.m_pCurModule = Module(0, 2);
  const std::string unmarked = RunsBytes();
  const int steps = history_.GetPosition();
  tool_.ConvertToLine();
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(Module(0, i)->y, 0.0f, 1e-5) << i;
    EXPECT_NEAR(Module(0, i)->forward_angle, 0.0, 1e-9) << i;
  }
  EXPECT_TRUE(tool_.m_Selection.empty());
  UndoTo(steps);
  EXPECT_TRUE(RunsBytes() == unmarked);
}

TEST_F(FreehandModuleCommandsTest, FillToCursorOverAShortGapAddsOneAndUndoRestoresTheRun) {
  struct Case {
    FPOINT cursor;
    double heading;  // of the new module
    bool onNode;     // the cursor snapped to a guide node at (1.5, 0.3)
  } cases[] = {
      {{1.5f, 0}, 0, false},
      // 5 degrees off the horizontal snaps onto it.
      {{1.25f + static_cast<float>(std::cos(5 * kPi / 180)),
        static_cast<float>(std::sin(5 * kPi / 180))},
       0,
       false},
      // The line ends on the snapped node, not at the cursor beside it.
      {{1.5f, 0.25f}, std::atan2(0.3, 0.25), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursor.x);
    Runs().DeleteAll();
    CLEDRun& run = AddRun({{0, 0}, {1, 0}});
    tool_.m_pCurRun = &run;
    tool_.m_pCurModule = run.GetModule(1);
    tool_.m_Module = ModuleAt(FPOINT(0, 0), 0);
    tool_.m_CursorCopy = tool_.m_CursorPoint = c.cursor;
    tool_.m_CurrentNodeValid = c.onNode ? 1 : 0;
    tool_.m_SnapPoint = FPOINT(1.5f, 0.3f);
    const std::string before = RunsBytes();
    const int steps = history_.GetPosition();
    tool_.FillToCursor(true);
    ASSERT_EQ(run.GetModuleCount(), 3);
    EXPECT_EQ(tool_.m_pCurModule, run.GetModule(2));
    EXPECT_NEAR(run.GetModule(2)->forward_angle, c.heading, 1e-6);
    if (!c.onNode) EXPECT_NEAR(run.GetModule(2)->y, 0.0f, 1e-5);
    UndoTo(steps);
    EXPECT_TRUE(RunsBytes() == before);
    EXPECT_EQ(Runs().GetAt(0)->GetModuleCount(), 2);
  }
}

TEST_F(FreehandModuleCommandsTest, AlternateRotationsFlipsEveryOtherFromItsOwnRotation) {
  AddRun({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  Module(0, 1)->rotation_angle = 0.5;
  Select({Module(0, 0), Module(0, 1), Module(0, 2), Module(0, 3)});
  const std::string before = RunsBytes();
  const int steps = history_.GetPosition();
  EXPECT_EQ(tool_.OnCommandId(CRudevUvedTool::kCmdAlternateRotations), 0);
  const bool expected[] = {true, false, true, false};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ((Module(0, i)->flags & LED_MOD_FLIPPED) != 0, expected[i]) << i;
  EXPECT_NEAR(Module(0, 0)->rotation_angle, kPi, 1e-6);
  EXPECT_NEAR(Module(0, 1)->rotation_angle, 0.5, 1e-9);
  EXPECT_TRUE(CRudevUvedTool::IsMostlyFlipped(tool_.m_Selection));
  UndoTo(steps);
  EXPECT_TRUE(RunsBytes() == before);
}

TEST_F(FreehandModuleCommandsTest, TwoQuarterTurnsGiveAHalfTurnAndClearTheFlip) {
  AddRun({{0, 0}, {1, 0}});
  Module(0, 0)->flags |= LED_MOD_FLIPPED;
  tool_.m_pCurModule = Module(0, 0);
  tool_.OnCommandId(CRudevUvedTool::kCmdRotate90CCW);
  tool_.OnCommandId(CRudevUvedTool::kCmdRotate90CCW);
  EXPECT_NEAR(Module(0, 0)->rotation_angle, 3.141592654, 1e-6);
  EXPECT_EQ(Module(0, 0)->flags & LED_MOD_FLIPPED, 0u);
}

TEST_F(FreehandModuleCommandsTest, TInFluorescentModeDropsDownTheModuleListInsteadOfTurning) {
  CFakeFreehandBar bar;
  SetFreehandLEDBar(&bar);
  AddRun({{0, 0}, {1, 0}});
  Select({Module(0, 0), Module(0, 1)});
  {
    ScopedGlobal fluorescent(Globals.FluorescentMode, 1);
    tool_.OnCommandId(CRudevUvedTool::kCmdRotate90);
    EXPECT_EQ(bar.dropDowns, 1);
    EXPECT_NEAR(Module(0, 0)->rotation_angle, 0, 1e-9);
  }
  tool_.OnCommandId(CRudevUvedTool::kCmdRotate90);
  EXPECT_EQ(bar.dropDowns, 1);
  EXPECT_NE(Module(0, 0)->rotation_angle, 0) << "outside the mode T turns the selection";
  SetFreehandLEDBar(nullptr);
}

TEST_F(FreehandModuleCommandsTest, ShiftAcrossMovesAFifthOfTheWidthAlongTheNormal) {
  AddGuidePath();
  AddRun({{2, 0}, {3, 0}});
  Select({Module(0, 0), Module(0, 1)});
  tool_.OnCommandId(CRudevUvedTool::kCmdShiftOutward);
  EXPECT_NEAR(Module(0, 0)->y, 0.2f * 0.25f, 1e-5);
  tool_.OnCommandId(CRudevUvedTool::kCmdShiftInward);
  tool_.OnCommandId(CRudevUvedTool::kCmdShiftInward);
  EXPECT_NEAR(Module(0, 1)->y, -0.2f * 0.25f, 1e-5);
  // Without guide nodes nothing moves.
  tool_.OrigClearanceInline.clear();
  tool_.OnCommandId(CRudevUvedTool::kCmdShiftOutward);
  EXPECT_NEAR(Module(0, 1)->y, -0.2f * 0.25f, 1e-5);
}

TEST_F(FreehandModuleCommandsTest, RealignBeyondTheLastKeepsTheFirstAndTheRunningSense) {
  AddRun({{0, 0}, {1, 0}, {2, 0}});
  Select({Module(0, 0), Module(0, 1), Module(0, 2)});
  Module(0, 1)->forward_angle = kPi;  // against the run
  tool_.Realign(FPOINT(4, 4));
  EXPECT_FLOAT_EQ(Module(0, 0)->x, 0);
  EXPECT_FLOAT_EQ(Module(0, 0)->y, 0);
  const double r = std::sqrt(0.5);
  EXPECT_NEAR(Module(0, 2)->x, 2 * r, 1e-5);
  EXPECT_NEAR(Module(0, 2)->y, 2 * r, 1e-5);
  EXPECT_NEAR(Module(0, 2)->forward_angle, kPi / 4, 1e-6);
  EXPECT_NEAR(Module(0, 1)->forward_angle, kPi / 4 + kPi, 1e-6);
}

TEST_F(FreehandModuleCommandsTest, SlidingOffThePathGoesAlongTheNodeHeadingAndNeverFlips) {
  AddGuidePath();
  tool_.m_StepLength = 0.1f;
  // The first module far above the path, the second on it heading back.
  AddRun({{2, 1}, {3, 0}});
  Module(0, 1)->forward_angle = kPi;
  Module(0, 1)->inline_ordinal = 1;
  Module(0, 0)->inline_ordinal = 1;
  Module(0, 0)->forward_angle = 1.0;
  Select({Module(0, 0), Module(0, 1)});
  tool_.ShiftSelection(true);
  EXPECT_NEAR(Module(0, 0)->x, 2 + 2 * 0.098f, 1e-5);
  EXPECT_NEAR(Module(0, 0)->forward_angle, 1.0, 1e-9);
  EXPECT_GT(Module(0, 1)->x, 3.0f);
  EXPECT_NEAR(Module(0, 1)->forward_angle, kPi, 1e-6);
}

TEST_F(FreehandModuleCommandsTest, APathEndPushesTheModulePastTheLastNode) {
  AddGuidePath();
  int index = -1;
  const FPOINT p = CRudevUvedTool::PathPointAhead(tool_.OrigClearanceInline, 99, 3, 0.1, &index);
  EXPECT_EQ(index, 100);
  EXPECT_NEAR(p.x, 10 + 2 * 0.1, 1e-5);
  const FPOINT q = CRudevUvedTool::PathPointBack(tool_.OrigClearanceInline, 1, 3, 0.1, &index);
  EXPECT_NEAR(q.x, 0.1 - 3 * 0.1, 1e-5);
}

TEST_F(FreehandModuleCommandsTest, MirroringASingleModuleTurnsItInPlaceAndTwiceMirrorsTheCopies) {
  AddRun({{1, 1}, {2, 1}});
  Module(0, 0)->forward_angle = 0.3;
  Select({Module(0, 0)});
  const std::string before = RunsBytes();
  const int steps = history_.GetPosition();
  tool_.OnCommandId(CRudevUvedTool::kCmdMirrorHorizontal);
  ASSERT_EQ(Runs().GetCount(), 2);
  CLEDModule* copy = Module(1, 0);
  EXPECT_FLOAT_EQ(copy->x, 1);
  EXPECT_FLOAT_EQ(copy->y, 1);
  EXPECT_NEAR(copy->GetAngle(), kPi - 0.3, 1e-6);
  EXPECT_EQ(tool_.m_pCurModule, copy);
  // One undo removes the copy.
  UndoTo(steps);
  EXPECT_TRUE(RunsBytes() == before);

  // Two modules: the copies lie to the right, then above, and are the
  // selection each time.
  Runs().DeleteAll();
  AddRun({{0, 0}, {1, 0}});
  Select({Module(0, 0), Module(0, 1)});
  tool_.OnCommandId(CRudevUvedTool::kCmdMirrorHorizontal);
  ASSERT_EQ(Runs().GetCount(), 2);
  EXPECT_FLOAT_EQ(Module(1, 0)->x, 1 + 0.1f + 1.05f + 0.5f);
  ASSERT_EQ(tool_.m_Selection.size(), 2u);
  EXPECT_EQ(tool_.m_Selection[0], Module(1, 0));
  tool_.OnCommandId(CRudevUvedTool::kCmdMirrorVertical);
  ASSERT_EQ(Runs().GetCount(), 3);
  EXPECT_FLOAT_EQ(Module(2, 0)->x, Module(1, 0)->x);
  EXPECT_NEAR(Module(2, 0)->GetAngle(), 2 * kPi - Module(1, 0)->GetAngle(), 1e-6);
}

// After the first mirror of one module the copy is the lone current
// module: the second mirror takes it, and mirrors it back.
TEST_F(FreehandModuleCommandsTest, OneModuleMirroredTwiceGivesThreeTheLastAtTheFirstsAngle) {
  AddRun({{1, 1}});
  Module(0, 0)->forward_angle = 0.3;
  const double angle = Module(0, 0)->GetAngle();
  Select({Module(0, 0)});
  tool_.OnCommandId(CRudevUvedTool::kCmdMirrorHorizontal);
  ASSERT_TRUE(tool_.m_Selection.empty());
  ASSERT_EQ(tool_.m_pCurModule, Module(1, 0));
  tool_.OnCommandId(CRudevUvedTool::kCmdMirrorHorizontal);
  ASSERT_EQ(Runs().GetModuleCount(), 3);
  EXPECT_NEAR(Module(2, 0)->GetAngle(), angle, 1e-6);
  EXPECT_EQ(tool_.m_pCurModule, Module(2, 0));
  EXPECT_FALSE(Module(1, 0)->IsSelected());
}

// A run the letter refuses (its copies are not valid modules) changes
// nothing: the selection stays and no undo step is recorded.
TEST_F(FreehandModuleCommandsTest, ARefusedMirrorRunLeavesTheSelectionAndRecordsNoStep) {
  AddRun({{0, 0}, {1, 0}});
  Select({Module(0, 0), Module(0, 1)});
  Module(0, 1)->Magic = 0;
  const int steps = history_.GetPosition();
  tool_.OnCommandId(CRudevUvedTool::kCmdMirrorVertical);
  EXPECT_EQ(Runs().GetCount(), 1);
  EXPECT_TRUE(Module(0, 0)->IsSelected());
  EXPECT_TRUE(Module(0, 1)->IsSelected());
  EXPECT_EQ(tool_.m_Selection.size(), 2u);
  EXPECT_EQ(history_.GetPosition(), steps);
  Module(0, 1)->Magic = LEDMODULE_MAGIC;
}

// The runs an undo gives back have their module outlines at the letter's
// own scale, as they were drawn before the step.
TEST_F(FreehandModuleCommandsTest, UndoingADiskBasedStepKeepsTheOutlinesAtTheLettersScale) {
  letter_.scale = 1.25f;
  AddRun({{0, 0}, {1, 0}});
  Runs().UpdateModuleGeometry(letter_.scale);
  auto corners = [this] {
    std::vector<float> out;
    for (const LINESEG& side : Module(0, 0)->Sides)
      for (const FPOINT& p : {side.start, side.end}) out.insert(out.end(), {p.x, p.y});
    return out;
  };
  const std::vector<float> before = corners();
  Select({Module(0, 0), Module(0, 1)});
  const int steps = history_.GetPosition();
  tool_.OnCommandId(CRudevUvedTool::kCmdMirrorHorizontal);
  ASSERT_EQ(Runs().GetCount(), 2);
  UndoTo(steps);
  ASSERT_EQ(Runs().GetCount(), 1);
  EXPECT_EQ(corners(), before);
}

TEST_F(FreehandModuleCommandsTest, SlideToMaxSpacingStopsAStepShortOfTheLimitOrAtThePredecessor) {
  struct Case {
    float reach;  // the module type's centre-to-centre limit
    float endX;
  } cases[] = {
      // The wire always reaches: the outward search ends one step before
      // the parameter limit 4.0.
      {1000.0f, 3.995f},
      // It never reaches: the inward search ends on the predecessor.
      {0.01f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reach);
    Runs().DeleteAll();
    CLEDRun& run = AddRun({{0, 0}, {1, 0}});
    for (int i = 0; i < 2; ++i) run.GetModule(i)->Max_Center_To_Center = c.reach;
    tool_.m_pCurRun = &run;
    tool_.m_pCurModule = run.GetModule(1);
    const std::string before = RunsBytes();
    const int steps = history_.GetPosition();
    tool_.OnCommandId(CRudevUvedTool::kCmdSlideToMaxSpacing);
    EXPECT_NEAR(run.GetModule(1)->x, c.endX, 1e-3);
    EXPECT_NEAR(run.GetModule(1)->y, 0.0f, 1e-4);
    EXPECT_NEAR(run.GetModule(1)->forward_angle, 0.0, 1e-9);
    UndoTo(steps);
    EXPECT_TRUE(RunsBytes() == before);
  }
}

TEST_F(FreehandModuleCommandsTest, InsertUntilReachableGivesUpOnAnUnroutableModule) {
  // No wire reaches between modules of this type, however close.
  CLEDRun& run = AddRun({{0, 0}, {4, 0}});
  for (int i = 0; i < 2; ++i) run.GetModule(i)->Max_Center_To_Center = 0.01f;
  tool_.m_Module.Max_Center_To_Center = 0.01f;
  tool_.m_pCurRun = &run;
  Select({run.GetModule(0), run.GetModule(1)});
  EXPECT_FALSE(tool_.InsertUntilReachable(false, false, false));
  EXPECT_LE(run.GetModuleCount(), 2 + 99);
}

TEST_F(FreehandModuleCommandsTest, APolarStepLargerThanTheRangeTriesOneNodeEachWay) {
  AddGuidePath();
  AddRun({{5, 0}, {6, 0}});
  CLEDModule* m = Module(0, 0);
  // No wall in reach: every tried node qualifies, the first tried (one
  // node back) wins the stable sort; no further node is tried.
  tool_.OptimizePolyRadar(m, 3, 5);
  EXPECT_NEAR(m->x, 4.9f, 1e-5);
  EXPECT_NEAR(m->y, 0.0f, 1e-6);
  EXPECT_NEAR(m->forward_angle, kPi, 1e-6);
}

TEST_F(FreehandModuleCommandsTest, FewestModulesModeSpreadsAShiftToTheLargestSpacingTheWireAllows) {
  CSimpleSettingsStore store;
  CSettingsStore2* kept = CurrentSettingsStore;
  CurrentSettingsStore = &store;
  store.SetInt("Globals.FewestModulesMode", 1);
  AddGuidePath();
  tool_.m_StepLength = 0.1f;
  CLEDRun& run = AddRun({{2, 0}, {3, 0}});
  for (int i = 0; i < 2; ++i) run.GetModule(i)->inline_ordinal = 1;
  tool_.m_pCurRun = &run;
  Select({run.GetModule(0), run.GetModule(1)});
  const std::string before = RunsBytes();
  const int steps = history_.GetPosition();
  tool_.ShiftSelection(true);
  CLEDModule* a = run.GetModule(0);
  CLEDModule* b = run.GetModule(1);
  // The wire reaches 1.0 from a's front to b's back (centres 1.5 apart).
  EXPECT_TRUE(tool_.CanWireModules(a, b, 1.0f));
  EXPECT_GT(b->x - a->x, 1.4f);
  EXPECT_LE(b->x - a->x, 1.5f + 1e-4f);
  EXPECT_NEAR(b->forward_angle, 0.0, 1e-9);
  // The whole shift undoes as one group to the runs as they were.
  UndoTo(steps);
  EXPECT_TRUE(RunsBytes() == before);
  CurrentSettingsStore = kept;
}

// A wall of outline nodes across x at the given x, facing the normal.
CMagNodeArray Wall(float x, double normal) {
  CMagNodeArray nodes;
  for (int i = -40; i <= 40; ++i) {
    MagNode node;
    node.x = x;
    node.y = i * 0.05f;
    node.n = normal;
    nodes.push_back(node);
  }
  return nodes;
}

TEST_F(FreehandModuleCommandsTest, PaddingBalancesAWallAgainstANeighbourAndLeavesACentredModule) {
  // Between a wall ahead at x = 2 and a neighbour behind at x = -2 the
  // module moves until its squared clearance to the neighbour is about
  // twice that to the wall: nearer the wall.
  AddRun({{-2, 0}, {0, 0}});
  tool_.m_Radar.m_WorkNodes = Wall(2, kPi);
  tool_.m_pCurModule = Module(0, 1);
  tool_.PaddingAdjustmentPass(true, true, 1, false);
  CLEDModule* m = Module(0, 1);
  const double toWall = 2 - (m->x + 0.25);
  const double toNeighbour = (m->x - 0.25) - (-1.75);
  EXPECT_GT(m->x, 0.25f);
  EXPECT_LT(toWall, toNeighbour);
  const double ratio = toNeighbour * toNeighbour / (2 * toWall * toWall);
  EXPECT_GT(ratio, 0.8 - 0.15);
  EXPECT_LT(ratio, 1.2 + 0.15);
  // Centred between two walls it only turns to its guide path.
  Runs().DeleteAll();
  AddRun({{0, 0}});
  CMagNodeArray walls = Wall(2, kPi);
  walls.Append(Wall(-2, 0));
  tool_.m_Radar.m_WorkNodes = walls;
  tool_.m_Module = ModuleAt(FPOINT(0, 0), 0);
  AddGuidePath();
  for (MagNode& node : tool_.OrigClearanceInline) node.n = kPi / 2 + 0.1;
  Module(0, 0)->forward_angle = kPi;  // against the path: turned, never reversed
  tool_.m_pCurModule = Module(0, 0);
  tool_.PaddingAdjustmentPass(true, true, 1, false);
  EXPECT_FLOAT_EQ(Module(0, 0)->x, 0);
  EXPECT_FLOAT_EQ(Module(0, 0)->y, 0);
  EXPECT_NEAR(Module(0, 0)->GetAngle(), kPi + 0.1, 1e-6);
}

// A module close to a wall behind and far from the wall ahead is still
// out of balance after a pass: the command on every module makes two
// passes and takes it twice as far as the command on the current module.
TEST_F(FreehandModuleCommandsTest, PaddingOfEveryModuleMakesTwoPassesTheCurrentOneOne) {
  float moved[2] = {0, 0};
  const UINT commands[2] = {CRudevUvedTool::kCmdPaddingPass, CRudevUvedTool::kCmdPaddingPassAll};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(commands[i]);
    Runs().DeleteAll();
    AddRun({{0, 0}});
    CMagNodeArray walls = Wall(3, kPi);
    walls.Append(Wall(-0.5f, 0));
    tool_.m_Radar.m_WorkNodes = walls;
    tool_.m_pCurModule = Module(0, 0);
    tool_.OnCommandId(commands[i]);
    moved[i] = Module(0, 0)->x;
    EXPECT_NEAR(Module(0, 0)->y, 0, 1e-4);
  }
  EXPECT_GT(moved[0], 0.1f);
  EXPECT_NEAR(moved[1], 2 * moved[0], 1e-4);
}

}  // namespace
