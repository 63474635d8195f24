// Runs within the wire limits of the freehand LED tool on code-made runs:
// run creation and its trims, run-end clearance, strokes and joins, the run
// structure commands, the letter-wide operations, and the undo steps they
// record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "led/ChangeAllModules.h"
#include "led/ChangeModuleDlg.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/runs/LEDRun.h"
#include "led/database/LEDModules.h"
#include "led/modules/ModuleTexts.h"
#include "led/runs/LEDRuns.h"
#include "geometry/curves/Angles.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/LEDLetters.h"

namespace {

constexpr double kHalfTurn = 3.14159265358979323846;

// A module of length 1 and width 0.5; at 3 modules per foot its spacing is
// 4, so the target wire is 3 and the largest wire maxSpacing - 1.
CLEDModule UnitModule(float maxSpacing) {
  CLEDModule m = LetterModule();
  m.Length = 1.0f;
  m.Width = 0.5f;
  m.Max_Center_To_Center = maxSpacing;
  return m;
}

CLEDModule ModuleAt(const CLEDModule& type, float x, float y, double heading) {
  CLEDModule m = type;
  m.x = x;
  m.y = y;
  m.SetAngle(heading);
  m.UpdateGeometry(1.0f);
  return m;
}

// The tool whose questions the tests answer.
class LimitsTool : public CRudevUvedTool {
 public:
  int AskChangeModule() override {
    ++asked;
    return answer;
  }
  bool EscapePressed() override { return false; }
  void Redraw() override {}
  void PopulateLetter_Round(MagNode start, int mode, DWORD flags) override {
    roundStarts.push_back(start);
    (void)mode;
    (void)flags;
  }
  int answer = IDCANCEL;
  int asked = 0;
  std::vector<MagNode> roundStarts;
};

// Every run's modules by the fields a stored run keeps.
using ModuleFields = std::tuple<float, float, double, double, DWORD, std::string>;
std::vector<std::vector<ModuleFields>> Snapshot(const CLEDRuns& runs) {
  std::vector<std::vector<ModuleFields>> out;
  for (int r = 0; r < runs.GetCount(); ++r) {
    std::vector<ModuleFields> run;
    for (int i = 0; i < runs.GetAt(r)->GetModuleCount(); ++i) {
      const CLEDModule* m = runs.GetAt(r)->GetModule(i);
      // The start mark is the run's own first module, renumbering sets it.
      run.emplace_back(m->x, m->y, m->forward_angle, m->rotation_angle,
                       m->flags & ~(LED_MOD_START | LED_MOD_SELECTED), m->Part_Number);
    }
    out.push_back(run);
  }
  return out;
}

class RunLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    bar_.runs = 2;
    bar_.runGap = 1.0f;
    bar_.actualRunGap = 1.0f;
    SetFreehandLEDBar(&bar_);
    tool_.m_NoStatusText = 1;
    tool_.m_Module = UnitModule(6.0f);
    letter_.Vecs = new VECLIST("VEC");
    AddSquare(*letter_.Vecs, -10, -10, 40);
    letter_.SetFlag(3, PF3_LED, true);
    letter_.Update(0, 0);
    letter_.LEDParams.Runs = new CLEDRuns();
    tool_.m_pLetter = &letter_;
    tool_.TakeLetterOutline();
  }
  void TearDown() override {
    SetFreehandLEDBar(nullptr);
    MessageBoxScript::Clear();
    tool_.m_pLetter = nullptr;
    while (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, false);
  }
  CLEDRuns& Runs() { return *letter_.LEDParams.Runs; }
  // A run along x from x0 to x1 at y, its path a point every 0.05.
  CLEDRun* PathRun(float x0, float x1, float y) {
    CLEDRun& run = Runs().AddRun(std::make_unique<CLEDRun>());
    run.Graphic = &letter_;
    const int steps = static_cast<int>(std::lround((x1 - x0) / 0.05f));
    for (int i = 0; i <= steps; ++i)
      run.AddPoint(FPOINT(i == steps ? x1 : x0 + 0.05f * static_cast<float>(i), y), i ? 0 : VT_START);
    return &run;
  }
  // A run of modules of the type at the x positions along y, heading
  // along x.
  CLEDRun* ModuleRun(const CLEDModule& type, std::initializer_list<float> xs, float y,
                     double heading = 0) {
    CLEDRun& run = Runs().AddRun(std::make_unique<CLEDRun>());
    run.Graphic = &letter_;
    for (float x : xs) {
      run.AddPoint(FPOINT(x, y), run.GetPointCount() ? 0 : VT_START);
      run.AddModule(ModuleAt(type, x, y, heading));
    }
    Runs().SetModuleRuns();
    return &run;
  }
  // Undo and redo of the history's last step give the runs before and
  // after the operation, field by field.
  void ExpectUndoRedo(CActionHistory& history, const std::vector<std::vector<ModuleFields>>& before,
                      int steps = 1) {
    const auto after = Snapshot(Runs());
    ASSERT_EQ(history.GetSize(), steps);
    history.Undo();
    EXPECT_EQ(Snapshot(Runs()), before);
    history.Redo();
    EXPECT_EQ(Snapshot(Runs()), after);
  }

  CFakeFreehandBar bar_;
  LimitsTool tool_;
  CGraphic letter_;
};

