// Thin strokes, their point filters and stroke walls, automatic joins,
// slices, run conversion, appending and the poly radars of the freehand LED
// tool, on code-made letters and runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/database/ModuleDocument.h"
#include "led/freehand/thin/PolyRadar.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/TestPaths.h"

namespace {

constexpr double kDeg = kPi / 180.0;

class ThinTool : public CRudevUvedTool {
 public:
  void Redraw() override {}
  // The real repaint is held back while the batch flag is set: count only
  // those that would reach the screen.
  void Repaint() override {
    if (m_BatchFlag == 0) ++repaints;
  }
  int repaints = 0;
  float SliceTolerance() override { return 50.0f; }
  CGraphic* CurrentPowerSupply() override { return supply; }
  void CreateNewPowerSupply() override { ++newSupplies; }
  CGraphic* supply = nullptr;
  int newSupplies = 0;
};

double Distance2Of(const MagNode& n, const FPOINT& p) {
  const double dx = static_cast<double>(n.x) - p.x, dy = static_cast<double>(n.y) - p.y;
  return dx * dx + dy * dy;
}

CLEDModule Placed(const CLEDModule& type, float x, float y, double heading) {
  CLEDModule m = type;
  m.x = x;
  m.y = y;
  m.SetAngle(heading);
  m.UpdateGeometry(1.0f);
  return m;
}

class ThinStrokesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    bar_.clearance = 1.5f;
    SetFreehandLEDBar(&bar_);
    tool_.m_NoStatusText = 1;
    tool_.m_Module = LetterModule();
  }
  void TearDown() override {
    SetFreehandLEDBar(nullptr);
    MessageBoxScript::Clear();
    tool_.m_pLetter = nullptr;
    while (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, false);
  }
  // The letter from the loops (polygons): its outline, radar and empty runs.
  void MakeLetter(const std::vector<std::vector<FPOINT>>& loops) {
    tool_.m_pLetter = nullptr;
    tool_.m_Radar = CRadarLEDProcessor();
    letter_ = std::make_unique<CGraphic>();
    letter_->Vecs = new VECLIST("VEC");
    for (const auto& loop : loops) {
      letter_->Vecs->AddVec(Start(loop[0].x, loop[0].y));
      for (std::size_t i = 1; i <= loop.size(); ++i) {
        const FPOINT& p = loop[i % loop.size()];
        letter_->Vecs->AddVec(Line(p.x, p.y, i == loop.size() ? VT_END : 0));
      }
    }
    letter_->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    letter_->scale = 1.0f;
    letter_->SetFlag(3, PF3_LED, true);
    letter_->Update(0, 0);
    letter_->LEDParams.Runs = new CLEDRuns();
    tool_.m_pLetter = letter_.get();
    tool_.TakeLetterOutline();
    tool_.m_Radar.Init(letter_.get(), &tool_.m_Module, 0.0f, false);
    ASSERT_FALSE(tool_.m_Radar.m_SourceNodes.empty());
  }
  static std::vector<FPOINT> Box(float x0, float y0, float x1, float y1) {
    return {FPOINT(x0, y0), FPOINT(x1, y0), FPOINT(x1, y1), FPOINT(x0, y1)};
  }
  CLEDRuns& Runs() { return *letter_->LEDParams.Runs; }
  CLEDRun* AddRun(const std::vector<CLEDModule>& modules) {
    CLEDRun& run = Runs().AddRun(std::make_unique<CLEDRun>());
    run.Graphic = letter_.get();
    for (const CLEDModule& m : modules) run.AddModule(m);
    Runs().SetModuleRuns();
    return &run;
  }
  // A straight run of count modules along the heading from (x, y).
  CLEDRun* StraightRun(float x, float y, double heading, int count, float step) {
    std::vector<CLEDModule> modules;
    for (int i = 0; i < count; ++i)
      modules.push_back(Placed(tool_.m_Module, x + static_cast<float>(std::cos(heading)) * step * i,
                               y + static_cast<float>(std::sin(heading)) * step * i, heading));
    return AddRun(modules);
  }
  int ThinPointsIn(float x0, float x1) const {
    int n = 0;
    for (const FPOINT& p : tool_.m_ThinPoints)
      if (p.x > x0 && p.x < x1) ++n;
    return n;
  }

  CFakeFreehandBar bar_;
  ThinTool tool_;
  std::unique_ptr<CGraphic> letter_;
};

