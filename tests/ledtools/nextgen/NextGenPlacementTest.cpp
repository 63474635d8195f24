// The freehand tool's next-generation placement: radars around a point,
// the radar walk and the ring search for a run's next module, the centre
// path from the outline, the outline sweep, run flip repair and the stroke
// detector, on bar letters.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <random>
#include <vector>

#include "core/GeomConstants.h"
#include "core/undo/UndoGroups.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/lineseg.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/UserInterrupt.h"
#include "led/LEDData.h"
#include "led/freehand/nextgen/EdgeRun.h"
#include "led/freehand/nextgen/NodeGridIndex.h"
#include "led/freehand/thin/PolyRadar.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/RadarLEDProcessor.h"
#include "ledtools/freehand/nextgen/NGPlaceState.h"
#include "ledtools/freehand/nextgen/RingPlacer.h"
#include "platform/windows/MessageQueue.h"
#include "services/settings/GlobalSettings.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/LEDLetters.h"

namespace {

CLEDModule ModuleAt(const CLEDModule& type, float x, float y, double heading) {
  CLEDModule m = type;
  m.x = x;
  m.y = y;
  m.SetAngle(heading);
  m.UpdateGeometry(1.0f);
  return m;
}

// The tool with a scripted Escape key.
class WalkTool : public CRudevUvedTool {
 public:
  bool EscapeWaiting() override { return escape; }
  bool escape = false;
};

class NextGenTest : public ::testing::Test {
 protected:
  void TearDown() override {
    tool_.m_pLetter = nullptr;
    while (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, false);
  }
  // The letter of the loops (each a list of corners), set up as the tool's
  // channel with its outline nodes.
  void MakeLetter(std::initializer_list<std::vector<FPOINT>> loops) {
    letter_.Vecs = new VECLIST("VEC");
    for (const std::vector<FPOINT>& loop : loops) AddLoopPoints(loop);
    letter_.Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    letter_.scale = 1.0f;
    letter_.SetFlag(3, PF3_LED, true);
    letter_.Update(0, 0);
    letter_.LEDParams.Runs = new CLEDRuns();
    tool_.m_Module = LetterModule();
    tool_.m_NoStatusText = 1;
    tool_.m_pLetter = &letter_;
    tool_.TakeLetterOutline();
    tool_.m_Radar.Init(&letter_, &tool_.m_Module, 0.0f, false);
    ASSERT_FALSE(tool_.m_Radar.m_WorkNodes.empty());
  }
  void AddLoopPoints(const std::vector<FPOINT>& corners) {
    VECLIST& list = *letter_.Vecs;
    list.AddVec(VEC(VT_START, corners[0].x, corners[0].y));
    for (std::size_t i = 1; i < corners.size(); ++i)
      list.AddVec(VEC(VT_LINE, corners[i].x, corners[i].y));
    list.AddVec(VEC(VT_LINE | VT_END, corners[0].x, corners[0].y));
  }
  static std::vector<FPOINT> Box(float x0, float y0, float x1, float y1) {
    return {FPOINT(x0, y0), FPOINT(x1, y0), FPOINT(x1, y1), FPOINT(x0, y1)};
  }
  // A dot above the bars, so that the letter is 6 high: the stroke
  // searches look no farther than half the letter's height.
  static std::vector<FPOINT> Dot() { return Box(0, 5, 1, 6); }
  CLEDRuns& Runs() { return *letter_.LEDParams.Runs; }
  CLEDRun* ModuleRun(const CLEDModule& type, std::initializer_list<FPOINT> at, double heading) {
    CLEDRun& run = Runs().AddRun(std::make_unique<CLEDRun>());
    run.Graphic = &letter_;
    for (const FPOINT& p : at) run.AddModule(ModuleAt(type, p.x, p.y, heading));
    Runs().SetModuleRuns();
    return &run;
  }
  NGPlaceState& State() { return *tool_.GetNGPlaceState(nullptr); }
  // An outline node of the sweep at (x, y) with its normal in degrees; the
  // letter's bounds 4 high make the rays' length.
  void SweepNode(float x, float y, double degrees, DWORD flags = VT_LINE) {
    MagNode n(x, y);
    n.n = degrees * kPi / 180.0;
    n.flags = flags;
    tool_.m_Radar.m_SourceNodes.push_back(n);
    tool_.m_LetterBounds.InitLBRT(-5, -2, 5, 2);
  }