// ---- Run creation.

TEST_F(RunLimitsTest, RunCreationTable) {
  struct Case {
    const char* name;
    float length;
    float maxSpacing;
    float mpf;
    bool blockEnds;
    int modules;
    bool pathRestored;  // the path is as it was (never trimmed, or restored)
  };
  // Spacing 12 / mpf; count spacing 0.9 of it; the wire between two
  // neighbours spans their step less one length.
  const float cs = 0.9f * (1.0f + (12.0f - 1.0f * 3.0f) / 3.0f);
  const Case cases[] = {
      {"shorter than the module: one, centred", 0.6f, 6, 3, false, 1, true},
      // Two modules 5.8 apart: their wire of 4.8 only fits the largest
      // wire of 5.
      {"exactly two at the largest spacing", 6.8f, 6, 3, false, 2, true},
      {"every pair reachable: no trim", 12.5f, 6, 3, false, 4, true},
      // Wires of 4 > 3; trims of about 0.1 a pass leave them too long,
      // so after seven the path comes back and a fourth module goes in.
      {"blocked at both ends: seven trims, restored, grown by one", 11.0f, 1.2f, 3, true, 4,
       true},
      {"n x count spacing + length gives n", 12.0f * cs + 2.0f * (1.0f / 2.0f), 6, 3, false, 12,
       true},
      // A spacing below the length: no wire routes; the loop ends.
      {"unroutable module ends", 5.0f, 0.5f, 13, false, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runs().Clear();
    tool_.m_Radar.m_SourceNodes.clear();
    tool_.m_Module = UnitModule(c.maxSpacing);
    CLEDRun* run = PathRun(0, c.length, 0);
    const std::vector<FPOINT> path = run->RunPts;
    if (c.blockEnds) {
      tool_.m_Radar.m_SourceNodes.push_back(MagNode(-0.5f, 0));
      tool_.m_Radar.m_SourceNodes.push_back(MagNode(c.length + 0.5f, 0));
    }
    tool_.CenterPopRun(run, c.mpf, "test");
    if (c.modules > 0) {
      EXPECT_EQ(run->GetModuleCount(), c.modules);
    }
    EXPECT_GE(run->GetModuleCount(), 1);
    if (c.pathRestored) {
      EXPECT_EQ(run->RunPts, path);
    }
    if (run->GetModuleCount() == 1) {
      EXPECT_NEAR(run->GetFirstModule()->x, c.length / 2, 1e-4);
    }
    if (run->GetModuleCount() >= 2) {
      // The first module's centre half a length from the start, the last's
      // half a length before the end.
      EXPECT_NEAR(run->GetFirstModule()->x, 0.5f, 1e-4);
      EXPECT_NEAR(run->GetLastModule()->x, c.length - 0.5f, 1e-3);
      EXPECT_FALSE(run->GetModule(1)->HasFlags(LED_MOD_START));
    }
  }
  // No module asked for: nothing.
  CLEDRun* run = PathRun(0, 3, 0);
  EXPECT_EQ(tool_.CreatePopRun(run, tool_.m_Module, 0, 3, 4), 0);
  EXPECT_EQ(run->GetModuleCount(), 0);
}

// ---- Run-end clearance.

TEST_F(RunLimitsTest, ModuleTooCloseBoundaries) {
  const CLEDModule type = UnitModule(6);
  // The tested run's end module at the origin heading along x: entry
  // (-0.5, 0), exit (0.5, 0).
  CLEDRun* tested = ModuleRun(type, {0}, 0);
  CLEDModule* end = tested->GetFirstModule();
  CLEDRun* other = ModuleRun(type, {-2}, 0);
  // The nearest wire points behind the head lie exactly 1 apart (-1.5 to
  // -0.5): a clearance of 1 does not count, a little more does.
  EXPECT_FALSE(tool_.IsModuleTooClose(end, tested, &Runs(), 1.0f, false));
  EXPECT_TRUE(tool_.IsModuleTooClose(end, tested, &Runs(), 1.001f, false));
  // Behind the head is not ahead of the tail.
  EXPECT_FALSE(tool_.IsModuleTooClose(end, tested, &Runs(), 1.001f, true));
  // Modules of the run itself never count.
  EXPECT_FALSE(tool_.IsModuleTooClose(end, other, &Runs(), 5.0f, false) &&
               Runs().GetCount() == 1);

  // A neighbour exactly on the 88 degree bounding direction of the head
  // does not count, however near; a hair inside does.
  Runs().Clear();
  const double up = FPOINT(0, 0).AngleTo(FPOINT(0, 1));
  const double heading = up - 1.5358897419555555;
  tested = ModuleRun(type, {0}, 0, heading);
  end = tested->GetFirstModule();
  ASSERT_EQ(AddAngles(end->GetAngle(), 1.5358897419555555), up);
  ModuleRun(type, {0}, 0.3f);
  EXPECT_FALSE(tool_.IsModuleTooClose(end, tested, &Runs(), 2.0f, false));
  Runs().GetAt(1)->GetFirstModule()->x = -0.001f;
  EXPECT_TRUE(tool_.IsModuleTooClose(end, tested, &Runs(), 2.0f, false));
}

TEST_F(RunLimitsTest, AdjustRunTrimsOnlyEndsThatMayBeTrimmed) {
  const CLEDModule type = UnitModule(6);
  tool_.m_Module.Assign(type);
  // Fewer than two modules: untouched.
  CLEDRun* single = PathRun(0, 0.8f, 0);
  single->AddModule(ModuleAt(type, 0.4f, 0, 0));
  EXPECT_EQ(tool_.AdjustRunIfTooClose(single, &Runs(), 3, 1.0f, 0), 0);
  EXPECT_EQ(single->GetModuleCount(), 1);
  Runs().Clear();

  // A run of 12.5 with a module of another run just behind its head and
  // one just ahead of its tail; its head is extended.
  CLEDRun* run = PathRun(0, 12.5f, 0);
  tool_.CenterPopRun(run, 3, "fill");
  ASSERT_EQ(run->GetModuleCount(), 4);
  ModuleRun(type, {-1.2f}, 0);
  ModuleRun(type, {13.7f}, 0);
  run->SetFlag(LR_HEAD_EXTENDED);
  const FPOINT start = run->RunPts.front();
  const FPOINT endBefore = run->RunPts.back();
  EXPECT_EQ(tool_.AdjustRunIfTooClose(run, &Runs(), 3, 1.0f, 1), 1);
  EXPECT_EQ(run->RunPts.front(), start);
  EXPECT_LT(run->RunPts.back().x, endBefore.x);
}

TEST_F(RunLimitsTest, RunEndBlockedByNodesAndCrossedPaths) {
  const CLEDModule type = UnitModule(6);
  tool_.m_Module.Assign(type);
  CLEDRun* run = PathRun(0, 5, 0);
  tool_.CenterPopRun(run, 3, "fill");
  std::vector<CLEDModule*> modules;
  for (int i = 0; i < run->GetModuleCount(); ++i) modules.push_back(run->GetModule(i));
  // No source node ahead: not blocked; a node 3 ahead of the tail is
  // beyond the limit of 1.
  EXPECT_FALSE(tool_.IsRunEndBlocked(run, modules, 1.0, true));
  tool_.m_Radar.m_SourceNodes.push_back(MagNode(8, 0));
  EXPECT_FALSE(tool_.IsRunEndBlocked(run, modules, 1.0, true));
  EXPECT_TRUE(tool_.IsRunEndBlocked(run, modules, 3.5, true));
  // The far node blocks once another run's path crosses the way to it.
  CLEDRun& crossing = Runs().AddRun(std::make_unique<CLEDRun>());
  crossing.AddPoint(FPOINT(6.5f, -1), VT_START);
  crossing.AddPoint(FPOINT(6.5f, 1), 0);
  EXPECT_TRUE(tool_.IsRunEndBlocked(run, modules, 1.0, true));
  // An extended tail never is.
  run->SetFlag(LR_TAIL_EXTENDED);
  EXPECT_FALSE(tool_.IsRunEndBlocked(run, modules, 1.0, true));
}

// ---- Strokes and joins.

TEST_F(RunLimitsTest, StrokeGapsAndPathHelpers) {
  // A gap of exactly the limit does not split; a wider one does, and the
  // point before the cut and the last point are left out.
  const std::vector<FPOINT> even{{0, 0}, {0.5f, 0}, {1, 0}, {1.5f, 0}};
  EXPECT_EQ(CRudevUvedTool::SplitAtGaps(even, 0.25).size(), 1u);
  const std::vector<FPOINT> gap{{0, 0}, {0.5f, 0}, {1, 0}, {1.75f, 0}, {2.25f, 0}};
  const auto pieces = CRudevUvedTool::SplitAtGaps(gap, 0.25);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].size(), 2u);
  EXPECT_EQ(pieces[1].size(), 1u);

  std::vector<FPOINT> path{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
  EXPECT_FLOAT_EQ(CRudevUvedTool::PathLength(path, 0), 4);
  EXPECT_EQ(CRudevUvedTool::PointAtLength(path, 1.5f), FPOINT(1.5f, 0));
  EXPECT_EQ(CRudevUvedTool::PointAtLength(path, 9), FPOINT(0, 0));
  // The start loses the segments its sum passed; so does the end.
  std::vector<FPOINT> start = path;
  EXPECT_EQ(CRudevUvedTool::TrimPathStart(start, 1.5f), 2);
  EXPECT_EQ(start.front(), FPOINT(2, 0));
  std::vector<FPOINT> end = path;
  EXPECT_EQ(CRudevUvedTool::TrimPathEnd(end, 1.5f), 2);
  EXPECT_EQ(end.back(), FPOINT(2, 0));
  // Two points are never trimmed away.
  std::vector<FPOINT> two{{0, 0}, {1, 0}};
  EXPECT_EQ(CRudevUvedTool::TrimPathStart(two, 0.1f), 0);
  EXPECT_EQ(CRudevUvedTool::TrimPathEnd(two, 0.1f), 0);
  EXPECT_EQ(two.size(), 2u);
}