// ---- Thin strokes.

TEST_F(ThinStrokesTest, ABarIsThinOnlyWhenNarrowerThanTwiceTheClearance) {
  // A wide stem and, apart from it, a bar; the clearance 1.5 allows strokes
  // narrower than 3.
  struct Case {
    float width;
    bool thin;
  };
  for (const Case c : {Case{3.0f, false}, Case{2.9f, true}}) {
    SCOPED_TRACE(c.width);
    tool_.m_ThinPoints.clear();
    ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(0, 0, 10, 30), Box(12, 0, 40, c.width)}));
    tool_.FindThinStrokes(false, false);
    EXPECT_EQ(ThinPointsIn(0, 10), 0);
    if (c.thin) {
      EXPECT_GT(ThinPointsIn(12, 40), 10);
      for (const FPOINT& p : tool_.m_ThinPoints) EXPECT_NEAR(p.y, c.width / 2, 0.05);
      EXPECT_GE(Runs().GetCount(), 1);
      EXPECT_GT(Runs().GetModuleCount(), 5);
    } else {
      EXPECT_EQ(ThinPointsIn(12, 40), 0);
      EXPECT_EQ(Runs().GetModuleCount(), 0);
    }
  }
}

TEST_F(ThinStrokesTest, ALetterWithoutRunsYetGetsItsThinStrokeFilled) {
  // Shift+U on a letter never populated: it has no run list until then.
  ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(0, 0, 10, 30), Box(12, 0, 40, 2.5f)}));
  delete letter_->LEDParams.Runs;
  letter_->LEDParams.Runs = nullptr;
  tool_.FindThinStrokes(false, false);
  ASSERT_NE(letter_->LEDParams.Runs, nullptr);
  EXPECT_GT(Runs().GetModuleCount(), 5);
  EXPECT_EQ(ThinPointsIn(0, 10), 0);
}

TEST_F(ThinStrokesTest, AThinFootTakesModulesAtTheBarsSpacing) {
  // An L whose foot, 0.5 high and 6.8 long, is thinner than twice the
  // clearance 0.44, with the module SL-1B, 1.1 long and 0.45 wide, whose
  // own maximum spacing is 3.8. The tool's module still has the letter's factor 1: the
  // fill takes the bar's spacing, about one module per spacing along the
  // foot, no two farther apart than it.
  std::vector<CLEDModule> rows;
  std::string error;
  ASSERT_TRUE(ReadModuleDocumentFile(
      FixturesFolder() + "/../../data/LED/Modules/SIGNLED.xml", rows, error))
      << error;
  for (const CLEDModule& m : rows)
    if (std::strcmp(m.Part_Number, "SL-1B") == 0) tool_.m_Module.Assign(m);
  ASSERT_FLOAT_EQ(tool_.m_Module.Length, 1.1f);
  ASSERT_FLOAT_EQ(tool_.m_Module.GetMaxCenterToCenter(), 3.8f);
  bar_.clearance = 0.44f;
  for (const float spacing : {1.2f, 2.0f}) {
    SCOPED_TRACE(spacing);
    tool_.m_Module.spacing_adjust = 1.0f;
    bar_.spacingFactor = spacing / 3.8f;
    ASSERT_NO_FATAL_FAILURE(MakeLetter({{FPOINT(5, 2), FPOINT(5, 6), FPOINT(6.2f, 6),
                                         FPOINT(6.2f, 2.5f), FPOINT(13, 2.5f), FPOINT(13, 2)}}));
    // As Shift+U does: joined to neighbours, with undo; the letter is
    // repainted once the walk is over.
    tool_.repaints = 0;
    tool_.FindThinStrokes(true, true);
    EXPECT_GT(tool_.repaints, 0);
    ASSERT_EQ(Runs().GetCount(), 1);
    const CLEDRun& run = *Runs().GetAt(0);
    EXPECT_GE(run.GetModuleCount(), static_cast<int>(5.5f / spacing) + 1);
    EXPECT_LE(run.GetModuleCount(), static_cast<int>(6.8f / spacing) + 1);
    for (int i = 0; i < run.GetModuleCount(); ++i) {
      const CLEDModule& m = *run.GetModule(i);
      EXPECT_NEAR(m.y, 2.25f, 0.01f) << i;
      EXPECT_TRUE(m.x > 5.5f && m.x < 12.9f) << i << ": " << m.x;
      if (i > 0) EXPECT_LE(m.DistanceTo(*run.GetModule(i - 1)), spacing * 1.05f) << i;
    }
  }
}

