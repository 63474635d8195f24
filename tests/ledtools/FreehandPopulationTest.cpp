// The round population of the freehand LED tool on code-made letters: the
// wire reach tests, runs from guide nodes, the round strategy with its
// smoothing, and the letter commands and populate-all with their undo
// steps, refusals, Cancel and the busy state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/GeomConstants.h"
#include "core/logs/LogFile.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/database/LEDDensityDB.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/PopulateBusyScope.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/SettingsStore2.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/LEDizedLetterFixture.h"
#include "tests/support/LEDizedUFixture.h"

namespace {

struct PopBar : CFakeFreehandBar {
  PopBar() {
    clearance = 0.5f;
    runGap = 1.0f;
    actualRunGap = 1.0f;
    runs = 2;
  }
};

void AddRect(VECLIST& list, float x, float y, float w, float h) {
  AddLoop(list, FPOINT(x, y), {Line(x + w, y), Line(x + w, y + h), Line(x, y + h), Line(x, y)});
}
// A square "O": outer 12 x 12, its counter 6 x 6 running the other way.
void AddSquareO(VECLIST& list) {
  AddRect(list, 0, 0, 12, 12);
  AddLoop(list, FPOINT(3, 3), {Line(3, 9), Line(9, 9), Line(9, 3), Line(3, 3)});
}
void AddL(VECLIST& list) {
  AddLoop(list, FPOINT(0, 0),
          {Line(6, 0), Line(6, 2), Line(2, 2), Line(2, 8), Line(0, 8), Line(0, 0)});
}
// A "U": two stems 2 wide joined by a foot, 8 high.
void AddU(VECLIST& list) {
  AddLoop(list, FPOINT(0, 0),
          {Line(8, 0), Line(8, 8), Line(6, 8), Line(6, 2), Line(2, 2), Line(2, 8), Line(0, 8),
           Line(0, 0)});
}

// The tool with the counts of its cancel checks; cancelAt names the letter
// during whose population a cancel is asked.
class PopTool : public CRudevUvedTool {
 public:
  bool PollCancel() override {
    if (cancelAt && m_pLetter == cancelAt && ++pollsOnTarget == 3) m_CancelRequested = 1;
    return CRudevUvedTool::PollCancel();
  }
  void PopulateLetter_Round(MagNode start, int mode, DWORD flags) override {
    flagsSeen.push_back(flags);
    CRudevUvedTool::PopulateLetter_Round(start, mode, flags);
  }
  void Redraw() override { ++redraws; }
  // Records the bar's values each letter starts from; with changeBar the
  // letter's set-up then changes them, as a letter's own values would.
  void CreateInlines(int runs, bool keep, bool cdm2 = false, bool realPop = false) override {
    if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) {
      seen.push_back({bar->GetClearance(), bar->GetRunGap(), static_cast<float>(runs)});
      if (changeBar) {
        bar->SetClearance(bar->GetClearance() + 0.25f);
        bar->SetRuns(bar->GetRuns() + 2);
      }
    }
    CRudevUvedTool::CreateInlines(runs, keep, cdm2, realPop);
  }
  struct Seen {
    float clearance, runGap, runs;
  };
  std::vector<Seen> seen;
  bool changeBar = false;
  const CGraphic* cancelAt = nullptr;
  int pollsOnTarget = 0;
  int redraws = 0;
  std::vector<DWORD> flagsSeen;
};

class PopulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    SetFreehandLEDBar(&bar_);
    tool_.m_Module = LetterModule();
    tool_.m_NoStatusText = 1;
  }
  void TearDown() override {
    SetFreehandLEDBar(nullptr);
    MessageBoxScript::Clear();
    tool_.m_pLetter = nullptr;
    while (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, false);
  }
  // A letter from the builder made the tool's letter, with empty runs.
  template <typename Build>
  CGraphic* AddLetter(Build build, float scale = 1.0f) {
    letters_.push_back(std::make_unique<CGraphic>());
    CGraphic* letter = letters_.back().get();
    letter->Vecs = new VECLIST("VEC");
    build(*letter->Vecs);
    letter->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
    letter->scale = scale;
    letter->SetFlag(3, PF3_LED, true);
    letter->Update(0, 0);
    if (!letter->LEDParams.Runs) letter->LEDParams.Runs = new CLEDRuns();
    tool_.m_Letters.Add(letter);
    UseLetter(letter);
    return letter;
  }
  void UseLetter(CGraphic* letter) {
    tool_.m_pLetter = letter;
    tool_.TakeLetterOutline();
    tool_.m_NodeResolution = 0;
    tool_.ClearanceInline.clear();
    tool_.OrigClearanceInline.clear();
  }
  CLEDRuns& Runs() { return *tool_.m_pLetter->LEDParams.Runs; }

  PopBar bar_;
  PopTool tool_;
  std::vector<std::unique_ptr<CGraphic>> letters_;
};

CLEDModule ModuleAt(float x, float y, double heading) {
  CLEDModule m = LetterModule();
  m.x = x;
  m.y = y;
  m.SetAngle(heading);
  return m;
}

// ---- Wire reach.