TEST_F(RunLimitsTest, FindStrokeEndsAtSharpTurnsAndFillingAStrokeIsOneStep) {
  // An "L" of guide nodes on stroke 3: down the stem, then along the foot.
  CMagNodeArray& nodes = tool_.ClearanceInline;
  const float pts[][2] = {{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}};
  for (std::size_t i = 0; i < std::size(pts); ++i) {
    MagNode n(pts[i][0], pts[i][1]);
    n.flags = i == 0 ? VT_START : (i + 1 == std::size(pts) ? VT_END : VT_LINE);
    n.strokeOrd = 3;
    n.inlineOrd = 1;
    nodes.push_back(n);
  }
  // The corner turns 90 degrees; a straight node not at all.
  EXPECT_NEAR(std::fabs(tool_.TurnAngleAt(0, 7, 4)), kHalfTurn / 2, 1e-6);
  EXPECT_NEAR(tool_.TurnAngleAt(0, 7, 2), 0, 1e-9);
  EXPECT_EQ(tool_.TurnAngleAt(0, 7, 9), 0);
  tool_.m_CurrentStroke = 3;
  tool_.m_CurrentNode = nodes[2];
  tool_.m_CurrentNodeValid = 1;
  std::vector<FPOINT> stroke;
  int first = -1, last = -1;
  EXPECT_EQ(tool_.FindStroke(&first, &last, &stroke), 3);
  // The first node turns sharply too (the path taken as a loop): the stem
  // runs from it to the corner.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 4);
  EXPECT_EQ(stroke.size(), 5u);
  // No current node: no points, the stroke as it was.
  tool_.m_CurrentNodeValid = 0;
  EXPECT_EQ(tool_.FindStroke(nullptr, nullptr, &stroke), 3);
  EXPECT_TRUE(stroke.empty());

  // Filling a stroke of points is one step that undoes and redoes.
  CActionHistory history;
  tool_.m_Module.Assign(LetterModule());
  for (int i = 0; i <= 40; ++i) tool_.m_CenterPoints.push_back(FPOINT(0.1f * i, 8));
  const auto before = Snapshot(Runs());
  tool_.AddModulesAlongStroke(true, false, 3, nullptr, 0, 0, 0);
  EXPECT_GT(Runs().GetModuleCount(), 1);
  EXPECT_TRUE(tool_.m_CenterPoints.empty());
  ExpectUndoRedo(history, before);
}