  CGraphic letter_;
  WalkTool tool_;
};

// ---- Radars.

TEST_F(NextGenTest, RadarsAreAtLeastTenDegreesApartAndFewNodesGiveFewRadars) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  NGPlaceState& state = State();
  state.BuildRadars(0.8f, 0.4f, FPOINT(15, 1), nullptr);
  ASSERT_GT(state.Radars.size(), 4u);
  for (std::size_t i = 1; i < state.Radars.size(); ++i)
    EXPECT_GE(state.Radars[i].angle - state.Radars[i - 1].angle, 0.17453292522222222 - 1e-6) << i;
  EXPECT_LE(state.Radars.size(), 36u);
  // Three outline nodes: three radars at most.
  CMagNodeArray few;
  for (const FPOINT p : {FPOINT(20, 1), FPOINT(15, 1.9f), FPOINT(10, 1)})
    few.push_back(MagNode(p.x, p.y));
  tool_.m_Radar.m_WorkNodes = few;
  state.BuildRadars(0.8f, 0.4f, FPOINT(15, 1), nullptr);
  EXPECT_EQ(state.Radars.size(), 3u);
  tool_.m_Radar.m_WorkNodes.clear();
  EXPECT_FALSE(state.BuildRadars(0.8f, 0.4f, FPOINT(15, 1), nullptr));
  EXPECT_TRUE(state.Radars.empty());
}

TEST_F(NextGenTest, ARadarCrossingAWireEndsAtTheWireOthersAtTheOutline) {
  MakeLetter({Box(0, 0, 10, 4)});
  CLEDModule type = LetterModule();
  type.Max_Center_To_Center = 3.0f;
  // Two modules one above the other at x = 4: their wire runs up x = 4.
  ModuleRun(type, {FPOINT(4, 1), FPOINT(4, 3)}, kHalfPi);
  NGPlaceState& state = State();
  state.BuildRadars(0.8f, 0.8f, FPOINT(2, 2), nullptr);
  ASSERT_FALSE(tool_.m_Radar.m_WireNodes.empty());
  int cut = 0;
  for (const NGRadar& r : state.Radars) {
    SCOPED_TRACE(testing::Message() << "radar at " << r.angle);
    if (r.flags & NGR_WIRE_CUT) {
      ++cut;
      EXPECT_NEAR(r.end.x, 4.0, 0.02);
      EXPECT_GT(r.end.y, 0.85);
      EXPECT_LT(r.end.y, 3.15);
    } else if (std::fabs(AngleDifference(r.angle, kPi)) < 0.5) {
      EXPECT_NEAR(r.end.x, 0.0, 0.02);  // the outline's left side
    }
    EXPECT_NEAR(r.distance, r.origin.DistanceTo(r.end), 1e-4);
  }
  EXPECT_GT(cut, 0);
}

TEST_F(NextGenTest, ThePartnerOfARadarIsHalfTheCountOnRoundTheRing) {
  struct Case {
    int i, n, partner;
  };
  for (const Case c : {Case{0, 5, 2}, Case{3, 5, 0}, Case{4, 5, 1}, Case{1, 4, 3}, Case{0, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.i << " of " << c.n);
    EXPECT_EQ(NGRadarPartner(c.i, c.n), c.partner);
  }
}

TEST_F(NextGenTest, BuildRadarsReportsWhetherABalancedPairWasFound) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  NGPlaceState& state = State();
  // The middle of a bar: the radars along it balance.
  EXPECT_TRUE(state.BuildRadars(0.8f, 0.4f, FPOINT(15, 1), nullptr));
  EXPECT_EQ(state.Accepted, 1);
  int balanced = 0;
  for (const NGRadar& r : state.Radars) balanced += (r.flags & NGR_BALANCED) ? 1 : 0;
  EXPECT_EQ(balanced, 2);
  // Four nodes whose opposite pairs are 1:4 and 2:8 apart: no pair.
  CMagNodeArray nodes;
  for (const FPOINT p : {FPOINT(16, 1), FPOINT(15, 1.2f), FPOINT(11, 1), FPOINT(15, 0.2f)})
    nodes.push_back(MagNode(p.x, p.y));
  tool_.m_Radar.m_WorkNodes = nodes;
  EXPECT_FALSE(state.BuildRadars(0.8f, 0.4f, FPOINT(15, 1), nullptr));
  EXPECT_EQ(state.Accepted, 0);
  // The same with the left node at 1.05: the pair east-west balances.
  tool_.m_Radar.m_WorkNodes[2].x = 13.95f;
  EXPECT_TRUE(state.BuildRadars(0.8f, 0.4f, FPOINT(15, 1), nullptr));
}

TEST_F(NextGenTest, TurningTheProbeOffEmptiesTheRadarsAndKeepsTheState) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  tool_.m_CursorPoint = FPOINT(15, 1);
  tool_.ToggleRadarProbe();
  ASSERT_EQ(tool_.RadarProbe, 1);
  ASSERT_NE(tool_.pNGPopDB, nullptr);
  EXPECT_FALSE(State().Radars.empty());
  tool_.ToggleRadarProbe();
  EXPECT_EQ(tool_.RadarProbe, 0);
  EXPECT_NE(tool_.pNGPopDB, nullptr);
  EXPECT_NE(tool_.pNGPlaceState, nullptr);
  EXPECT_TRUE(State().Radars.empty());
}