TEST_F(ThinStrokesTest, ThinPointsFartherApartThanTwoModuleLengthsMakeTwoRuns) {
  // Two thin bars end to end with a gap of 3 (module length 0.5).
  ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(0, 0, 10, 30), Box(12, 0, 25, 2), Box(28, 0, 40, 2)}));
  tool_.FindThinStrokes(false, false);
  ASSERT_GT(ThinPointsIn(12, 25), 0);
  ASSERT_GT(ThinPointsIn(28, 40), 0);
  int runs = 0;
  for (int r = 0; r < Runs().GetCount(); ++r) {
    const CLEDRun* run = Runs().GetAt(r);
    if (run->GetModuleCount() == 0) continue;
    ++runs;
    // No run crosses the gap.
    FRECT b{};
    for (int k = 0; k < run->GetModuleCount(); ++k) b.Union(run->GetModule(k)->GetOutlineBounds());
    EXPECT_FALSE(b.left < 25 && b.right > 28);
  }
  EXPECT_EQ(runs, 2);
}

TEST_F(ThinStrokesTest, AFoldAbove170DegreesKeepsTheLongerPart) {
  const auto out_and_back = [](int out, int back, float dy) {
    std::vector<FPOINT> p;
    for (int i = 0; i < out; ++i) p.emplace_back(static_cast<float>(i), 0);
    for (int i = 1; i <= back; ++i) p.emplace_back(static_cast<float>(out - 1 - i), dy);
    return p;
  };
  struct Case {
    int out, back;
    float dy;
    std::size_t kept;
    float firstX;
  };
  for (const Case c : {Case{7, 3, 0.05f, 6, 0},     // fold in the second half: before it
                       Case{3, 7, 0.05f, 8, 2},     // fold in the first half: from it on
                       Case{5, 5, 3.0f, 10, 0}}) {  // a turn of less than 170 degrees
    std::vector<FPOINT> points = out_and_back(c.out, c.back, c.dy);
    CRudevUvedTool::CutAtReversal(points);
    ASSERT_EQ(points.size(), c.kept) << c.out << "/" << c.back;
    EXPECT_FLOAT_EQ(points.front().x, c.firstX);
  }
}

TEST_F(ThinStrokesTest, GuideNodeFilterRemovesOnlyNearPointsInOrder) {
  std::vector<FPOINT> points = {FPOINT(0, 0), FPOINT(1, 0), FPOINT(2, 0), FPOINT(3, 0)};
  CRudevUvedTool::FilterByGuideNodes(points, CMagNodeArray(), 5);
  EXPECT_EQ(points.size(), 4u);
  CMagNodeArray nodes;
  nodes.push_back(MagNode(1, 0.5f));
  CRudevUvedTool::FilterByGuideNodes(points, nodes, 0.6);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].x, 0);
  EXPECT_EQ(points[1].x, 2);
  EXPECT_EQ(points[2].x, 3);
}