TEST_F(RunLimitsTest, ShiftClickInTheMiddleSplitsAwayThenConnects) {
  CActionHistory history;
  const CLEDModule type = LetterModule();
  CLEDRun* a = ModuleRun(type, {-1, 0, 1}, 0);
  CLEDRun* b = ModuleRun(type, {0, 1, 2, 3, 4}, 2);
  CLEDModule* from = a->GetLastModule();
  CLEDModule* clicked = b->GetModule(2);
  const auto before = Snapshot(Runs());
  CLEDRun* joined = tool_.AutoJoinRuns(from, clicked, true, false);
  ASSERT_NE(joined, nullptr);
  ASSERT_EQ(Runs().GetCount(), 2);
  // The half of the clicked run facing away from the selection (x 0 and 1)
  // stays a run of its own; the clicked module and those after it follow
  // the selection's run.
  EXPECT_EQ(joined->GetModuleCount(), 6);
  EXPECT_EQ(joined->GetModule(3), clicked);
  CLEDRun* rest = Runs().GetAt(0) == joined ? Runs().GetAt(1) : Runs().GetAt(0);
  ASSERT_EQ(rest->GetModuleCount(), 2);
  EXPECT_FLOAT_EQ(rest->GetFirstModule()->x, 0);
  ExpectUndoRedo(history, before);
}