TEST_F(PopulationTest, WireReachTable) {
  CGraphic* letter = AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 10, 10); });
  // The straight test at 0.95 of (S x f - L): 0.95 x (20.5 - 0.5) = 19.
  CLEDModule a = ModuleAt(-0.25f, 0, 0);  // its exit at (0, 0)
  a.Max_Center_To_Center = 20.5f;
  struct Case {
    const char* name;
    float entryX;  // b's entry point on the x axis
    float scale;
    bool within;
  };
  const Case cases[] = {
      {"just under 95 %", 18.99f, 1, true},
      {"exactly 95 %", 19.0f, 1, false},
      {"scaled by 2: 9.5 is the limit", 9.49f, 2, true},
      {"scaled by 2: 10 is beyond", 10.0f, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    letter->scale = c.scale;
    CLEDModule b = ModuleAt(c.entryX + 0.25f, 0, 0);
    EXPECT_EQ(tool_.ModulesWithinReach(&a, &b, 1.0f, false, 0), c.within);
  }
  letter->scale = 1;
  EXPECT_FLOAT_EQ(tool_.AllowedWireLength(a, 1.0f, false), 20.0f);
  letter->scale = 2;
  EXPECT_FLOAT_EQ(tool_.AllowedWireLength(a, 1.0f, false), 10.0f);
  letter->scale = 1;

  // The same position never reaches, whatever the length.
  CLEDModule same = a;
  EXPECT_FALSE(tool_.ModulesWithinReach(&a, &same, 10.0f, true, 3));

  // b faces away: its entry lies 1.25 on, too far for the wire of 0.7
  // after a's exit at 0.25; turned it is 0.5 away and fits.
  CLEDModule p = ModuleAt(0, 0, 0);
  CLEDModule q = ModuleAt(1.0f, 0, kPi);
  EXPECT_FALSE(tool_.CanWireModules(&p, &q, 1.5f));
  struct Turn {
    int mask;
    bool fits;
  };
  for (Turn t : {Turn{0, false}, Turn{1, false}, Turn{2, true}, Turn{3, true}}) {
    SCOPED_TRACE(testing::Message() << "mask " << t.mask);
    double angleA = -1, angleB = -1;
    EXPECT_EQ(tool_.CanWireModulesFlipped(&p, &q, 1.5f, true, t.mask, &angleA, &angleB), t.fits);
    if (t.fits) {
      EXPECT_NEAR(AngleDifference(angleA, p.GetForwardAngle()), 0, 1e-6);
      EXPECT_NEAR(std::fabs(AngleDifference(angleB, q.GetForwardAngle())), kPi, 1e-6);
    }
  }
  // Without turning the modules are tested as they stand.
  EXPECT_FALSE(tool_.CanWireModulesFlipped(&p, &q, 1.5f, false, 3));
  CLEDModule r = ModuleAt(1.0f, 0, 0);
  EXPECT_TRUE(tool_.CanWireModulesFlipped(&p, &r, 1.5f, false, 0));
  EXPECT_TRUE(tool_.CanWireModules(&p, &r, 1.5f));
}

// ---- Runs from guide nodes.

TEST(RunsFromPoints, ResampleKeepsShortSegmentsAndCutsLongOnes) {
  std::vector<FPOINT> out;
  CRudevUvedTool::ResamplePolyline(out, {FPOINT(0, 0), FPOINT(1, 0), FPOINT(1, 0.1f)}, 0.3f, 0,
                                   0);
  // 1 / 0.3 gives 4 pieces of 0.25 (the start left out), the short
  // segment keeps its start, then the last point.
  ASSERT_EQ(out.size(), 5u);
  EXPECT_NEAR(out[0].x, 0.25, 1e-6);
  EXPECT_NEAR(out[2].x, 0.75, 1e-6);
  EXPECT_EQ(out[3], FPOINT(1, 0));
  EXPECT_EQ(out[4], FPOINT(1, 0.1f));
  CRudevUvedTool::ResamplePolyline(out, {}, 0.3f, 0, 0);
  EXPECT_TRUE(out.empty());
  EXPECT_DOUBLE_EQ(CRudevUvedTool::PolylineLength({FPOINT(0, 0), FPOINT(3, 4), FPOINT(3, 5)}), 6);
}

TEST(RunsFromPoints, ChainsRunFromTheirStartFlagAndRotateToTheNearestNode) {
  CMagNodeArray nodes;
  for (int i = 0; i < 9; ++i) {
    MagNode n(static_cast<float>(i), 0);
    n.flags = i % 3 == 0 ? VT_START : VT_LINE;
    nodes.push_back(n);
  }
  CMagNodeArray chain;
  ASSERT_TRUE(CRudevUvedTool::ExtractNodeChain(nodes, chain, nodes[4]));
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0].x, 3);
  EXPECT_EQ(chain[2].x, 5);
  EXPECT_FALSE(CRudevUvedTool::ExtractNodeChain(nodes, chain, MagNode(0.5f, 0)));
  CRudevUvedTool::RotateChainToNearest(nodes, FPOINT(6.9f, 1));
  EXPECT_EQ(nodes[0].x, 7);
  EXPECT_EQ(nodes[8].x, 6);
}

// A guide path along x from 0 to 6, then on at the angle for 6 more; with
// gap the second leg starts 2 beyond the first's end. Steps of 1/8 keep the
// points exact, so that 45 degrees is exactly 45.
CMagNodeArray BentPath(double degrees, float gap = 0) {
  CMagNodeArray path;
  const double a = degrees * kPi / 180;
  for (int i = 0; i <= 48; ++i) path.push_back(MagNode(0.125f * i, 0));
  for (int i = 1; i <= 48; ++i) {
    const float d = 0.125f * i;
    if (degrees == 45)
      path.push_back(MagNode(6 + gap + d, d));
    else
      path.push_back(MagNode(static_cast<float>(6 + gap + d * std::cos(a)),
                             static_cast<float>(d * std::sin(a))));
  }
  path.MarkAsPath();
  return path;
}