TEST_F(ThinStrokesTest, FastAndSlowModuleFiltersRemoveTheSamePoints) {
  std::mt19937 random(140);
  std::uniform_real_distribution<float> at(0, 20), turn(0, 6.28f);
  for (int round = 0; round < 20; ++round) {
    std::vector<CLEDModule> owned;
    for (int i = 0; i < 1 + round * 3; ++i)
      owned.push_back(Placed(tool_.m_Module, at(random), at(random), turn(random)));
    // Equal left edges at the split.
    owned.push_back(Placed(tool_.m_Module, owned[0].x, owned[0].y + 1, owned[0].GetAngle()));
    std::vector<CLEDModule*> modules;
    for (CLEDModule& m : owned) modules.push_back(&m);
    std::vector<FPOINT> slow;
    for (int i = 0; i < 2000; ++i) slow.emplace_back(at(random), at(random));
    std::vector<FPOINT> fast = slow;
    const int a = CRudevUvedTool::FilterPointsByModules(slow, modules, 4, 2, false);
    const int b = CRudevUvedTool::FilterPointsByModules(fast, modules, 4, 2, true);
    EXPECT_EQ(a, b) << round;
    EXPECT_EQ(slow, fast) << round;
  }
  // A letter without modules keeps every point.
  ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(0, 0, 10, 10)}));
  std::vector<FPOINT> points = {FPOINT(1, 1), FPOINT(2, 2)};
  EXPECT_EQ(tool_.FilterByModules(points, 4, 2), 0);
  EXPECT_EQ(points.size(), 2u);
}

TEST_F(ThinStrokesTest, StrokeNodesAreTheTwoWallsAcrossThePoint) {
  ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(0, 0, 30, 2)}));
  MagNode near, far;
  ASSERT_TRUE(tool_.FindStrokeNodes(near, far, 10, 0.5f, 0));
  EXPECT_NEAR(near.y, 0, 1e-4);
  EXPECT_NEAR(near.x, 10, 0.2);
  ASSERT_TRUE(far.IsSet());
  EXPECT_NEAR(far.y, 2, 1e-4);
  EXPECT_NEAR(far.x, 10, 0.2);
  // Outside the letter no wall faces the point.
  EXPECT_FALSE(tool_.FindStrokeNodes(near, far, 10, 5, CRudevUvedTool::kStrokeNodesLimited));
}

TEST_F(ThinStrokesTest, RayQueriesMatchASortAndBearingsPerQuery) {
  // The outline nodes of a random polygon, queried from its nodes in walk
  // order (the list reused, as the thin-stroke walk does) and from far
  // points, against the plain definition: sort, then both bearings.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(-10, 10), turn(0, 6.28f);
  CMagNodeArray nodes;
  for (int i = 0; i < 600; ++i) {
    MagNode n(at(random), at(random));
    n.n = turn(random);
    n.inlineOrd = static_cast<std::uint8_t>(i % 3);
    nodes.push_back(n);
  }
  CMagNodeArray query = nodes;
  const double tolerance = 30 * kDeg;
  for (int q = 0; q < 40; ++q) {
    const FPOINT p = q < 30 ? FPOINT(nodes[q].x, nodes[q].y) : FPOINT(at(random) * 5, at(random));
    const double ray = turn(random);
    const int excludeOrd = q % 2;
    const int maxCount = q % 4 == 0 ? 100 : 5000;
    CMagNodeArray hits, others;
    query.FindNodesAlongRay(hits, others, p, ray, maxCount, 30, false, excludeOrd);
    std::vector<MagNode> sorted(nodes.begin(), nodes.end());
    for (MagNode& n : sorted) n.dist = Distance2Of(n, p);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const MagNode& a, const MagNode& b) { return a.dist < b.dist; });
    std::vector<FPOINT> expected;
    std::size_t walked = 0;
    for (std::size_t k = 0; k < sorted.size() && k < static_cast<std::size_t>(maxCount); ++k) {
      const MagNode& n = sorted[k];
      if (excludeOrd != 0 && n.inlineOrd == excludeOrd) continue;
      ++walked;
      const FPOINT np(n.x, n.y);
      if (std::fabs(AngleDifference(ray, p.AngleTo(np))) < tolerance &&
          std::fabs(AngleDifference(n.n, np.AngleTo(p))) < tolerance)
        expected.push_back(np);
    }
    ASSERT_EQ(hits.size(), expected.size()) << q;
    EXPECT_EQ(hits.size() + others.size(), walked) << q;
    for (std::size_t k = 0; k < hits.size(); ++k) {
      EXPECT_EQ(FPOINT(hits[k].x, hits[k].y), expected[k]) << q;
      EXPECT_NEAR(hits[k].a, p.AngleTo(expected[k]), 1e-9);
      if (k > 0) EXPECT_LE(hits[k - 1].dist, hits[k].dist);
    }
  }
}