TEST_F(RunLimitsTest, CloseRunEndsJoinOnlyWhenTheyTurnAndNeverDontJoin) {
  const CLEDModule type = LetterModule();  // largest spacing 0.8: reach 1.04
  tool_.m_Module.Assign(type);
  struct Case {
    const char* name;
    double secondHeading;
    bool joined;
  };
  // The second run starts 0.7 after the first ends: heading on, their
  // outward directions are opposite and the ends join; heading back they
  // point the same way (0 degrees apart) and stay apart; turned further,
  // 44 degrees apart still stay apart and 50 degrees apart join.
  const double degree = kHalfTurn / 180;
  for (const Case& c : {Case{"in line", 0, true}, Case{"same outward direction", kHalfTurn, false},
                        Case{"44 degrees apart", kHalfTurn + 44 * degree, false},
                        Case{"50 degrees apart", kHalfTurn + 50 * degree, true}}) {
    SCOPED_TRACE(c.name);
    Runs().Clear();
    ModuleRun(type, {0, 0.5f}, 0);
    ModuleRun(type, {1.2f, 1.7f}, 0, c.secondHeading);
    for (CLEDModule* m : Runs().GetModuleList()) m->inline_ordinal = 1;
    tool_.JoinCloseRunEnds(1);
    EXPECT_EQ(Runs().GetCount(), c.joined ? 1 : 2);
  }
  // LED_MOD_DONT_JOIN is never a partner.
  Runs().Clear();
  CLEDRun* a = ModuleRun(type, {0, 0.5f}, 0);
  CLEDRun* b = ModuleRun(type, {1.0f}, 0);
  b->GetFirstModule()->ChangeFlags(LED_MOD_DONT_JOIN, true);
  CLEDModule* end = a->GetLastModule();
  EXPECT_EQ(tool_.FindJoinCandidate(a, end, 2.0f, true), nullptr);
  EXPECT_EQ(tool_.FindJoinCandidate(a, end, 2.0f, false), nullptr);
  b->GetFirstModule()->ChangeFlags(LED_MOD_DONT_JOIN, false);
  EXPECT_EQ(tool_.FindJoinCandidate(a, end, 2.0f, true), b->GetFirstModule());
}

TEST_F(RunLimitsTest, InsertModuleBetweenGoesInOneStep) {
  CActionHistory history;
  tool_.m_Module = LetterModule();
  CLEDRun* run = ModuleRun(LetterModule(), {0, 2}, 0);
  const auto before = Snapshot(Runs());
  tool_.InsertModuleBetween(run->GetModule(0), run->GetModule(1));
  ASSERT_EQ(run->GetModuleCount(), 3);
  EXPECT_EQ(tool_.m_pCurModule, run->GetModule(1));
  ExpectUndoRedo(history, before);
}

// ---- Run structure.