TEST_F(PopulationTest, ChainsAreCutAboveFortyFiveDegreesAndAtGaps) {
  struct Case {
    const char* name;
    double degrees;
    float gap;
    int runs;
  };
  const Case cases[] = {
      {"straight on", 0, 0, 1},
      {"45 degrees", 45, 0, 1},
      {"a little more", 45.5, 0, 2},
      {"a gap wider than the largest spacing", 0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddLetter([](VECLIST& l) { AddRect(l, -2, -8, 20, 16); });
    tool_.m_StepLength = 0.125f;
    const CMagNodeArray path = BentPath(c.degrees, c.gap);
    tool_.m_pCurRun = nullptr;
    tool_.AddModulesFromMouseDroppings2(path, path[5], false, 1, false);
    int withModules = 0;
    for (int i = 0; i < Runs().GetCount(); ++i)
      if (Runs().GetAt(i)->GetModuleCount() > 0) ++withModules;
    EXPECT_EQ(withModules, c.runs);
    EXPECT_EQ(Runs().GetCount(), withModules) << "no empty run is left";
    // Nothing in the gap; an open chain is laid to its end, its last
    // module within a module length of it and none past it, so that the
    // stroke's end is not left dark.
    float farthest = -1e9f;
    for (CLEDModule* m : Runs().GetModuleList()) {
      if (c.gap > 0) {
        EXPECT_FALSE(m->x > 6.2 && m->x < 7.8) << m->x;
      }
      EXPECT_LE(m->x, path.back().x);
      farthest = std::max(farthest, m->x);
    }
    if (c.degrees == 0 && c.gap == 0) EXPECT_GT(farthest, path.back().x - tool_.m_Module.Length);
  }
  // A node of no list: nothing, and the message when asked.
  tool_.AddModulesFromMouseDroppings2(BentPath(0), MagNode(99, 99), true, 1, false);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "No nodes found under cursor.");
}

// ---- Smoothing.

TEST_F(PopulationTest, ClosedPathsAreReseatedAtTheFirstStraightTenthNode) {
  AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 10, 10); });
  tool_.m_StepLength = 1;
  // 30 nodes; node 10 turns by 0.5 rad, node 20 goes straight on; the
  // last node lies next to the first and heads 1 rad away from it.
  const auto make = [](int count) {
    CMagNodeArray path;
    for (int i = 0; i < count; ++i) {
      MagNode n(static_cast<float>(i % 2), static_cast<float>(i % 3));
      n.a = i < 10 ? 0 : 0.5;
      n.inlineOrd = static_cast<std::uint8_t>(i);
      path.push_back(n);
    }
    path.back().a = 1.0;
    path.back().x = path.front().x + 0.5f;
    path.back().y = path.front().y;
    path.MarkAsPath();
    return path;
  };
  CMagNodeArray path = make(30);
  tool_.ReseatClosedPathStart(path);
  EXPECT_EQ(path.front().inlineOrd, 20);
  EXPECT_EQ(path.front().flags & VT_START, VT_START);
  EXPECT_EQ(path.back().inlineOrd, 19);
  EXPECT_EQ(path.back().flags & VT_END, VT_END);
  int starts = 0;
  for (const MagNode& n : path) starts += (n.flags & VT_START) ? 1 : 0;
  EXPECT_EQ(starts, 1);
  // Ten nodes: left alone.
  CMagNodeArray shortPath = make(10);
  const CMagNodeArray before = shortPath;
  tool_.ReseatClosedPathStart(shortPath);
  EXPECT_EQ(shortPath.front().inlineOrd, before.front().inlineOrd);
  // Ends apart: an open path is left alone.
  CMagNodeArray open = make(30);
  open.back().x += 20;
  tool_.ReseatClosedPathStart(open);
  EXPECT_EQ(open.front().inlineOrd, 0);
}

TEST(GuideNodeQueries, NearestUnusedSkipsUsedOrdinalsAndTheLastNode) {
  CMagNodeArray list;
  const float xs[] = {5, 1, 1, 3, 0.5f};
  const std::uint8_t ords[] = {0, 1, 2, 3, 4};
  for (int i = 0; i < 5; ++i) {
    MagNode n(xs[i], 0);
    n.inlineOrd = ords[i];
    list.push_back(n);
  }
  EXPECT_EQ(list.FindNearestUnused(FPOINT(0, 0), {}), 1) << "first of equals; never the last";
  EXPECT_EQ(list.FindNearestUnused(FPOINT(0, 0), {1}), 2);
  EXPECT_EQ(list.FindNearestUnused(FPOINT(0, 0), {0, 1, 2, 3}), -1);
  EXPECT_EQ(CMagNodeArray().FindNearestUnused(FPOINT(0, 0), {}), -1);
  EXPECT_EQ(list.CountOrdinals(), 5);
}

// ---- The round strategy.

// Every wire of the letter fits at the tool's reach factor, no module
// overlaps another.
void ExpectSoundPopulation(CRudevUvedTool& tool, CLEDRuns& runs) {
  for (int i = 0; i < runs.GetCount(); ++i) {
    CLEDRun* run = runs.GetAt(i);
    for (int k = 0; k + 1 < run->GetModuleCount(); ++k)
      EXPECT_TRUE(tool.CanWireModules(run->GetModule(k), run->GetModule(k + 1),
                                      tool.m_WireReachFactor))
          << "run " << i << " module " << k;
  }
  for (CLEDModule* m : runs.GetModuleList()) EXPECT_FALSE(runs.AnyModuleOverlaps(*m, m, nullptr));
}