TEST_F(NextGenTest, TheStateFollowsTheToolsLetterAndForgetsGoneModules) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  CLEDRun* run = ModuleRun(tool_.m_Module, {FPOINT(5, 1)}, 0);
  NGPlaceState* state = tool_.GetNGPlaceState(run->GetModule(0));
  state->BuildRadars(0.8f, 0.4f, FPOINT(15, 1), nullptr);
  ASSERT_GT(state->OutlineArray.GetCount(), 0);
  Runs().DeleteAll();
  EXPECT_EQ(tool_.GetNGPlaceState(nullptr)->module, &tool_.m_Module);
  CGraphic other;
  other.Vecs = new VECLIST("VEC");
  tool_.m_pLetter = &other;
  EXPECT_EQ(tool_.GetNGPlaceState(nullptr)->pGraphic, &other);
  EXPECT_EQ(state->OutlineArray.GetCount(), 0);
  EXPECT_TRUE(state->Radars.empty());
  tool_.m_pLetter = &letter_;
}

// ---- The radar walk.

// The next step would find no radar either: the walk ends, and a preview
// the wire was not known to reach is not placed.
TEST_F(NextGenTest, WithNoRadarAheadTheWalkEndsWithoutPlacing) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  CLEDRun* run = ModuleRun(tool_.m_Module, {FPOINT(15, 1)}, 0);
  tool_.m_pCurRun = run;
  tool_.m_pCurModule = run->GetModule(0);
  // Only outline nodes behind the module.
  CMagNodeArray behind;
  for (const MagNode& n : tool_.m_Radar.m_WorkNodes)
    if (n.x < 10) behind.push_back(n);
  tool_.m_Radar.m_WorkNodes = behind;
  State().PreviewModule.x = 3;
  tool_.NGPlaceCount = 1;
  EXPECT_FALSE(tool_.NGPlaceNextModule(tool_.m_pCurModule, false));
  EXPECT_EQ(State().PreviewModule.x, 3.0f);
  EXPECT_EQ(run->GetModuleCount(), 1);
  EXPECT_EQ(tool_.NGPlaceCount, 0);
}

// At the walk's first step there is no preview yet: the run keeps its one
// module (the tool's module at the origin was placed as a second).
TEST_F(NextGenTest, AModuleLongerThanTheWayLeftEndsTheWalk) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  CLEDModule type = LetterModule();
  type.Length = 3.0f;
  CLEDRun* run = ModuleRun(type, {FPOINT(28, 1)}, 0);
  tool_.m_pCurRun = run;
  tool_.m_pCurModule = run->GetModule(0);
  EXPECT_FALSE(tool_.NGPlaceNextModule(tool_.m_pCurModule, true));
  EXPECT_EQ(run->GetModuleCount(), 1);
  EXPECT_EQ(tool_.NGPlaceCount, 0);
}

TEST_F(NextGenTest, ARadarFarOffTheLastDirectionSwitchesToEdgeMode) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  // Across the bar: the longest radar within a quarter turn runs along it,
  // more than 60 degrees off.
  CLEDRun* run = ModuleRun(tool_.m_Module, {FPOINT(15, 1)}, kHalfPi);
  tool_.m_pCurRun = run;
  tool_.m_pCurModule = run->GetModule(0);
  EXPECT_TRUE(tool_.NGPlaceNextModule(tool_.m_pCurModule, true));
  EXPECT_EQ(State().EdgeMode, 1);
  EXPECT_GT(State().EdgeDistance, 0.0);
  EXPECT_GT(std::fabs(AngleDifference(State().ChosenRadar.angle, kHalfPi)), 1.0471975513333334);
}

// With a last place half a unit ahead the step grows by half each time,
// 0.2, 0.3, 0.45, 0.675, until the centre found is farther from the
// selected module than the last place and at least half a step from it:
// the fifth step, 1.0125.
TEST_F(NextGenTest, TheStepGrowsByHalfUntilTheCentreLiesBeyondTheLastPlace) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  CLEDRun* run = ModuleRun(tool_.m_Module, {FPOINT(5, 1)}, 0);
  tool_.m_pCurRun = run;
  tool_.m_pCurModule = run->GetModule(0);
  tool_.NGLastPlace = FPOINT(5.5f, 1);
  EXPECT_TRUE(tool_.NGPlaceNextModule(tool_.m_pCurModule, false));
  EXPECT_NEAR(State().PreviewModule.x, 5 + 0.2 * 1.5 * 1.5 * 1.5 * 1.5, 0.03);
  EXPECT_NEAR(State().PreviewModule.y, 1.0, 0.05);
}