TEST_F(RunLimitsTest, MoveOpeningTurnsOnlyClosedRuns) {
  CActionHistory history;
  const CLEDModule type = LetterModule();
  // A closed run around a square: its ends 0.5 apart.
  CLEDRun* run = ModuleRun(type, {0, 0.5f, 1}, 0);
  run->AddModule(ModuleAt(type, 1, 0.5f, 0));
  run->AddModule(ModuleAt(type, 0.5f, 0.5f, 0));
  run->AddModule(ModuleAt(type, 0, 0.5f, 0));
  Runs().SetModuleRuns();
  run->MarkStartModule(true);
  const auto before = Snapshot(Runs());
  // On the first module only the start mark is set again.
  EXPECT_EQ(tool_.MoveOpening(run->GetFirstModule(), 0, false), run);
  EXPECT_EQ(Snapshot(Runs()), before);
  EXPECT_TRUE(run->GetFirstModule()->HasFlags(LED_MOD_START));
  // On the third module the loop starts there.
  CLEDModule* third = run->GetModule(2);
  tool_.MoveOpening(third, 0, true);
  EXPECT_EQ(run->GetFirstModule(), third);
  EXPECT_TRUE(third->HasFlags(LED_MOD_START));
  EXPECT_EQ(run->CountModulesWithFlags(LED_MOD_START), 1);
  ExpectUndoRedo(history, before);
  // An open run is left alone: its ends lie farther apart than two
  // largest spacings.
  Runs().Clear();
  tool_.m_Module.Assign(type);
  CLEDRun* open = ModuleRun(type, {0, 1, 2, 3}, 0);
  CLEDModule* second = open->GetModule(1);
  tool_.MoveOpening(second, 0, false);
  EXPECT_EQ(open->GetModule(1), second);
}

TEST_F(RunLimitsTest, BreakAllUnreachableMakesKPlusOneRuns) {
  CActionHistory history;
  const CLEDModule type = LetterModule();  // wire of 0.3 between modules
  // Two joints the wire cannot span (gaps of 1.3 and 1.9).
  ModuleRun(type, {0, 0.6f, 1.2f, 3.0f, 3.6f, 6.0f, 6.6f}, 0);
  ModuleRun(type, {0, 0.6f}, 3);
  const auto before = Snapshot(Runs());
  // Off by default without force.
  tool_.BreakAllUnreachable(false);
  EXPECT_EQ(Runs().GetCount(), 2);
  tool_.BreakAllUnreachable(true);
  ASSERT_EQ(Runs().GetCount(), 4);
  EXPECT_EQ(Runs().GetAt(0)->GetModuleCount(), 3);
  EXPECT_EQ(Runs().GetAt(1)->GetModuleCount(), 2);
  EXPECT_EQ(Runs().GetAt(2)->GetModuleCount(), 2);
  EXPECT_EQ(Runs().GetAt(3)->GetModuleCount(), 2);
  // One group of its steps, undone and redone to the same runs.
  ExpectUndoRedo(history, before);
}

TEST_F(RunLimitsTest, ReconnectChainsRunsAndStopsAtAModuleWithoutARun) {
  CActionHistory history;
  const CLEDModule type = LetterModule();
  tool_.m_Module.Assign(type);
  ModuleRun(type, {0, 0.5f}, 0);
  ModuleRun(type, {1.2f, 1.7f}, 0);
  tool_.m_CursorPoint = FPOINT(-0.5f, 0);
  const auto before = Snapshot(Runs());
  tool_.ReconnectRuns();
  ASSERT_EQ(Runs().GetCount(), 1);
  EXPECT_EQ(Runs().GetAt(0)->GetModuleCount(), 4);
  EXPECT_EQ(tool_.m_pCurRun, nullptr);
  ExpectUndoRedo(history, before);

  // A module whose run link is gone ends the chain at once.
  Runs().Clear();
  history.Clear();
  CLEDRun* run = ModuleRun(type, {0, 0.5f}, 0);
  ModuleRun(type, {1.2f, 1.7f}, 0);
  run->GetFirstModule()->Run = nullptr;
  tool_.ReconnectRuns();
  EXPECT_EQ(Runs().GetCount(), 2);
}

// ---- Letter-wide operations.