TEST_F(PopulationTest, RoundLaysEveryInlinePathOnceNearestUnusedFirst) {
  CActionHistory history;
  AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 14); });
  bar_.runs = 6;
  tool_.CreateInlines(6, false);
  ASSERT_EQ(tool_.OrigClearanceInline.CountOrdinals(), 3);
  tool_.PopulateLetter_Round(MagNode(), 1, CRudevUvedTool::kPopFiltering |
                                              CRudevUvedTool::kPopDepthChecked);
  // Three rings, each laid once: the modules of a ring lie on it, and the
  // runs follow the rings outside in (each the nearest unused one).
  ASSERT_GE(Runs().GetCount(), 3);
  std::vector<int> ringOfRun;
  for (int i = 0; i < Runs().GetCount(); ++i) {
    CLEDModule* m = Runs().GetAt(i)->GetFirstModule();
    ASSERT_NE(m, nullptr);
    // Distance to the outline: 0.5, 1.5 or 2.5.
    const double d = std::min(std::min(m->x, 20 - m->x), std::min(m->y, 14 - m->y));
    ringOfRun.push_back(static_cast<int>(std::lround(d - 0.5)));
  }
  // The rings come in that order; the pieces that breaking the unreachable
  // joints split off a run follow after them.
  std::vector<int> firstSeen;
  for (int ring : ringOfRun)
    if (std::find(firstSeen.begin(), firstSeen.end(), ring) == firstSeen.end())
      firstSeen.push_back(ring);
  EXPECT_EQ(firstSeen, (std::vector<int>{0, 1, 2}));
  ExpectSoundPopulation(tool_, Runs());
  // One undo step; a second population does not smooth again.
  EXPECT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetCurrentAction()->GetName(), "Populate Letter Round");
  EXPECT_EQ(tool_.m_GuideSmoothings, 1);
  tool_.PopulateLetter_Round(MagNode(), 1, CRudevUvedTool::kPopDepthChecked);
  EXPECT_EQ(tool_.m_GuideSmoothings, 1);
  EXPECT_EQ(tool_.m_BusyCount, 0);
}

// Called on its own (not after a command's deletion), one undo of the
// strategy's step brings back the modules the letter had.
TEST_F(PopulationTest, RoundOnAFilledLetterUndoesToItsModules) {
  CActionHistory history;
  AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 14); });
  CLEDModule old = LetterModule();
  old.x = 3;
  old.y = 3;
  Runs().AddRun(nullptr).AddModule(old);
  tool_.CreateInlines(2, false);
  tool_.PopulateLetter_Round(MagNode(), 2, CRudevUvedTool::kPopDepthChecked);
  EXPECT_GT(Runs().GetModuleCount(), 10);
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  ASSERT_EQ(Runs().GetModuleCount(), 1);
  EXPECT_EQ(Runs().GetModuleList()[0]->x, 3);
}

// Populating again starts from an empty letter: the runs of the first
// population go with their modules, and the copied modules are forgotten.
TEST_F(PopulationTest, RepopulatingLeavesNoEmptyRunsOfTheFirstPopulation) {
  CActionHistory history;
  AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 14); });
  tool_.CreateInlines(2, false);
  const auto populate = [&] {
    tool_.PopulateLetter_Round(MagNode(), 2, CRudevUvedTool::kPopDepthChecked);
  };
  populate();
  const int runs = Runs().GetCount();
  ASSERT_GT(runs, 0);
  tool_.m_ModuleClipboard.push_back(std::make_unique<CLEDModule>(*Runs().GetModuleList()[0]));
  populate();
  EXPECT_EQ(Runs().GetCount(), runs);
  for (int i = 0; i < Runs().GetCount(); ++i)
    EXPECT_GT(Runs().GetAt(i)->GetModuleCount(), 0) << "run " << i;
  EXPECT_TRUE(tool_.m_ModuleClipboard.empty());
}