TEST_F(NextGenTest, EscapeEndsTheWalkWithoutCommitting) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  CLEDRun* run = ModuleRun(tool_.m_Module, {FPOINT(5, 1)}, 0);
  tool_.m_pCurRun = run;
  tool_.m_pCurModule = run->GetModule(0);
  tool_.escape = true;
  EXPECT_FALSE(tool_.NGPlaceNextModule(tool_.m_pCurModule, true));
  EXPECT_EQ(run->GetModuleCount(), 1);
  tool_.escape = false;
  // Without Escape the walk steps the preview forward along the bar.
  EXPECT_TRUE(tool_.NGPlaceNextModule(tool_.m_pCurModule, true));
  EXPECT_GT(State().PreviewModule.x, 5.0f);
  EXPECT_NEAR(State().PreviewModule.y, 1.0, 0.05);
}

TEST_F(NextGenTest, OnlyAnEscapeIsTakenOffTheQueueByTheWalk) {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  CRudevUvedTool tool;
  PostMessage(nullptr, WM_KEYDOWN, 'A', 0);
  EXPECT_FALSE(tool.EscapeWaiting());
  EXPECT_TRUE(CheckUserInterrupt('A', 0, 0, true)) << "the other key stays queued";
  PostMessage(nullptr, WM_KEYDOWN, 27, 0);
  EXPECT_TRUE(tool.EscapeWaiting());
  EXPECT_FALSE(CheckUserInterrupt(0, 0, 0, false)) << "Escape was taken";
}

// ---- The ring search.

TEST_F(NextGenTest, TheRingLiesAroundALoneModuleOrBeforeTheFrontOfOneInARun) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  CLEDModule type = LetterModule();  // length 0.5, width 0.25
  CLEDRun* lone = ModuleRun(type, {FPOINT(5, 1)}, 0);
  CLEDRun* pair = ModuleRun(type, {FPOINT(10, 1), FPOINT(11, 1)}, 0);
  struct Case {
    CLEDModule* module;
    FPOINT centre;
  };
  for (const Case c :
       {Case{lone->GetModule(0), FPOINT(5, 1)}, Case{pair->GetModule(1), FPOINT(11.125f, 1)}}) {
    RingPlacer placer(&tool_, c.module, 0.8);
    placer.SetRing();
    EXPECT_NEAR(placer.RingCentre.x, c.centre.x, 1e-4);
    EXPECT_NEAR(placer.RingCentre.y, c.centre.y, 1e-4);
  }
}

TEST_F(NextGenTest, TheRingPlacesTheNextModuleOnTheStrokeFacingTheLast) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  CLEDRun* run = ModuleRun(tool_.m_Module, {FPOINT(5, 1)}, 0);
  tool_.m_pCurRun = run;
  tool_.m_pCurModule = run->GetModule(0);
  tool_.RingPlaceNextModule(false);
  // 5 degree steps to a full turn: 73 points, the first again at the end.
  EXPECT_EQ(tool_.RingPoints.size(), 73u);
  EXPECT_EQ(tool_.RingCenter, FPOINT(5, 1));
  ASSERT_EQ(run->GetModuleCount(), 2);
  const CLEDModule* added = run->GetModule(1);
  EXPECT_EQ(tool_.m_pCurModule, added);
  // On the ring, on the bar's middle line (the first centre found on the
  // ring only sets the best distance, so the module may stand behind).
  EXPECT_NEAR(added->y, 1.0, 0.05);
  EXPECT_NEAR(std::fabs(added->x - 5.0), 0.8, 0.1);
  // Its wire entry faces the module before it.
  const FPOINT exit = run->GetModule(0)->GetWireExitPoint(true);
  EXPECT_LE(added->GetWireEntryPoint(true).DistanceTo(exit),
            added->GetWireExitPoint(true).DistanceTo(exit));
}

// The ring's candidate on the bar runs along it (direction 0): it is
// turned by pi only when that lies more than 120 degrees from the start
// module's heading.
TEST_F(NextGenTest, TheRingTurnsACentreMoreThan120DegreesOffTheStartModule) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  struct Case {
    double heading, direction;  // degrees
  } cases[] = {{0, 0}, {110, 0}, {130, 180}, {230, 180}, {250, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    Runs().DeleteAll();
    CLEDModule* start =
        ModuleRun(tool_.m_Module, {FPOINT(5, 1)}, c.heading * kPi / 180)->GetModule(0);
    RingPlacer placer(&tool_, start, start->GetMaxCenterToCenter());
    CLEDModule placed = tool_.m_Module;
    placer.pPlacedModule = &placed;
    placer.SetRing();
    ASSERT_TRUE(placer.FindRingPosition(5 * kPi / 180));
    EXPECT_NEAR(std::fabs(AngleDifference(placed.forward_angle, c.direction * kPi / 180)), 0, 1e-3);
  }
}