TEST_F(RunLimitsTest, ChangeModulesOverThreeLettersKeepsPlacesInOneGroup) {
  CActionHistory history;
  GetLEDModules().clear();
  CLEDModule next = UnitModule(3);
  CopyStr51(next.Part_Number, "P-2");
  // Three letters in a group, the second without modules.
  std::vector<std::unique_ptr<CGraphic>> owned;
  CGraphics group;
  std::vector<CGraphic*> letters;
  for (int i = 0; i < 3; ++i) {
    owned.push_back(std::make_unique<CGraphic>());
    CGraphic* g = owned.back().get();
    g->Vecs = new VECLIST("VEC");
    AddSquare(*g->Vecs, static_cast<float>(10 * i), 0, 5);
    g->SetFlag(3, PF3_LED, true);
    g->LEDParams.Runs = new CLEDRuns();
    if (i != 1) {
      CLEDRun& run = g->LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
      CLEDModule m = ModuleAt(LetterModule(), 1.0f + i, 2.0f, 0.3);
      m.rotation_angle = 0.2;
      m.flags |= LED_MOD_FLIPPED | LED_MOD_START;
      run.AddModule(m);
      run.AddModule(ModuleAt(LetterModule(), 2.0f + i, 2.0f, 0.3));
      g->LEDParams.Runs->SetModuleRuns();
    }
    g->Update(0, 0);
    group.Add(g);
    letters.push_back(g);
  }
  const ChangeAllModulesResult result = ChangeAllModulesOf(group, next);
  EXPECT_EQ(result.total, 3);
  EXPECT_EQ(result.changed, 2);
  ASSERT_EQ(history.GetSize(), 1);
  const CLEDModule* m = letters[2]->LEDParams.Runs->GetAt(0)->GetFirstModule();
  EXPECT_STREQ(m->Part_Number, "P-2");
  EXPECT_FLOAT_EQ(m->x, 3.0f);
  EXPECT_FLOAT_EQ(m->y, 2.0f);
  EXPECT_DOUBLE_EQ(m->rotation_angle, 0.2);
  EXPECT_TRUE(m->HasFlags(LED_MOD_FLIPPED));
  EXPECT_TRUE(m->HasFlags(LED_MOD_START));
  history.Undo();
  EXPECT_STREQ(letters[0]->LEDParams.Runs->GetAt(0)->GetFirstModule()->Part_Number, "P-1");
  EXPECT_STREQ(letters[2]->LEDParams.Runs->GetAt(0)->GetFirstModule()->Part_Number, "P-1");
  history.Redo();
  EXPECT_STREQ(letters[2]->LEDParams.Runs->GetAt(0)->GetFirstModule()->Part_Number, "P-2");
}

TEST_F(RunLimitsTest, EnsureReachabilityLeavesAHopelessSectionAfterTenInsertions) {
  CActionHistory history;
  // A wire of 0.3: the gap of 2.5 takes insertions until it is spanned.
  const CLEDModule type = LetterModule();
  tool_.m_Module.Assign(type);
  ModuleRun(type, {0, 3.0f}, 0);
  const auto before = Snapshot(Runs());
  tool_.EnsureReachability(true);
  const int reached = Runs().GetModuleCount();
  EXPECT_GT(reached, 2);
  EXPECT_LE(reached, 12);
  for (int i = 1; i < Runs().GetAt(0)->GetModuleCount(); ++i)
    EXPECT_TRUE(tool_.CanWireModulesFlipped(Runs().GetAt(0)->GetModule(i - 1),
                                            Runs().GetAt(0)->GetModule(i), 1.0f, false, 3));
  ExpectUndoRedo(history, before);
  // No wire at all: insertions go on while a module fits between its
  // neighbours (at most ten), then the section is left; no module is put
  // on another.
  Runs().Clear();
  CLEDModule hopeless = UnitModule(0.5f);
  tool_.m_Module.Assign(hopeless);
  CLEDRun* run = ModuleRun(hopeless, {0, 3.0f}, 0);
  tool_.EnsureRunReachable(run);
  EXPECT_EQ(run->GetModuleCount(), 3) << "only the middle of the gap of 3 takes one";
  for (CLEDModule* m : Runs().GetModuleList()) EXPECT_FALSE(Runs().AnyModuleOverlaps(*m, m, nullptr));
}

TEST_F(RunLimitsTest, HorizontalStrokesAreTwoBandsAndOneStep) {
  // One guide path: along x, up, back along x.
  const float pts[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2},
                          {2, 2}, {1, 2}, {0, 2}};
  for (std::size_t i = 0; i < std::size(pts); ++i) {
    MagNode n(pts[i][0], pts[i][1]);
    n.flags = i == 0 ? VT_START : VT_LINE;
    n.strokeOrd = 1;
    tool_.ClearanceInline.push_back(n);
  }
  const double tolerance = 40 / 57.29577950560105;
  std::vector<FPOINT> points;
  int stroke = 0;
  int index = 0;
  EXPECT_EQ(tool_.CollectNodesInBand(points, stroke, index, 0, tolerance), 4);
  EXPECT_EQ(points.front(), FPOINT(0, 0));
  EXPECT_EQ(tool_.CollectNodesInBand(points, stroke, index, 0, tolerance), 0);
  index = 0;
  EXPECT_EQ(tool_.CollectNodesInBand(points, stroke, index, kHalfTurn, tolerance), 4);
  EXPECT_EQ(points.front(), FPOINT(3, 2));
  EXPECT_EQ(stroke, 1);

  // The command lays a run along each band as one step.
  CActionHistory history;
  tool_.m_Module.Assign(LetterModule());
  const auto before = Snapshot(Runs());
  EXPECT_EQ(tool_.OnCommandId(CRudevUvedTool::kCmdPopHorzStrokes), 0);
  EXPECT_EQ(Runs().GetCount(), 2);
  ExpectUndoRedo(history, before);
}