TEST_F(PopulationTest, PopulatedLettersAreSoundAndAnOGetsEveryRing) {
  CActionHistory history;
  struct Case {
    const char* name;
    void (*build)(VECLIST&);
    int runs;
  };
  const Case cases[] = {{"O", &AddSquareO, 4}, {"L", &AddL, 2}, {"U", &AddU, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddLetter(c.build);
    bar_.runs = c.runs;
    bar_.clearance = 0.5f;
    // The O's stroke of 3 holds two rings from each side 0.8 apart.
    bar_.runGap = bar_.actualRunGap = 0.8f;
    tool_.CreateInlines(c.runs, false);
    tool_.PopulateLetter_Round(MagNode(), 1, CRudevUvedTool::kPopDepthChecked);
    EXPECT_GT(Runs().GetModuleCount(), 4);
    ExpectSoundPopulation(tool_, Runs());
    // Every loop of the guide paths has a module within a module length.
    std::vector<CMagNodeArray> loops;
    for (const MagNode& n : tool_.OrigClearanceInline) {
      if (loops.empty() || (n.flags & VT_START)) loops.emplace_back();
      loops.back().push_back(n);
    }
    for (std::size_t k = 0; k < loops.size(); ++k) {
      bool covered = false;
      for (CLEDModule* m : Runs().GetModuleList())
        for (const MagNode& n : loops[k])
          if (std::hypot(m->x - n.x, m->y - n.y) < 0.05) covered = true;
      EXPECT_TRUE(covered) << "guide loop " << k;
    }
    if (std::strcmp(c.name, "O") == 0) {
      EXPECT_EQ(loops.size(), 4u);
    }
  }
}

// ---- The letter commands.

TEST_F(PopulationTest, RoundCommandPassesTheAutoJoinFlagAndUndoesInTwoSteps) {
  CActionHistory history;
  CGraphic* letter = AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 14); });
  // The letter starts with modules of its own.
  CLEDModule old = LetterModule();
  old.x = 3;
  old.y = 3;
  Runs().AddRun(nullptr).AddModule(old);
  tool_.CreateInlines(2, false);
  struct Case {
    const char* autoJoin;
    DWORD flags;
  };
  for (Case c : {Case{"0", 4u}, Case{"1", 6u}}) {
    SCOPED_TRACE(c.autoJoin);
    if (CurrentSettingsStore) CurrentSettingsStore->SetString("Globals.PFAutoJoin", c.autoJoin);
    tool_.flagsSeen.clear();
    EXPECT_EQ(tool_.OnCommandId(CRudevUvedTool::kCmdPopulateLetterRound), 0);
    ASSERT_EQ(tool_.flagsSeen.size(), 1u);
    EXPECT_EQ(tool_.flagsSeen[0] & 0xFF, c.flags);
    EXPECT_GT(letter->LEDParams.Runs->GetModuleCount(), 10);
    EXPECT_EQ(tool_.m_AutoFindCount, 1);
    EXPECT_STREQ(history.GetCurrentAction()->GetName(), "Populate All - Round");
  }
  // Undo: the letter as the command found it (emptied), then its modules.
  const int steps = history.GetSize();
  history.Undo();
  EXPECT_EQ(letter->LEDParams.Runs->GetModuleCount(), 0);
  history.Undo();
  EXPECT_GT(letter->LEDParams.Runs->GetModuleCount(), 10) << "the first command's modules";
  EXPECT_EQ(steps, 4);
  // The symmetrical command fills the letter in its own group, and leaves
  // the automatic luminance search armed.
  EXPECT_EQ(tool_.OnCommandId(CRudevUvedTool::kCmdPopulateLetterSymm), 0);
  EXPECT_GT(letter->LEDParams.Runs->GetModuleCount(), 10);
  EXPECT_STREQ(history.GetCurrentAction()->GetName(), "Populate All - Symmetrical");
  EXPECT_EQ(tool_.m_AutoFindCount, 0);
  EXPECT_EQ(tool_.OnCommandId(1234), 1);
}

// A letter command whose fill ends without any module says so once: the
// letter and the module named, or, without runs on the bar, that runs are
// needed; a letter that takes modules says nothing.
TEST_F(PopulationTest, LetterCommandThatPlacesNoModuleSaysSo) {
  CActionHistory history;
  const std::string said =
      "No module fits inside the letter \"tiny\": its strokes are too narrow for the module "
      "\"Cell\". Choose a smaller module and populate the letter again.";
  struct Case {
    const char* name;
    float size;  // of the square letter, against the module's 0.5 length
    int runs;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"too small for the module", 0.05f, 2, {said}},
      {"large enough", 20.0f, 2, {}},
      {"no runs", 0.05f, 0, {"You must specify one or more runs to use Populate."}},
  };
  for (UINT id :
       {CRudevUvedTool::kCmdPopulateLetterRound, CRudevUvedTool::kCmdPopulateLetterSymm}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) +
                   (id == CRudevUvedTool::kCmdPopulateLetterRound ? ", round" : ", symmetrical"));
      MessageBoxScript::Clear();
      bar_.runs = c.runs;
      CGraphic* letter = AddLetter([&](VECLIST& l) { AddRect(l, 0, 0, c.size, c.size); });
      letter->SetName("tiny");
      tool_.CreateInlines(std::max(c.runs, 1), false);
      tool_.OnCommandId(id);
      std::vector<std::string> shown;
      for (const auto& box : MessageBoxScript::Shown()) shown.push_back(box.text);
      EXPECT_EQ(shown, c.shown);
      EXPECT_EQ(letter->LEDParams.Runs->GetModuleCount() > 0, c.shown.empty());
    }
  }
}

TEST_F(PopulationTest, RefusedRunCountOrCanDepthChangesNothing) {
  CActionHistory history;
  CGraphic* letter = AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 14); });
  CLEDModule old = LetterModule();
  Runs().AddRun(nullptr).AddModule(old);
  // No runs.
  bar_.runs = 0;
  EXPECT_FALSE(tool_.PopulateAllLetters(false, false, true, false, false, false));
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "You must specify one or more runs to use Populate.");
  // A can depth outside the module's range, answered No.
  bar_.runs = 2;
  bar_.canDepth = 5;
  DensityRecord record;
  std::strcpy(record.Brand, old.Brand);
  std::strcpy(record.Module_Name, old.Module_Name);
  std::strcpy(record.Part_Number, old.Part_Number);
  record.CanDepthLow = 1;
  record.CanDepthHigh = 2;
  GetLEDDensityDB().push_back(record);
  for (UINT id : {CRudevUvedTool::kCmdPopulateAllRound, CRudevUvedTool::kCmdPopulateLetterRound}) {
    MessageBoxScript::Push(IDNO);
    tool_.OnCommandId(id);
  }
  EXPECT_EQ(MessageBoxScript::Shown().size(), 3u);
  // Just outside by less than 0.001: no question.
  bar_.canDepth = 2.0005f;
  EXPECT_TRUE(tool_.CheckCanDepth());
  EXPECT_EQ(MessageBoxScript::Shown().size(), 3u);
  GetLEDDensityDB().pop_back();
  EXPECT_EQ(letter->LEDParams.Runs->GetModuleCount(), 1);
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_FALSE(IsActionGroupOpen());
}