// ---- Automatic joins.

TEST_F(ThinStrokesTest, AutoJoinConnectsOnlyReachableFreeEnds) {
  tool_.m_Module = LetterModule();
  const float reach = 1.3f * tool_.m_Module.GetMaxSpacing();
  struct Case {
    const char* name;
    float gap;      // from the run's last module to the partner's first
    int runsAfter;  // of two
  };
  for (const Case c : {Case{"in reach", 0.7f * reach, 1}, Case{"beyond reach", 1.05f * reach, 2},
                       Case{"overlapping", 0.2f, 2}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(-5, -5, 40, 5)}));
    CLEDRun* run = StraightRun(0, 0, 0, 4, 0.7f);
    const float x = run->GetLastModule()->x + c.gap;
    StraightRun(x, 0, 0, 3, 0.7f);
    tool_.AutoJoin(run, false);
    EXPECT_EQ(Runs().GetCount(), c.runsAfter);
    EXPECT_EQ(Runs().GetModuleCount(), 7);
  }
}

TEST_F(ThinStrokesTest, AutoJoinJoinsBothEnds) {
  ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(-10, -5, 40, 5)}));
  CLEDRun* run = StraightRun(0, 0, 0, 4, 0.7f);
  // Partners 0.9 from each end, within 1.3 largest spacings (1.04).
  StraightRun(-2.3f, 0, 0, 3, 0.7f);
  StraightRun(3.0f, 0, 0, 3, 0.7f);
  tool_.AutoJoin(run, false);
  EXPECT_EQ(Runs().GetCount(), 1);
  EXPECT_EQ(Runs().GetModuleCount(), 10);
  tool_.AutoJoin(nullptr, false);  // nothing for no run
}

// ---- Slices.

TEST_F(ThinStrokesTest, SliceCommandAddsRemovesAndUndoesAtItsPosition) {
  CActionHistory history;
  ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(0, 0, 400, 20)}));
  std::vector<LINESEG>& slices = tool_.m_DensityDisplay.m_Slices;
  const auto clickAt = [&](float x, float y) {
    tool_.m_CursorPoint = FPOINT(x, y);
    tool_.AddSlice();
  };
  // Across the bar at the cursor.
  clickAt(100, 10);
  ASSERT_EQ(slices.size(), 1u);
  EXPECT_NEAR(slices[0].start.x, 100, 1);
  EXPECT_NEAR(std::fabs(slices[0].end.y - slices[0].start.y), 20, 1e-3);
  EXPECT_EQ(tool_.m_ShowDensitySegments, 1);
  clickAt(300, 10);
  ASSERT_EQ(slices.size(), 2u);
  EXPECT_EQ(history.GetSize(), 2);
  // Outside the letter: nothing, no step.
  clickAt(500, 10);
  EXPECT_EQ(slices.size(), 2u);
  EXPECT_EQ(history.GetSize(), 2);
  // Undo of the first "Add Slice" takes position 0 away, later slices stay.
  CAction* first = history.GetAt(0);
  ASSERT_NE(first, nullptr);
  first->Undo();
  ASSERT_EQ(slices.size(), 1u);
  EXPECT_NEAR(slices[0].start.x, 300, 1);
  first->Redo();
  ASSERT_EQ(slices.size(), 2u);
  EXPECT_NEAR(slices[0].start.x, 100, 1);
  // 49 units from the first slice's line, between its ends: removed.
  clickAt(149, 10);
  ASSERT_EQ(slices.size(), 1u);
  EXPECT_NEAR(slices[0].start.x, 300, 1);
  EXPECT_EQ(history.GetSize(), 3);
  history.Undo();
  ASSERT_EQ(slices.size(), 2u);
  EXPECT_NEAR(slices[0].start.x, 100, 1);
  // A short slice: a click level with it but beyond its end adds one.
  LINESEG shortSlice;
  shortSlice.InitPoints(FPOINT(200, 5), FPOINT(200, 12));
  slices.push_back(shortSlice);
  clickAt(210, 18);
  EXPECT_EQ(slices.size(), 4u);
}