// A module of another run beside the ring's far side leaves one centre
// that qualifies, the first, which only sets the best distance: nothing is
// placed. The same module farther off leaves the ring its candidates.
TEST_F(NextGenTest, WithOneQualifyingCentreTheRingPlacesNothing) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  for (const float other : {4.0f, 20.0f}) {
    SCOPED_TRACE(other);
    Runs().DeleteAll();
    CLEDRun* run = ModuleRun(tool_.m_Module, {FPOINT(5, 1)}, 0);
    ModuleRun(tool_.m_Module, {FPOINT(other, 1)}, 0);
    tool_.m_pCurRun = run;
    tool_.m_pCurModule = run->GetModule(0);
    tool_.RingPlaceNextModule(false);
    EXPECT_EQ(run->GetModuleCount(), other == 4.0f ? 1 : 2);
  }
}

// ---- Centre paths.

TEST_F(NextGenTest, CentrePathFollowsTheBarsAndAGapStartsAPathOnlyInTheSavedNodes) {
  // Two bars 8 apart: letter height 10, gap limit 0.6.
  MakeLetter({Box(0, 0, 10, 1), Box(0, 9, 10, 10)});
  tool_.m_StrokeWidth = 1.0f;
  tool_.BuildNGCenterPath();
  ASSERT_GT(tool_.OrigClearanceInline.size(), 10u);
  int savedStarts = 0;
  int starts = 0;
  for (const MagNode& n : tool_.OrigClearanceInline) {
    EXPECT_TRUE(std::fabs(n.y - 0.5f) < 0.05f || std::fabs(n.y - 9.5f) < 0.05f) << n.y;
    savedStarts += (n.flags & VT_START) ? 1 : 0;
  }
  for (const MagNode& n : tool_.ClearanceInline) starts += (n.flags & VT_START) ? 1 : 0;
  EXPECT_GE(savedStarts, 2);
  EXPECT_EQ(starts, 1);
}

TEST_F(NextGenTest, ALetterOfOnlyWideStrokesGivesNoCentrePath) {
  MakeLetter({Box(0, 0, 10, 10)});
  tool_.m_StrokeWidth = 10.0f;
  tool_.OrigClearanceInline.push_back(MagNode(1, 1));
  tool_.BuildNGCenterPath();
  EXPECT_TRUE(tool_.OrigClearanceInline.empty());
  EXPECT_TRUE(tool_.ClearanceInline.empty());
}

TEST_F(NextGenTest, OrderNodesByNearestWalksFromTheFirstNode) {
  CMagNodeArray nodes;
  for (const float x : {0.0f, 5.0f, 1.0f, 3.0f, 2.0f}) nodes.push_back(MagNode(x, 0));
  CRudevUvedTool::OrderNodesByNearest(nodes, false);
  std::vector<float> xs;
  for (const MagNode& n : nodes) xs.push_back(n.x);
  EXPECT_EQ(xs, (std::vector<float>{0, 1, 2, 3, 5}));
}

// The chain starts at the first point, wherever it lies, and always takes
// the nearest point left.
TEST_F(NextGenTest, OrderPointsByNearestChainsFromTheFirstPoint) {
  struct Case {
    std::vector<FPOINT> points, ordered;
  } cases[] = {
      {{{0, 0}, {5, 0}, {1, 0}, {3, 1}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 0}}},
      {{{2, 0}, {0, 0}, {3, 0}, {10, 0}}, {{2, 0}, {3, 0}, {0, 0}, {10, 0}}},
      {{{4, 4}}, {{4, 4}}},
      {{}, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.points.size());
    CRudevUvedTool::OrderPointsByNearest(c.points);
    EXPECT_EQ(c.points, c.ordered);
  }
}