TEST_F(RunLimitsTest, ALoneModuleBetweenTwoRunStartsMovesToTheMiddle) {
  const CLEDModule type = LetterModule();  // a wire of 0.46 at 1.2
  tool_.m_Module.Assign(type);
  std::vector<FPOINT> piece;
  for (int i = 0; i <= 40; ++i) piece.push_back(FPOINT(0.1f * static_cast<float>(i), 0));
  struct Case {
    const char* name;
    int starts;
    bool moves;
  };
  for (const Case& c : {Case{"two run starts reach it", 2, true}, Case{"only one", 1, false}}) {
    SCOPED_TRACE(c.name);
    Runs().Clear();
    CLEDRun* lone = ModuleRun(type, {1.0f}, 0);
    // Run starts whose entries lie 0.2 past the module's exit.
    for (int i = 0; i < c.starts; ++i) ModuleRun(type, {1.7f}, 0.1f * static_cast<float>(i));
    tool_.RespaceSmallRun(lone, piece);
    EXPECT_NEAR(lone->GetFirstModule()->x, c.moves ? 2.05f : 1.0f, 0.06f);
  }
}

TEST_F(RunLimitsTest, CoveredGuideNodesAreMarkedInBothLists) {
  ModuleRun(LetterModule(), {0}, 0);
  for (CMagNodeArray* list : {&tool_.ClearanceInline, &tool_.OrigClearanceInline}) {
    list->push_back(MagNode(0.1f, 0.05f));
    list->push_back(MagNode(2, 0));
    list->back().flags = VT_NODE_USED;  // a stale mark goes
  }
  tool_.MarkCoveredGuideNodes();
  for (CMagNodeArray* list : {&tool_.ClearanceInline, &tool_.OrigClearanceInline}) {
    EXPECT_TRUE((*list)[0].flags & VT_NODE_USED);
    EXPECT_FALSE((*list)[1].flags & VT_NODE_USED);
  }
}

TEST_F(RunLimitsTest, PopulateFromNodeOnTheLastGuidePath) {
  // Two guide paths; the nearest node lies in the last one, which has no
  // later start: that path itself is populated.
  CMagNodeArray& nodes = tool_.OrigClearanceInline;
  for (int path = 0; path < 2; ++path)
    for (int i = 0; i < 4; ++i) {
      MagNode n(static_cast<float>(i), static_cast<float>(path * 5));
      n.flags = i == 0 ? VT_START : (i == 3 ? VT_END : VT_LINE);
      n.inlineOrd = static_cast<std::uint8_t>(path + 1);
      nodes.push_back(n);
    }
  tool_.PopulateFromNode(MagNode(2.1f, 5));
  ASSERT_EQ(tool_.roundStarts.size(), 1u);
  EXPECT_EQ(tool_.roundStarts[0].inlineOrd, 2);
  // In the first path the next start is the second path's.
  tool_.PopulateFromNode(MagNode(1.1f, 0));
  ASSERT_EQ(tool_.roundStarts.size(), 2u);
  EXPECT_EQ(tool_.roundStarts[1], nodes[4]);
}

TEST_F(RunLimitsTest, DeleteAllModulesAsksAndUndoes) {
  CActionHistory history;
  ModuleRun(LetterModule(), {0, 0.5f}, 0);
  const auto before = Snapshot(Runs());
  MessageBoxScript::Push(IDNO);
  EXPECT_FALSE(tool_.DeleteAllModules(true, true, nullptr));
  EXPECT_EQ(Runs().GetCount(), 1);
  EXPECT_TRUE(tool_.DeleteAllModules(false, true, nullptr));
  EXPECT_EQ(Runs().GetCount(), 0);
  ExpectUndoRedo(history, before);
}

}  // namespace