// ---- Run conversion.

TEST_F(ThinStrokesTest, ConvertingAUKeepsItsLongerLeg) {
  struct Case {
    int turnAfter;  // modules before the turn
    double turn;    // radians
    int kept;       // 0: not converted
  };
  // Modules well within wire reach, so that centring the kept leg keeps
  // every module.
  tool_.m_Module.Max_Center_To_Center = 2.0f;
  for (const Case c : {Case{7, kPi, 7}, Case{6, kPi, 6}, Case{6, 85 * kDeg, 0}}) {
    SCOPED_TRACE(c.turnAfter);
    MessageBoxScript::Clear();
    ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(-5, -5, 40, 5)}));
    // Out along y = 0, back along y = 1 (or on at 85 degrees).
    std::vector<CLEDModule> modules;
    for (int i = 0; i < 12; ++i) {
      const bool back = i >= c.turnAfter;
      const int j = back ? i - c.turnAfter : i;
      const float x0 = 0.7f * (c.turnAfter - 1);
      if (!back)
        modules.push_back(Placed(tool_.m_Module, 0.7f * j, 0, 0));
      else
        modules.push_back(Placed(tool_.m_Module,
                                 x0 + static_cast<float>(std::cos(c.turn)) * 0.7f * (j + 1),
                                 1 + static_cast<float>(std::sin(c.turn)) * 0.7f * j, c.turn));
    }
    CLEDRun* run = AddRun(modules);
    tool_.ConvertCenteredDoubleRunToSingle(run);
    if (c.kept == 0) {
      EXPECT_EQ(run->GetModuleCount(), 12);
      ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
      EXPECT_EQ(MessageBoxScript::Shown()[0].text, GetResString(CRudevUvedTool::kStrNoCenterPath));
      continue;
    }
    EXPECT_EQ(run->GetModuleCount(), c.kept);
    EXPECT_EQ(tool_.m_pCurRun, run);
  }
}

// ---- Appending.

TEST_F(ThinStrokesTest, AppendFollowsTheRunSnapsToAxesAndUndoes) {
  CActionHistory history;
  ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(-20, -20, 40, 20)}));
  struct Case {
    double bearing;
    double expected;
  };
  for (const Case c : {Case{10 * kDeg, 0}, Case{20 * kDeg, 20 * kDeg}}) {
    SCOPED_TRACE(c.bearing);
    Runs().DeleteAll();
    CLEDRun* run = StraightRun(0, 0, c.bearing, 2, 1.0f);
    tool_.m_pCurRun = run;
    tool_.m_pCurModule = run->GetLastModule();
    tool_.AppendModuleToRun();
    ASSERT_EQ(run->GetModuleCount(), 3);
    const CLEDModule* last = run->GetModule(1);
    const CLEDModule* added = run->GetLastModule();
    EXPECT_NEAR(last->GetCenter().AngleTo(added->GetCenter()), c.expected, 1e-4);
    EXPECT_NEAR(last->GetCenter().DistanceTo(added->GetCenter()), 1.0, 1e-4);
    EXPECT_EQ(tool_.m_pCurModule, added);
    EXPECT_FALSE(added->HasFlags(LED_MOD_START));
  }
  // Undo takes the run's last module off.
  history.Undo();
  EXPECT_EQ(Runs().GetAt(0)->GetModuleCount(), 2);
  history.Redo();
  EXPECT_EQ(Runs().GetAt(0)->GetModuleCount(), 3);
}

TEST_F(ThinStrokesTest, AppendingToAOneModuleRunGoesTowardsTheNearestGuideNode) {
  ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(-20, -20, 40, 20)}));
  for (int i = 0; i < 10; ++i) tool_.OrigClearanceInline.push_back(MagNode(0, 2.0f * i));
  CLEDRun* run = StraightRun(0, 0, 0, 1, 1.0f);
  tool_.m_pCurRun = run;
  tool_.m_pCurModule = run->GetFirstModule();
  tool_.m_CursorPoint = FPOINT(0.4f, 6.3f);  // nearest node (0, 6)
  tool_.AppendModuleToRun();
  ASSERT_EQ(run->GetModuleCount(), 2);
  EXPECT_NEAR(run->GetLastModule()->x, 0, 1e-4);
  EXPECT_NEAR(run->GetLastModule()->y, 6, 1e-4);
}