// On many points, with many equally near ones (points on a coarse grid,
// some repeated), the chain is the one that measures every point left at
// each step and takes the earliest of the nearest.
TEST_F(NextGenTest, OrderPointsByNearestMatchesTheFullSearch) {
  std::mt19937 random(7);
  for (int grid : {3, 40, 1000}) {
    std::uniform_int_distribution<int> coordinate(0, grid);
    std::vector<FPOINT> points;
    for (int i = 0; i < 700; ++i)
      points.emplace_back(static_cast<float>(coordinate(random)) * 0.25f,
                          static_cast<float>(coordinate(random)) * 0.25f);
    std::vector<FPOINT> rest(points.begin() + 1, points.end()), expected{points.front()};
    while (!rest.empty()) {
      const FPOINT r = expected.back();
      std::size_t best = 0;
      double bestDistance = -1;
      for (std::size_t i = 0; i < rest.size(); ++i) {
        const double dx = static_cast<double>(rest[i].x) - r.x;
        const double dy = static_cast<double>(rest[i].y) - r.y;
        const double d = dx * dx + dy * dy;
        if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
      }
      expected.push_back(rest[best]);
      rest.erase(rest.begin() + static_cast<long>(best));
    }
    SCOPED_TRACE(grid);
    CRudevUvedTool::OrderPointsByNearest(points);
    EXPECT_EQ(points, expected);
  }
}

// The grid keeps the nodes' normals for the facing search, so a node list
// whose positions stand but whose normals turned is not the list it was
// built over; a moved node or a shorter list is not either.
TEST(NodeGridIndex, MatchesOnlyTheListAsBuilt) {
  CMagNodeArray nodes;
  for (int i = 0; i < 8; ++i) {
    MagNode node(static_cast<float>(i), static_cast<float>(i % 3));
    node.n = 0.5 * i;
    nodes.push_back(node);
  }
  NodeGridIndex index;
  index.Build(nodes);
  EXPECT_TRUE(index.Matches(nodes));
  nodes[3].n += kPi;
  EXPECT_FALSE(index.Matches(nodes));
  index.Build(nodes);
  EXPECT_TRUE(index.Matches(nodes));
  nodes[5].x += 0.25f;
  EXPECT_FALSE(index.Matches(nodes));
  index.Build(nodes);
  nodes.pop_back();
  EXPECT_FALSE(index.Matches(nodes));
}

// The facing search keeps its grid while the pool stands. A pool cleared
// and refilled from other working nodes of the same count lands in the
// same storage at the same size; the search must measure the new nodes.
TEST(RadarFacingSearch, APoolRefilledInItsOwnStorageIsMeasuredAfresh) {
  const auto row = [](float y) {
    CMagNodeArray nodes;
    for (int i = 0; i < 6; ++i) {
      MagNode node(static_cast<float>(i), y);
      node.n = kHalfPi;  // facing up, toward the point
      nodes.push_back(node);
    }
    return nodes;
  };
  CRadarLEDProcessor radar;
  radar.m_WorkNodes = row(0);
  CMagNodeArray result;
  ASSERT_TRUE(radar.FacingWithinLength(result, FPOINT(2, 1), 0, 0.5, 4.0));
  ASSERT_EQ(result.size(), 1u);  // the nodes beside lie 45 degrees off
  EXPECT_EQ(result.front().x, 2.0f);
  EXPECT_EQ(result.front().y, 0.0f);
  const MagNode* storage = radar.m_CandidatePool.data();
  radar.m_CandidatePool.clear();
  radar.m_WorkNodes = row(0.5f);
  ASSERT_TRUE(radar.FacingWithinLength(result, FPOINT(2, 1), 0, 0.5, 4.0));
  ASSERT_EQ(radar.m_CandidatePool.data(), storage);
  ASSERT_EQ(result.size(), 1u);  // the nodes beside lie 45 degrees off
  EXPECT_EQ(result.front().y, 0.5f);
  EXPECT_DOUBLE_EQ(result.front().dist, 0.25);
}

// Closer than the tolerance to the line, and with the end check the foot
// strictly between the ends.
TEST(LinesegProjectsWithin, ToleranceAndEndCheck) {
  LINESEG s;
  s.InitPoints(FPOINT(0, 0), FPOINT(10, 0));
  struct Case {
    FPOINT p;
    bool endCheck, within;
  } cases[] = {
      {{5, 0.4f}, true, true},   {{5, -0.4f}, true, true},  {{5, 0.5f}, true, false},
      {{0, 0.1f}, true, false},  {{10, 0.1f}, true, false}, {{-1, 0.1f}, true, false},
      {{-1, 0.1f}, false, true}, {{11, 0.1f}, false, true}, {{11, 0.6f}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << (c.endCheck ? " ends" : ""));
    EXPECT_EQ(s.ProjectsWithin(c.p, 0.5, c.endCheck), c.within);
  }
  // A slanted segment: the distance is across it, not in y.
  s.InitPoints(FPOINT(0, 0), FPOINT(10, 10));
  EXPECT_TRUE(s.ProjectsWithin(FPOINT(5.3f, 5), 0.5, true));
  EXPECT_FALSE(s.ProjectsWithin(FPOINT(5.8f, 5), 0.5, true));
}

// ---- Polar optimisation.