TEST_F(PopulationTest, CancelOnTheSecondOfThreeLettersAndOneUndoRestoresAll) {
  CActionHistory history;
  std::vector<CGraphic*> letters;
  for (int i = 0; i < 3; ++i) {
    const float x = 30.0f * i;
    letters.push_back(AddLetter([x](VECLIST& l) { AddRect(l, x, 0, 20, 14); }));
    CLEDModule old = LetterModule();
    old.x = x + 3;
    old.y = 3;
    letters.back()->LEDParams.Runs->AddRun(nullptr).AddModule(old);
  }
  UseLetter(letters[0]);
  tool_.cancelAt = letters[1];
  EXPECT_FALSE(tool_.PopulateAllLetters(false, false, true, false, false, false));
  EXPECT_GT(letters[0]->LEDParams.Runs->GetModuleCount(), 10);
  EXPECT_EQ(letters[2]->LEDParams.Runs->GetModuleCount(), 0);
  EXPECT_EQ(tool_.m_BusyCount, 0);
  ASSERT_EQ(history.GetSize(), 1);
  history.Undo();
  for (CGraphic* letter : letters) EXPECT_EQ(letter->LEDParams.Runs->GetModuleCount(), 1);
}

TEST_F(PopulationTest, WithoutAutoCalcEveryLetterStartsFromTheBarsFirstValues) {
  CActionHistory history;
  ASSERT_NE(CurrentSettingsStore, nullptr);
  CurrentSettingsStore->SetString("PFAutoCalc", "0");
  for (int i = 0; i < 3; ++i) {
    const float x = 30.0f * i;
    AddLetter([x, i](VECLIST& l) { AddRect(l, x, 0, 20, 8.0f + 3 * i); });
  }
  UseLetter(CBaseGraphic::GetAsPartSafe(tool_.m_Letters.GetAt(0)));
  bar_.clearance = 0.5f;
  bar_.runGap = bar_.actualRunGap = 1.0f;
  bar_.runs = 2;
  tool_.changeBar = true;
  EXPECT_TRUE(tool_.PopulateAllLetters(false, false, true, false, false, false));
  CurrentSettingsStore->SetString("PFAutoCalc", "1");
  ASSERT_EQ(tool_.seen.size(), 3u);
  for (const auto& s : tool_.seen) {
    EXPECT_FLOAT_EQ(s.clearance, 0.5f);
    EXPECT_FLOAT_EQ(s.runGap, 1.0f);
    EXPECT_FLOAT_EQ(s.runs, 2);
  }
  for (int i = 0; i < 3; ++i)
    EXPECT_GT(CBaseGraphic::GetAsPartSafe(tool_.m_Letters.GetAt(i))->LEDParams.Runs->GetModuleCount(), 5);
  EXPECT_EQ(history.GetSize(), 1);
}

TEST_F(PopulationTest, CommandsWhileBusyAreRefused) {
  CActionHistory history;
  CGraphic* letter = AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 14); });
  tool_.CreateInlines(2, false);
  {
    PopulateBusyScope busy(tool_);
    EXPECT_TRUE(tool_.IsBusy());
    EXPECT_EQ(tool_.CanPopulate(), 0);
    EXPECT_EQ(tool_.OnCommandId(CRudevUvedTool::kCmdPopulateLetterRound), 0);
    EXPECT_EQ(tool_.OnCommandId(CRudevUvedTool::kCmdPopulateAllRound), 0);
    const int redraws = tool_.redraws;
    tool_.RedrawUnlessBusy();
    EXPECT_EQ(tool_.redraws, redraws);
  }
  EXPECT_FALSE(tool_.IsBusy());
  EXPECT_EQ(letter->LEDParams.Runs->GetModuleCount(), 0);
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_EQ(tool_.CanPopulate(), 1);
}

// ---- The populate-all variants and the next-generation centre paths.

// A "U" of stems 2 wide, 8 high, its left side at x.
void AddUAt(VECLIST& list, float x) {
  AddLoop(list, FPOINT(x, 0),
          {Line(x + 8, 0), Line(x + 8, 8), Line(x + 6, 8), Line(x + 6, 2), Line(x + 2, 2),
           Line(x + 2, 8), Line(x, 8), Line(x, 0)});
}

TEST_F(PopulationTest, PopulateAllVariantsFillEveryLetterInOneUndoStep) {
  CGraphic* a = AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 14); });
  CGraphic* b = AddLetter([](VECLIST& l) { AddRect(l, 30, 0, 20, 14); });
  struct Case {
    UINT id;
    bool fills;  // the letters get modules (the centre-path set-up only prepares)
  };
  const Case cases[] = {{CRudevUvedTool::kCmdRepopulateAll, true},
                        {CRudevUvedTool::kCmdPopulateAllSerifs, true},
                        {CRudevUvedTool::kCmdOpenCentrePathAll, true},
                        {CRudevUvedTool::kCmdOpenCentrePathSerifAll, true},
                        {CRudevUvedTool::kCmdCentrePathSetupAll, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CActionHistory history;
    for (CGraphic* letter : {a, b}) letter->LEDParams.Runs->DeleteAll();
    // A letter's automatic set-up may leave the fake bar without runs.
    bar_.runs = 2;
    UseLetter(a);
    EXPECT_EQ(tool_.OnCommandId(c.id), 0);
    EXPECT_FALSE(IsActionGroupOpen());
    if (c.fills)
      for (CGraphic* letter : {a, b}) EXPECT_GT(letter->LEDParams.Runs->GetModuleCount(), 4);
    EXPECT_LE(history.GetSize(), 1);
    history.Undo();
    for (CGraphic* letter : {a, b}) EXPECT_EQ(letter->LEDParams.Runs->GetModuleCount(), 0);
  }
}