TEST_F(ThinStrokesTest, AnAppendedModuleContinuesTheAlternationAndGoesAsFarAsItsWireInFewestMode) {
  CActionHistory history;
  ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(-20, -20, 40, 20)}));
  CSimpleSettingsStore store;
  CSettingsStore2* kept = CurrentSettingsStore;
  CurrentSettingsStore = &store;
  struct Case {
    bool alternating;  // the run's modules flipped, plain, flipped
    bool fewest;       // "Globals.FewestModulesMode"
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.fewest);
    store.SetInt("Globals.FewestModulesMode", c.fewest ? 1 : 0);
    Runs().DeleteAll();
    CLEDRun* run = StraightRun(0, 0, 0, 3, 0.5f);
    if (c.alternating) {
      for (int k : {0, 2}) {
        run->GetModule(k)->ChangeFlags(LED_MOD_FLIPPED, true);
        run->GetModule(k)->rotation_angle = kPi;
      }
    }
    tool_.m_pCurRun = run;
    tool_.m_pCurModule = run->GetLastModule();
    const int steps = history.GetPosition();
    tool_.AppendModuleToRun();
    ASSERT_EQ(run->GetModuleCount(), 4);
    CLEDModule* last = run->GetModule(2);
    CLEDModule* added = run->GetLastModule();
    if (c.alternating) {
      // After flipped, plain, flipped comes a plain module.
      EXPECT_FALSE(added->HasFlags(LED_MOD_FLIPPED));
      EXPECT_NEAR(added->rotation_angle, 0, 1e-9);
    } else {
      EXPECT_FALSE(added->HasFlags(LED_MOD_FLIPPED));
    }
    const double spacing = last->GetCenter().DistanceTo(added->GetCenter());
    if (c.fewest) {
      EXPECT_GT(spacing, 0.6) << "the module stays at the run's own spacing";
      EXPECT_TRUE(tool_.CanWireModules(last, added, 1.0f));
    } else {
      EXPECT_NEAR(spacing, 0.5, 1e-4);
    }
    // One undo step takes the module off again.
    EXPECT_EQ(history.GetPosition(), steps + 1);
    history.Undo();
    EXPECT_EQ(Runs().GetAt(0)->GetModuleCount(), 3);
  }
  CurrentSettingsStore = kept;
}

// ---- The run on the selected supply.

TEST_F(ThinStrokesTest, AnOverloadingRunAsksForANewSupply) {
  ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(-20, -20, 40, 20)}));
  CGraphic supply;
  supply.LEDParams.PowerSupply.Watts = 10;
  supply.LEDParams.PowerSupply.Margin = 0;
  supply.LEDParams.PowerSupply.Load = 9;
  tool_.supply = &supply;
  CLEDRun* run = StraightRun(0, 0, 0, 4, 1.0f);  // 4 x 0.5 W
  MessageBoxScript::Push(IDYES);
  tool_.AddRunToSelectedPS(run, nullptr);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, GetResString(CRudevUvedTool::kStrOverloadAskNewPS));
  EXPECT_EQ(tool_.newSupplies, 1);
  EXPECT_EQ(tool_.m_AddRunToPSPending, 1);
  EXPECT_FALSE(run->HasPowerSupply());
}

// ---- Poly radars.