// Along a guide path close to one wall of a wide bar every place is
// uneven (the spread of the radar's hitting rays at least 3): no node
// qualifies and the module goes back exactly where it was, with its own
// direction.
TEST_F(NextGenTest, PolarOptimisationWithNoUsableNodeLeavesTheModuleAsItWas) {
  // Rays up to 10 long (20 module lengths) reach across the bar.
  const float reach = Globals.PR_LL;
  Globals.PR_LL = 20;
  MakeLetter({Box(0, 0, 30, 4)});
  CLEDRun* run = ModuleRun(tool_.m_Module, {FPOINT(15, 2)}, 0.3);
  CLEDModule* module = run->GetModule(0);
  tool_.OrigClearanceInline.clear();
  for (int i = 0; i <= 300; ++i) {
    MagNode node(i * 0.1f, 0.2f);
    node.n = 3 * kPi / 2;
    node.flags = i == 0 ? VT_START : VT_LINE;
    tool_.OrigClearanceInline.push_back(node);
  }
  tool_.OptimizePolyRadar(module, 50, 2);
  ASSERT_EQ(tool_.m_PolyRadars.size(), 1u);
  EXPECT_GE(tool_.m_PolyRadars[0].GetVariation(), 3.0);
  EXPECT_EQ(module->x, 15.0f);
  EXPECT_EQ(module->y, 2.0f);
  EXPECT_DOUBLE_EQ(module->GetAngle(), 0.3);
  Globals.PR_LL = reach;
}

// ---- The sweep and run flips.

TEST_F(NextGenTest, TheSweepFindsCentrePointsOfABar) {
  MakeLetter({Box(0, 0, 30, 2), Dot()});
  tool_.m_StrokeWidth = 2.0f;
  tool_.SweepCenterPoints();
  const std::vector<FPOINT>& points = State().NGCenterPoints;
  ASSERT_FALSE(points.empty());
  int onMiddle = 0;
  for (const FPOINT& p : points) onMiddle += std::fabs(p.y - 1.0f) < 0.02f ? 1 : 0;
  EXPECT_GT(onMiddle, static_cast<int>(points.size()) / 2);
}

// A node on a bar's lower edge after one turned from straight up: only a
// counter-clockwise turn of more than 10 degrees sweeps the normals
// between (a point for each of the 15 steps and the normal once more),
// with the wider facing tolerance.
TEST_F(NextGenTest, TheSweepInterpolatesOnlyCounterClockwiseTurns) {
  MakeLetter({Box(-5, -2, 5, 2)});
  tool_.m_StrokeWidth = 1.0f;
  struct Case {
    double turn;  // of the second node's normal from straight up, degrees
    std::size_t points;
  } cases[] = {{-30, 1}, {-8, 2}, {8, 2}, {30, 17}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    tool_.m_Radar.m_SourceNodes.clear();
    SweepNode(0, 0, 90);
    SweepNode(1, 0, 90 + c.turn);
    // The bar's upper edge, facing down.
    for (int i = -60; i <= 60; ++i) SweepNode(i * 0.05f, 1, 270);
    tool_.SweepCenterPoints();
    EXPECT_EQ(State().NGCenterPoints.size(), c.points);
  }
}

// Only the ten nodes nearest the ray's line are looked at: ten facing
// nodes behind the ray's start hide the opposite edge, nine do not. (They
// are path starts, which cast no rays of their own.)
TEST_F(NextGenTest, TheSweepLooksAtTheTenNodesNearestTheRayOnly) {
  MakeLetter({Box(-5, -2, 5, 2)});
  tool_.m_StrokeWidth = 0.8f;
  for (const int behind : {9, 10}) {
    SCOPED_TRACE(behind);
    tool_.m_Radar.m_SourceNodes.clear();
    SweepNode(0, 0, 90);
    for (int k = 1; k <= behind; ++k) SweepNode(0, -1 - 0.1f * k, 270, VT_START);
    SweepNode(0.3f, 1, 270);
    tool_.SweepCenterPoints();
    const std::vector<FPOINT>& points = State().NGCenterPoints;
    ASSERT_EQ(points.size(), behind == 9 ? 1u : 0u);
    if (!points.empty()) EXPECT_NEAR(points[0].x, 0.15f, 1e-5);
  }
}

TEST_F(NextGenTest, FixRunFlipsTurnsExactlyTheReversedModules) {
  MakeLetter({Box(-1, -1, 10, 1)});
  CLEDRun* single = ModuleRun(tool_.m_Module, {FPOINT(0, 0)}, kPi);
  tool_.FixRunFlips(single);
  EXPECT_NEAR(single->GetModule(0)->GetAngle(), kPi, 1e-6);

  CLEDRun* run =
      ModuleRun(tool_.m_Module, {FPOINT(0, 0), FPOINT(1, 0), FPOINT(2, 0), FPOINT(3, 0)}, 0);
  run->GetModule(1)->Reverse();
  run->GetModule(2)->Reverse();
  tool_.FixRunFlips(run);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(std::fabs(AngleDifference(run->GetModule(i)->GetAngle(), 0.0)), 0.0, 1e-6);
  }
}