TEST_F(PopulationTest, CentrePathsFollowTheStrokesAndSkipWideOnes) {
  // A solid block is as wide as it is high: no stroke, no centre path.
  CGraphic* block = AddLetter([](VECLIST& l) { AddRect(l, 20, 0, 10, 10); });
  CGraphic* u = AddLetter([](VECLIST& l) { AddUAt(l, 0); });
  // The channel change sets up the outline nodes the path is traced from.
  tool_.SetNewChannel(block, false, false, 0, false, true, false);
  tool_.SetNewChannel(u, false, false, 0, false, true, false);
  tool_.BuildNGCenterPath();
  ASSERT_GT(tool_.OrigClearanceInline.size(), 10u);
  EXPECT_EQ(tool_.ClearanceInline.size(), tool_.OrigClearanceInline.size());
  EXPECT_TRUE(tool_.OrigClearanceInline.front().flags & VT_START);
  // Every centre lies in the middle of a stroke: a stem (x 1 or 7) or the
  // foot (y 1).
  for (const MagNode& n : tool_.OrigClearanceInline) {
    const double off = std::min({std::fabs(n.x - 1), std::fabs(n.x - 7), std::fabs(n.y - 1)});
    EXPECT_LT(off, 0.3) << n.x << "," << n.y;
  }
  tool_.SetNewChannel(block, false, false, 0, false, true, false);
  tool_.BuildNGCenterPath();
  EXPECT_TRUE(tool_.OrigClearanceInline.empty());
  EXPECT_TRUE(tool_.ClearanceInline.empty());
}

TEST_F(PopulationTest, NextGenerationPopulateAllKeepsFilledLettersUnlessRepopulating) {
  CActionHistory history;
  CGraphic* filled = AddLetter([](VECLIST& l) { AddUAt(l, 0); });
  CLEDModule old = LetterModule();
  old.x = 1;
  old.y = 4;
  filled->LEDParams.Runs->AddRun(nullptr).AddModule(old);
  CGraphic* empty = AddLetter([](VECLIST& l) { AddUAt(l, 20); });
  UseLetter(filled);
  EXPECT_EQ(tool_.OnCommandId(CRudevUvedTool::kCmdNGPopulateRound), 0);
  EXPECT_EQ(filled->LEDParams.Runs->GetModuleCount(), 1);
  EXPECT_GT(empty->LEDParams.Runs->GetModuleCount(), 2);
  ExpectSoundPopulation(tool_, *empty->LEDParams.Runs);
  EXPECT_EQ(history.GetSize(), 1);
  EXPECT_FALSE(IsActionGroupOpen());
  UseLetter(filled);
  tool_.NGPopulateAllLetters(true, false, true, false, false);
  EXPECT_GT(filled->LEDParams.Runs->GetModuleCount(), 2);
  EXPECT_EQ(history.GetSize(), 2);
  history.Undo();
  EXPECT_EQ(filled->LEDParams.Runs->GetModuleCount(), 1);
}

// A bar whose target luminance sets the letter's values.
struct TargetBar : PopBar {
  float GetTargetCDM2() override { return target; }
  void SetTargetCDM2(float v) override { target = v; }
  void CalcSettingsFromPT() override {
    ++calcs;
    clearance = 0.75f;
    runGap = actualRunGap = 1.5f;
    runs = 3;
  }
  float target = 120;
  int calcs = 0;
};

TEST_F(PopulationTest, ATargetLuminanceSetsEveryLettersValues) {
  CActionHistory history;
  TargetBar bar;
  SetFreehandLEDBar(&bar);
  CurrentSettingsStore->SetString("PFAutoCalc", "0");
  for (int i = 0; i < 2; ++i) {
    const float x = 30.0f * i;
    AddLetter([x](VECLIST& l) { AddRect(l, x, 0, 20, 14); });
  }
  UseLetter(CBaseGraphic::GetAsPartSafe(tool_.m_Letters.GetAt(0)));
  tool_.changeBar = true;
  EXPECT_TRUE(tool_.PopulateAllLetters(false, false, true, false, false, false));
  CurrentSettingsStore->SetString("PFAutoCalc", "1");
  SetFreehandLEDBar(&bar_);
  // Each letter's set-up computes them (the luminance set-up may again).
  EXPECT_GE(bar.calcs, 2);
  ASSERT_GE(tool_.seen.size(), 2u);
  for (const auto& s : tool_.seen) {
    EXPECT_FLOAT_EQ(s.clearance, 0.75f);
    EXPECT_FLOAT_EQ(s.runs, 3);
  }
}

TEST_F(PopulationTest, AxisAndInlineStepsLayTheRingsSoundly) {
  CActionHistory history;
  AddLetter([](VECLIST& l) { AddRect(l, 0, 0, 20, 14); });
  tool_.CreateInlines(2, false);
  tool_.CollectAxisModulesPerInline();
  EXPECT_GT(Runs().GetModuleCount(), 10);
  ExpectSoundPopulation(tool_, Runs());
  // The straight sides come first: the first run is horizontal.
  ASSERT_GT(Runs().GetCount(), 1);
  CLEDRun* first = Runs().GetAt(0);
  ASSERT_GT(first->GetModuleCount(), 1);
  EXPECT_NEAR(first->GetModule(0)->y, first->GetModule(first->GetModuleCount() - 1)->y, 0.01);
}