TEST_F(ThinStrokesTest, PolyRadarEllipseAxes) {
  struct Case {
    float length, width;
    double along, across;
  };
  for (const Case c : {Case{4, 2, 3, 3}, Case{8, 2, 6, 3}}) {
    CLEDModule m = Placed(tool_.m_Module, 5, 7, 0);
    m.Length = c.length;
    m.Width = c.width;
    m.SetAngle(kHalfPi);  // along y
    CPolyRadar radar(&m);
    radar.BuildEllipse();
    ASSERT_EQ(radar.m_Ellipse.size(), 73u);
    EXPECT_EQ(radar.m_Ellipse.front(), radar.m_Ellipse.back());
    double maxAlong = 0, maxAcross = 0;
    for (std::size_t i = 0; i < radar.m_Ellipse.size(); ++i) {
      const FPOINT& p = radar.m_Ellipse[i];
      maxAlong = std::max(maxAlong, std::fabs(p.y - 7.0));
      maxAcross = std::max(maxAcross, std::fabs(p.x - 5.0));
      if (c.along == c.across) {
        EXPECT_NEAR(p.DistanceTo(FPOINT(5, 7)), 3, 1e-4);
        // A circle's rays point straight away from the centre.
        EXPECT_NEAR(std::fabs(AngleDifference(radar.m_Rays[i].angle, FPOINT(5, 7).AngleTo(p))), 0,
                    1e-3);
      }
    }
    EXPECT_NEAR(maxAlong, c.along, 1e-3);
    EXPECT_NEAR(maxAcross, c.across, 0.05);
  }
}

TEST_F(ThinStrokesTest, PolyRadarProjectionsAreClippedToTheRadarsOwnModule) {
  // A small module alone in a wide channel: every ray is clipped to its
  // length x 2 and none stays square. The first module of the letter is a
  // long one: it does not lengthen the small module's projections.
  ASSERT_NO_FATAL_FAILURE(MakeLetter({Box(-100, -100, 100, 100)}));
  CLEDModule longOne = Placed(tool_.m_Module, -80, -80, 0);
  longOne.Length = 30;
  AddRun({longOne, Placed(tool_.m_Module, 0, 0, 0)});
  tool_.UpdatePolyRadars(nullptr);
  ASSERT_EQ(tool_.m_PolyRadars.size(), 2u);
  const CPolyRadar& small = tool_.m_PolyRadars[1];
  ASSERT_FALSE(small.m_Projections.empty());
  for (const CPolyRadarProjection& p : small.m_Projections) {
    EXPECT_FLOAT_EQ(p.ray.length, 2 * tool_.m_Module.Length);
    EXPECT_EQ(p.is_right_angle, 0);
  }
  // Without a module a radar clips every ray to nothing.
  EXPECT_EQ(CPolyRadar::MaxProjectionLength(nullptr), 0.0f);
}

TEST_F(ThinStrokesTest, SquareProjectionsCloseTogetherKeepOnlyTheShorter) {
  const auto projection = [](double angle, float length) {
    CPolyRadarProjection p;
    p.origin = FPOINT(0, 0);
    p.hit = FPOINT(0, 0) + FPOLAR(angle, length);
    p.is_right_angle = 1;
    return p;
  };
  struct Case {
    double apart;
    int squareA, squareB;
  };
  for (const Case c : {Case{60 * kDeg, 1, 0}, Case{80 * kDeg, 1, 1}}) {
    CPolyRadar radar;
    radar.m_Projections = {projection(0.5 + c.apart, 5), projection(0.5, 2)};
    radar.FilterProjections();
    ASSERT_EQ(radar.m_Projections.size(), 2u);
    // Sorted by angle: the shorter at 0.5 first.
    EXPECT_EQ(radar.m_Projections[0].is_right_angle, c.squareA);
    EXPECT_EQ(radar.m_Projections[1].is_right_angle, c.squareB);
  }
}

TEST_F(ThinStrokesTest, ARayThroughANodeIsNoHit) {
  CMagNodeArray nodes;
  MagNode a(0, -1), b(0, 0), c(0, 1);
  a.flags = VT_START;
  b.flags = c.flags = VT_LINE;
  nodes.push_back(a);
  nodes.push_back(b);
  nodes.push_back(c);
  std::vector<CPolyRadarProjection> hits;
  EXPECT_FALSE(CPolyRadar::FindWallHits(nodes, FPOINT(-1, 0), FPOINT(1, 0), hits));
  ASSERT_TRUE(CPolyRadar::FindWallHits(nodes, FPOINT(-1, 0.5f), FPOINT(1, 0.5f), hits));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].index, 2);
  EXPECT_EQ(hits[0].is_right_angle, 1);
  EXPECT_NEAR(hits[0].hit.y, 0.5, 1e-6);
}

}  // namespace