// ---- The stroke detector.

TEST_F(NextGenTest, TheStrokeDetectorPutsOneCentreLineDownABar) {
  // An upright bar: 30 high, so that its width lies well within half the
  // letter's height.
  MakeLetter({Box(0, 0, 2, 30)});
  tool_.DetectStrokes(30.0);
  ASSERT_GT(tool_.OrigClearanceInline.size(), 10u);
  int starts = 0;
  for (const MagNode& n : tool_.OrigClearanceInline) {
    EXPECT_NEAR(n.x, 1.0, 0.05);
    starts += (n.flags & VT_START) ? 1 : 0;
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(tool_.ClearanceInline.size(), tool_.OrigClearanceInline.size());
  ASSERT_FALSE(tool_.StrokeLines.empty());
  for (const LINESEG& line : tool_.StrokeLines) {
    EXPECT_TRUE(letter_.Vecs->IsPointInside((line.start.x + line.end.x) / 2,
                                            (line.start.y + line.end.y) / 2));
  }
}

TEST_F(NextGenTest, TheCentreLineOfABarReachesItsEndsAndStaysOpen) {
  MakeLetter({Box(0, 0, 2, 30)});
  CFakeFreehandBar bar;
  bar.stroke = 2.0f;
  SetFreehandLEDBar(&bar);
  const int elements = letter_.Vecs->GetCount();
  tool_.CalcVectorCenterPath();
  SetFreehandLEDBar(nullptr);
  ASSERT_GT(letter_.Vecs->GetCount(), elements + 1);
  // The new path: from the bar's foot to its head down the middle, carried
  // on to the outline at both ends, not closed.
  VEC* start = nullptr;
  for (VEC* v = letter_.Vecs->GetFirst(); v; v = letter_.Vecs->GetNext(v))
    if (v->IsStart()) start = v;
  ASSERT_NE(start, nullptr);
  FPOINT first = start->end, last = start->end;
  for (VEC* v = letter_.Vecs->GetNext(start); v; v = letter_.Vecs->GetNext(v)) last = v->end;
  const float low = std::min(first.y, last.y), high = std::max(first.y, last.y);
  EXPECT_NEAR(low, 0.0f, 0.05f);
  EXPECT_NEAR(high, 30.0f, 0.05f);
  EXPECT_NEAR(first.x, 1.0f, 0.05f);
  EXPECT_NEAR(last.x, 1.0f, 0.05f);
}

TEST_F(NextGenTest, TheCornersOfAnLCutItIntoTwoStrokes) {
  MakeLetter(
      {{FPOINT(0, 0), FPOINT(20, 0), FPOINT(20, 2), FPOINT(2, 2), FPOINT(2, 30), FPOINT(0, 30)}});
  tool_.DetectStrokes(30.0);
  int starts = 0, upright = 0, across = 0;
  for (const MagNode& n : tool_.OrigClearanceInline) {
    starts += (n.flags & VT_START) ? 1 : 0;
    if (std::fabs(n.x - 1.0f) < 0.05f) ++upright;
    if (std::fabs(n.y - 1.0f) < 0.05f) ++across;
  }
  EXPECT_GE(starts, 2);
  EXPECT_GT(upright, 10);
  EXPECT_GT(across, 10);
}

TEST_F(NextGenTest, ParallelCentreLinesWithinTwoDegreesAreCollinear) {
  struct Case {
    FPOINT a0, a1, b0, b1;
    bool collinear;
  };
  const Case cases[] = {
      {FPOINT(0, 0), FPOINT(10, 0), FPOINT(0, 5), FPOINT(10, 5.1f), true},  // ~0.6 degrees
      {FPOINT(0, 0), FPOINT(10, 0), FPOINT(10, 5), FPOINT(0, 5), true},     // reversed
      {FPOINT(0, 0), FPOINT(10, 0), FPOINT(0, 5), FPOINT(10, 6), false},    // ~5.7 degrees
  };
  for (const Case& c : cases) {
    EdgeRun a, b;
    a.CenterPoints = {c.a0, c.a1};
    b.CenterPoints = {c.b0, c.b1};
    EXPECT_EQ(CenterLinesCollinear(a, b, 0.034906585044444445), c.collinear);
  }
  EdgeRun empty, one;
  one.CenterPoints = {FPOINT(0, 0), FPOINT(1, 0)};
  EXPECT_FALSE(CenterLinesCollinear(empty, one, 0.1));
}

}  // namespace