TEST_F(PopulationTest, OutlineSegmentsEndAtCornersInTheDiagnosticModeOnly) {
  struct Case {
    const char* name;
    void (*build)(VECLIST&);
    std::size_t segments;
  };
  const Case cases[] = {{"square", [](VECLIST& l) { AddRect(l, 0, 0, 10, 10); }, 4},
                        {"circle",
                         [](VECLIST& l) {
                           const double q = 1.5707963267948966;
                           AddLoop(l, FPOINT(10, 5),
                                   {ArcTo(5, 10, 5, 5, q), ArcTo(0, 5, 5, 5, q),
                                    ArcTo(5, 0, 5, 5, q), ArcTo(10, 5, 5, 5, q)});
                         },
                         1},
                        {"L", &AddL, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddLetter(c.build);
    tool_.m_OutlineSegmentsReady = false;
    SetDeveloperModeForTest(false);
    EXPECT_EQ(tool_.OnCommandId(CRudevUvedTool::kCmdSegmentOutline), 0);
    EXPECT_FALSE(tool_.m_OutlineSegmentsReady);
    SetDeveloperModeForTest(true);
    EXPECT_EQ(tool_.OnCommandId(CRudevUvedTool::kCmdSegmentOutline), 0);
    SetDeveloperModeForTest(false);
    EXPECT_TRUE(tool_.m_OutlineSegmentsReady);
    EXPECT_EQ(tool_.m_OutlineSegments.size(), c.segments);
    for (const auto& segment : tool_.m_OutlineSegments)
      EXPECT_GE(segment.points.size(), segment.pieces.size() + 1);
  }
  EXPECT_EQ(tool_.OnCommandId(CRudevUvedTool::kCmdDiagnosticNone), 0);
}

}  // namespace

namespace {

// The tool in the layout editor on the LEDized "U" of the fixture layout.
class PopulationEditorTest : public CLEDizedUFixture {};

TEST_F(PopulationEditorTest, TheRoundCommandFillsTheLetterAndUndoRestoresIt) {
  std::vector<FPOINT> before;
  CRudevUvedTool* tool = StartWithInlines(before);
  ASSERT_NE(tool, nullptr);
  Command(CRudevUvedTool::kCmdPopulateLetterRound);
  CLEDRuns* runs = letter_->LEDParams.Runs;
  ASSERT_NE(runs, nullptr);
  EXPECT_GT(runs->GetModuleCount(), 2);
  EXPECT_EQ(tool->m_BusyCount, 0);
  ExpectSoundPopulation(*tool, *runs);
  // Undo twice (the population, then the deletion before it) through the
  // editor: the letter's modules as they were.
  ExpectTwoUndosRestore(before);
}

TEST_F(PopulationEditorTest, PopulateAllSymmetricalRegeneratesEveryGraphicOfTheLayout) {
  std::vector<FPOINT> before;
  ASSERT_NE(StartWithInlines(before), nullptr);
  // The regeneration marks each graphic it rebuilds with flag word 3's 0x40.
  constexpr DWORD kRegenerated = 0x40;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) g->SetPF3Flags(kRegenerated, false);
  Command(CRudevUvedTool::kCmdPopulateAllSymm);
  EXPECT_GT(letter_->LEDParams.Runs->GetModuleCount(), 2);
  int graphics = 0;
  position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) {
    ++graphics;
    EXPECT_TRUE(CBaseGraphic::HasPF3Flags(g, kRegenerated)) << g->Name;
  }
  EXPECT_GT(graphics, 1);
}

}  // namespace

namespace {

// The memory line goes to "memory-pf.log" only while the setting is on.
TEST(FreehandDiagnostics, MemoryLogFollowsItsSetting) {
  ASSERT_NE(CurrentSettingsStore, nullptr);
  const auto lines = [] {
    CLogFile probe("memory-pf.log", "at", false, false);
    const std::string& path = probe.GetPath();
    int n = 0;
    if (std::FILE* f = std::fopen(path.c_str(), "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, f)) n += std::strstr(line, "Memory used: ") ? 1 : 0;
      std::fclose(f);
    }
    return n;
  };
  const int start = lines();
  CurrentSettingsStore->SetString("Globals.LogPFMemoryUsage", "0");
  CRudevUvedTool::LogMemoryUsage("off");
  EXPECT_EQ(lines(), start);
  CurrentSettingsStore->SetString("Globals.LogPFMemoryUsage", "1");
  CRudevUvedTool::LogMemoryUsage("CRudevUvedTool::PopulateAllLetters");
  EXPECT_EQ(lines(), start + 1);
}

// An exception of the button-down step leaves the tool usable.
class ThrowingTool : public CRudevUvedTool {
 public:
  LRESULT LButtonDownStep(WPARAM w, LPARAM l) override {
    if (throwNext) {
      throwNext = false;
      throw std::runtime_error("step failed");
    }
    ++handled;
    return CRudevUvedTool::LButtonDownStep(w, l);
  }
  bool throwNext = true;
  int handled = 0;
};

TEST(FreehandDiagnostics, ButtonDownExceptionsAreCaughtAndTheNextClickWorks) {
  ThrowingTool tool;
  EXPECT_EQ(tool.OnLButtonDown(0, 0), 0);
  EXPECT_EQ(tool.handled, 0);
  EXPECT_EQ(tool.OnLButtonDown(0, 0), 0);
  EXPECT_EQ(tool.handled, 1);
  EXPECT_NE(tool.m_IntervalStart, 0u);
}

}  // namespace
