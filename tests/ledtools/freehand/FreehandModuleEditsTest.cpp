// The freehand LED tool's edits of placed modules on code-made letters (a
// run of five modules turning like an "L", a U-shaped run, two crossing
// runs): inserting, deleting and breaking, density and spacing, moving and
// centring, runs on power supplies and overlap filtering, and the undo of
// every command giving back the letter's runs byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/files/Archive.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/FreehandTestModule.h"
#include "tests/support/ShapeNotation.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

CLEDModule ModuleAt(FPOINT p, double heading) { return TestStripModuleAt(p, heading); }

// The tool with the probes and the supply a test gives it.
class TestTool : public CRudevUvedTool {
 public:
  CGraphic* CurrentPowerSupply() override { return supply; }
  bool FindStrokeCenterAtProbe(int, double, double) override {
    if (!probeFinds) return false;
    m_StrokeCenter = FPOINT(m_CursorPoint.x, probeY);
    m_StrokeAngle = probeAngle;
    return true;
  }
  // The filtering walk's message pump: the hook runs as a posted command
  // would.
  bool PollCancel() override {
    if (onPoll) onPoll();
    return stopAtPoll;
  }
  std::function<void()> onPoll;
  bool stopAtPoll = false;
  CGraphic* supply = nullptr;
  bool probeFinds = false;
  float probeY = 0;
  double probeAngle = 0;
};

class FreehandModuleEditsTest : public ::testing::Test {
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
  // A run through the points, each module heading to the next (the last
  // keeps the heading before it).
  CLEDRun& AddRun(const std::vector<FPOINT>& points) {
    CLEDRun& run = Runs().AddRun(nullptr);
    run.AddPoint(points.front(), 0);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const std::size_t to = i + 1 < points.size() ? i + 1 : i;
      const std::size_t from = i + 1 < points.size() ? i : i - 1;
      run.AddModule(ModuleAt(points[i], points[from].AngleTo(points[to])));
    }
    run.MarkStartModule(true);
    Runs().UpdateModuleGeometry(1);
    return run;
  }
  // Five modules one apart: three along x, then two up (an "L").
  CLEDRun& AddL() { return AddRun({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}); }
  CLEDRun& AddStraight(int n, float y = 0) {
    std::vector<FPOINT> points;
    for (int i = 0; i < n; ++i) points.emplace_back(static_cast<float>(i), y);
    return AddRun(points);
  }
  std::vector<int> RunSizes() {
    std::vector<int> sizes;
    for (int r = 0; r < Runs().GetCount(); ++r) sizes.push_back(Runs().GetAt(r)->GetModuleCount());
    return sizes;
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

  CActionHistory history_;
  CGraphic letter_;
  TestTool tool_;
};

// ---- Inserting.

TEST_F(FreehandModuleEditsTest, InsertModuleGoesToTheSideOfTheNearerNeighbour) {
  struct Case {
    float cursorX;
    int newIndex;
  } cases[] = {{2.3f, 3}, {1.7f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursorX);
    Runs().DeleteAll();
    AddStraight(5);
    tool_.m_CursorPoint = FPOINT(c.cursorX, 0);
    tool_.m_Module = ModuleAt(FPOINT(c.cursorX, 0), 0);
    tool_.InsertModule(Module(0, 2));
    ASSERT_EQ(Runs().GetAt(0)->GetModuleCount(), 6);
    EXPECT_EQ(tool_.m_pCurModule, Module(0, c.newIndex));
    EXPECT_EQ(tool_.m_pCurRun, Runs().GetAt(0));
  }
}

TEST_F(FreehandModuleEditsTest, InsertAtTheCursorSkipsThePairEndingTheRun) {
  // Guide nodes every 0.1 along the run; the cursor's node decides.
  struct Case {
    float node;
    int newIndex;  // the current module is module 1
  } cases[] = {{2.5f, 3}, {3.5f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    Runs().DeleteAll();
    AddStraight(5);
    tool_.OrigClearanceInline.clear();
    for (int i = 0; i <= 40; ++i) {
      MagNode n;
      n.x = i * 0.1f;
      tool_.OrigClearanceInline.push_back(n);
    }
    tool_.m_pCurModule = Module(0, 1);
    tool_.m_CurrentNodeValid = 1;
    tool_.m_CurrentNode.x = c.node;
    tool_.m_CursorPoint = FPOINT(c.node, 0);
    tool_.m_Module = ModuleAt(FPOINT(c.node, 0), 0);
    tool_.InsertModule2();
    ASSERT_EQ(Runs().GetAt(0)->GetModuleCount(), 6);
    EXPECT_EQ(tool_.m_pCurModule, Module(0, c.newIndex));
  }
}

TEST_F(FreehandModuleEditsTest, AnInsertedModuleFacingBackIsReversed) {
  struct Case {
    double heading;
    bool reversed;
  } cases[] = {{kPi, true}, {0, false}};
  for (const Case& c : cases) {
    Runs().DeleteAll();
    AddStraight(3);
    tool_.m_CursorPoint = FPOINT(2.6f, 0);
    tool_.m_Module = ModuleAt(FPOINT(2.6f, 0), c.heading);
    tool_.m_Module.UpdateGeometry(1);
    // Inserted after the last module, it follows module 2.
    tool_.InsertModule(Module(0, 2));
    ASSERT_EQ(Runs().GetAt(0)->GetModuleCount(), 4);
    CLEDModule* inserted = tool_.m_pCurModule;
    ASSERT_NE(inserted, nullptr);
    EXPECT_NEAR(std::cos(inserted->forward_angle), 1.0, 1e-9) << c.heading;
    EXPECT_EQ(c.reversed, std::fabs(inserted->forward_angle - c.heading) > 1) << c.heading;
  }
}

// ---- Deleting and breaking.

TEST_F(FreehandModuleEditsTest, DeletingTheThirdOfFiveBreaksTheRunOrNot) {
  struct Case {
    bool breakRun;
    std::vector<int> sizes;
  } cases[] = {{true, {2, 2}}, {false, {4}}};
  for (const Case& c : cases) {
    Runs().DeleteAll();
    AddL();
    CLEDModule* second = Module(0, 1);
    tool_.m_pCurModule = Module(0, 2);
    tool_.DeleteModule(c.breakRun);
    EXPECT_EQ(RunSizes(), c.sizes) << c.breakRun;
    // The module before the deleted one is current, on its run.
    EXPECT_EQ(tool_.m_pCurModule, second);
    EXPECT_EQ(tool_.m_pCurRun, Runs().FindRunOf(second));
  }
}

TEST_F(FreehandModuleEditsTest, DeletingAFirstModuleLeavesNoCurrentModule) {
  AddL();
  tool_.m_pCurModule = Module(0, 0);
  tool_.DeleteModule(false);
  EXPECT_EQ(RunSizes(), std::vector<int>{4});
  EXPECT_EQ(tool_.m_pCurModule, nullptr);
  EXPECT_EQ(tool_.m_pCurRun, nullptr);
}

TEST_F(FreehandModuleEditsTest, DeletingTheSelectionBreaksAfterItsLastModule) {
  AddStraight(5);
  tool_.m_pCurRun = Runs().GetAt(0);
  Select({Module(0, 1), Module(0, 2)});
  tool_.DeleteSelectedModules(true);
  EXPECT_EQ(RunSizes(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(tool_.m_Selection.empty());
  EXPECT_EQ(tool_.m_pCurModule, Module(0, 0));
}

TEST_F(FreehandModuleEditsTest, DeletingAllAnsweredNoChangesNothing) {
  AddL();
  const std::string before = RunsBytes();
  MessageBoxScript::Push(IDNO);
  tool_.DeleteAllModulesInLetter(true);
  EXPECT_TRUE(RunsBytes() == before);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "About to remove all modules for this graphic.\r\n\nAre you sure?");
}

TEST_F(FreehandModuleEditsTest, DeletingAllRemovesTheSlicesAndTheirGuideNodes) {
  AddL();
  LINESEG slice;
  slice.InitPoints(FPOINT(1, -1), FPOINT(1, 1));
  Runs().Slices.push_back(slice);
  MagNode kept, plain;
  kept.flags = NF_KEEP;
  tool_.OrigClearanceInline.assign({plain, kept, plain});
  tool_.ClearanceInline = tool_.OrigClearanceInline;
  tool_.m_pCurModule = Module(0, 1);
  tool_.DeleteAllModulesInLetter(false);
  EXPECT_EQ(Runs().GetModuleCount(), 0);
  EXPECT_TRUE(Runs().Slices.empty());
  for (const MagNode& n : tool_.OrigClearanceInline) EXPECT_FALSE(n.flags & NF_KEEP);
  EXPECT_EQ(tool_.m_pCurModule, nullptr);
}

TEST_F(FreehandModuleEditsTest, BreakingSplitsBeforeOrAfterTheModuleByTheNearerEnd) {
  struct Case {
    int index;
    float cursorX;
    std::vector<int> sizes;
  } cases[] = {
      {2, 1.8f, {2, 3}},  // at the back end: before the module
      {2, 2.2f, {3, 2}},  // at the front end: after it
      {0, 0.2f, {5}},     // the first module: no run before it
      {4, 3.8f, {4, 1}},  // the last module starts a run of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursorX);
    Runs().DeleteAll();
    AddStraight(5);
    tool_.BreakRunAtCursor(Module(0, c.index), FPOINT(c.cursorX, 0));
    EXPECT_EQ(RunSizes(), c.sizes);
  }
}

// ---- Density and spacing.

TEST_F(FreehandModuleEditsTest, NoModuleGoesIntoAGapTooShortForIt) {
  CLEDRun& run = AddRun({{0, 0}, {10, 0}});
  run.GetModule(0)->Length = 8;
  run.GetModule(1)->Length = 8;
  Select({run.GetModule(0), run.GetModule(1)});
  const std::string before = RunsBytes();
  tool_.InsertModuleIntoSelection(true);
  EXPECT_TRUE(RunsBytes() == before);
  EXPECT_EQ(history_.GetSize(), 0);
}

TEST_F(FreehandModuleEditsTest, InsertingKeepsTheAlternationAndSpacesEvenly) {
  CLEDRun& run = AddStraight(3);
  const double k = CRudevUvedTool::kRot45;
  for (int i = 0; i < 3; ++i) run.GetModule(i)->rotation_angle = i % 2 ? -k : k;
  Select({run.GetModule(0), run.GetModule(1), run.GetModule(2)});
  tool_.InsertModuleIntoSelection(true);
  ASSERT_EQ(run.GetModuleCount(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(run.GetModule(i)->rotation_angle, i % 2 ? k : -k, 1e-9) << i;
  // The copy stands where the old first module stood; the last stays.
  EXPECT_FLOAT_EQ(run.GetModule(0)->x, 0);
  EXPECT_NEAR(run.GetModule(1)->x, 2.0 / 3, 0.02);
  EXPECT_NEAR(run.GetModule(2)->x, 4.0 / 3, 0.02);
  EXPECT_FLOAT_EQ(run.GetModule(3)->x, 2);
  EXPECT_TRUE(run.GetModule(0)->IsRunStart());
  EXPECT_FALSE(run.GetModule(1)->IsRunStart());
}

TEST_F(FreehandModuleEditsTest, UniformSpacingEvensTheInnerModulesAndAppliesRot45) {
  CLEDRun& run = AddRun({{0, 0}, {0.6f, 0}, {4, 0}});
  std::strcpy(run.GetModule(1)->Codes, "ROT45;");
  Select({run.GetModule(0), run.GetModule(1), run.GetModule(2)});
  tool_.MakeUniformSelection(true);
  EXPECT_NEAR(run.GetModule(1)->x, 2, 0.05);
  EXPECT_NEAR(run.GetModule(1)->rotation_angle, kPi / 4, 1e-9);
}

TEST_F(FreehandModuleEditsTest, TooFewModulesLeaveShrinkingAndUniformSpacingAlone) {
  // Two modules: uniform spacing does nothing. Three: shrinking takes the
  // middle one out and leaves the two ends.
  CLEDRun& two = AddStraight(2);
  Select({two.GetModule(0), two.GetModule(1)});
  const std::string before = RunsBytes();
  tool_.MakeUniformSelection(true);
  EXPECT_TRUE(RunsBytes() == before);
  Runs().DeleteAll();
  CLEDRun& three = AddStraight(3);
  CLEDModule* first = three.GetModule(0);
  CLEDModule* last = three.GetModule(2);
  tool_.m_Selection.clear();
  Select({first, three.GetModule(1), last});
  tool_.ShrinkSelection();
  ASSERT_EQ(three.GetModuleCount(), 2);
  EXPECT_EQ(three.GetModule(0), first);
  EXPECT_EQ(three.GetModule(1), last);
  EXPECT_EQ(tool_.m_Selection, (std::vector<CLEDModule*>{first, last}));
}

TEST_F(FreehandModuleEditsTest, FluorescentWAndRStepThroughTheBrandButNotPastItsEnd) {
  CLEDModules& database = GetLEDModules();
  const std::size_t rows = database.size();
  for (const char* name : {"Tube 1", "Tube 2"}) {
    CLEDModule m = ModuleAt(FPOINT(0, 0), 0);
    std::strcpy(m.Brand, "GlowCo");
    std::strcpy(m.Module_Name, name);
    std::strcpy(m.Part_Number, name);
    database.push_back(m);
  }
  const int fluorescent = Globals.FluorescentMode;
  Globals.FluorescentMode = 1;
  tool_.m_Module.Assign(database[rows]);
  tool_.m_Module.x = 3;
  tool_.m_Module.forward_angle = 1;
  struct Step {
    UINT id;
    const char* name;
  } steps[] = {{25974, "Tube 2"}, {25974, "Tube 2"}, {25886, "Tube 1"}, {25886, "Tube 1"}};
  for (const Step& step : steps) {
    tool_.OnCommandId(step.id);
    EXPECT_STREQ(tool_.m_Module.Module_Name, step.name);
    EXPECT_FLOAT_EQ(tool_.m_Module.x, 3);
    EXPECT_DOUBLE_EQ(tool_.m_Module.forward_angle, 1);
  }
  Globals.FluorescentMode = fluorescent;
  database.resize(rows);
}

// ---- Moving.

TEST_F(FreehandModuleEditsTest, NudgeMovesOnlyTheCurrentModuleAndShiftIsFiveSteps) {
  AddStraight(3);
  Select({Module(0, 0), Module(0, 1)});
  tool_.m_pCurModule = Module(0, 2);
  tool_.OnCommandId(25863);  // Ctrl+Right
  const double step = Module(0, 2)->x - 2;
  EXPECT_NEAR(step, 0.25 / 20, 1e-6);
  EXPECT_FLOAT_EQ(Module(0, 0)->x, 0);
  EXPECT_FLOAT_EQ(Module(0, 1)->x, 1);
  tool_.OnCommandId(25882);  // Shift+Right
  EXPECT_NEAR(Module(0, 2)->x - 2 - step, 5 * step, 1e-6);
}

TEST_F(FreehandModuleEditsTest, ThePathThroughModulesTurnsAtCornersOnly) {
  struct Case {
    FPOINT second;
    double secondHeading;
    double secondRotation;
    int segments;
    double rotation;
  } cases[] = {
      {{2, 0}, kPi, 0, 1, 0},      // facing each other: one straight segment
      {{1, 1}, kPi / 2, 0, 2, 0},  // a right angle: two through the corner
      {{1, 0}, 0, 0.3, 1, CRudevUvedTool::kMixedRotations},  // other rotations
  };
  for (const Case& c : cases) {
    CLEDModule a = ModuleAt(FPOINT(0, 0), 0);
    CLEDModule b = ModuleAt(c.second, c.secondHeading);
    b.rotation_angle = c.secondRotation;
    std::vector<BEZ> segments;
    double rotation = 0;
    EXPECT_EQ(tool_.CalcBezierPathFromModules(segments, {&a, &b}, rotation, true), c.segments);
    EXPECT_EQ(rotation, c.rotation);
  }
  // Rotations of three modules along a line: any that differs from the
  // one given makes the answer 10000000, and it stays so.
  EXPECT_EQ(CRudevUvedTool::kMixedRotations, 10000000.0);
  struct Rotations {
    double given, first, second, third, answer;
  } rotations[] = {
      {0.3, 0.3, 0.3, 0.3, 0.3},
      {0, 0, 0, 0.3, 10000000.0},
      {0, 0, 0.3, 0, 10000000.0},
      {0, 0.3, 0.3, 0.3, 10000000.0},
  };
  for (const Rotations& r : rotations) {
    SCOPED_TRACE(testing::Message() << r.first << " " << r.second << " " << r.third);
    CLEDModule modules[3] = {ModuleAt(FPOINT(0, 0), 0), ModuleAt(FPOINT(1, 0), 0),
                             ModuleAt(FPOINT(2, 0), 0)};
    modules[0].rotation_angle = r.first;
    modules[1].rotation_angle = r.second;
    modules[2].rotation_angle = r.third;
    std::vector<BEZ> segments;
    double rotation = r.given;
    tool_.CalcBezierPathFromModules(segments, {&modules[0], &modules[1], &modules[2]}, rotation,
                                    false);
    EXPECT_EQ(rotation, r.answer);
  }
}

TEST_F(FreehandModuleEditsTest, CentringKeepsTheFacingOfEachModule) {
  CLEDRun& run = AddStraight(3, 0.3f);
  run.GetModule(1)->Reverse();
  Select({run.GetModule(0), run.GetModule(1), run.GetModule(2)});
  tool_.probeFinds = true;
  tool_.probeY = 0.5f;
  tool_.probeAngle = kPi;  // the stroke's direction the other way round
  tool_.CenterModulesInStroke(false);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(run.GetModule(i)->y, 0.5f) << i;
    EXPECT_TRUE(run.GetModule(i)->HasFlags(LED_MOD_CENTERED)) << i;
  }
  EXPECT_NEAR(std::cos(run.GetModule(0)->forward_angle), 1, 1e-9);
  EXPECT_NEAR(std::cos(run.GetModule(1)->forward_angle), -1, 1e-9);
}

// ---- Runs and power supplies.

TEST_F(FreehandModuleEditsTest, SeveralRunsAreSelectedOnlyWhenTwoHoldSelectedModules) {
  AddStraight(3);
  AddStraight(3, 2);
  struct Case {
    std::vector<std::pair<int, int>> selected;
    bool several;
  } cases[] = {{{}, false}, {{{0, 0}, {0, 1}}, false}, {{{0, 2}, {1, 0}}, true}};
  for (const Case& c : cases) {
    Runs().ClearModuleSelection();
    for (auto [r, i] : c.selected) Module(r, i)->SetSelected(true);
    EXPECT_EQ(tool_.IsSeveralRunsSelected(), c.several) << c.selected.size();
  }
}

TEST_F(FreehandModuleEditsTest, CWithoutACurrentRunAttachesTheSelectedRunsAndXWithoutASupplyNot) {
  AddStraight(3);
  AddStraight(3, 2);
  CGraphic supply;
  supply.LEDParams.PowerSupply.Watts = 60;
  Module(0, 1)->SetSelected(true);
  // X without a supply changes nothing.
  const std::string before = RunsBytes();
  tool_.OnCommandId(25836);
  EXPECT_TRUE(RunsBytes() == before);
  tool_.supply = &supply;
  tool_.OnCommandId(25835);
  EXPECT_EQ(Runs().GetAt(0)->PowerSupplyGraphic, &supply);
  EXPECT_EQ(Runs().GetAt(1)->PowerSupplyGraphic, nullptr);
  EXPECT_FALSE(Runs().GetAt(0)->HasModuleWithFlags(LED_MOD_SELECTED));
}

TEST_F(FreehandModuleEditsTest, BOnTwoSeparateGroupsGivesThreeRuns) {
  // The split-off run breaks again where no wire reaches (4 apart).
  AddStraight(7);
  for (int i : {0, 1, 5, 6}) Module(0, i)->SetSelected(true);
  tool_.OnCommandId(25850);
  EXPECT_EQ(RunSizes(), (std::vector<int>{3, 2, 2}));
}

TEST_F(FreehandModuleEditsTest, FilteringCrossingRunsRemovesTheShorterRunsModulesFirst) {
  AddStraight(5);
  // Three modules up through the third module of the long run.
  AddRun({{2, -1}, {2, 0}, {2, 1}});
  tool_.ApplyFiltering(true, false, 2.0f, 2.0f, nullptr, false, false, false, false);
  EXPECT_EQ(Runs().GetModuleCount(), 7);
  EXPECT_EQ(Runs().GetAt(0)->GetModuleCount(), 5);
}

TEST_F(FreehandModuleEditsTest, ASerifModuleIsNeverRemovedByTheFullWalk) {
  AddStraight(5);
  CLEDRun& serif = AddRun({{2, -1}, {2, 0}, {2, 1}});
  serif.GetModule(1)->ChangeFlags(LED_MOD_SERIF, true);
  tool_.ApplyFiltering(true, false, 2.0f, 2.0f, nullptr, false, false, false, false);
  int serifs = 0;
  for (CLEDModule* m : Runs().GetModuleList()) serifs += m->HasFlags(LED_MOD_SERIF) ? 1 : 0;
  EXPECT_EQ(serifs, 1);
  // The long run's crossing module gave way instead.
  EXPECT_EQ(Runs().GetModuleCount(), 7);
}

TEST_F(FreehandModuleEditsTest, CAndXActOnEverySelectedRunOnlyWhenThereAreSeveral) {
  AddStraight(3);
  AddStraight(3, 2);
  CGraphic supply;
  supply.LEDParams.PowerSupply.Watts = 60;
  tool_.supply = &supply;
  // Several runs: C attaches both, whatever the current run.
  tool_.m_pCurRun = Runs().GetAt(0);
  Module(0, 0)->SetSelected(true);
  Module(1, 0)->SetSelected(true);
  tool_.OnCommandId(25835);
  EXPECT_EQ(Runs().GetAt(0)->PowerSupplyGraphic, &supply);
  EXPECT_EQ(Runs().GetAt(1)->PowerSupplyGraphic, &supply);
  // One run selected: X takes the current run off its supply only.
  tool_.m_pCurRun = Runs().GetAt(1);
  Module(1, 1)->SetSelected(true);
  tool_.OnCommandId(25836);
  EXPECT_EQ(Runs().GetAt(0)->PowerSupplyGraphic, &supply);
  EXPECT_EQ(Runs().GetAt(1)->PowerSupplyGraphic, nullptr);
}

TEST_F(FreehandModuleEditsTest, ACommandPostedDuringTheFilteringWalkLeavesTheLetterAlone) {
  AddStraight(5);
  AddRun({{2, -1}, {2, 0}, {2, 1}});
  tool_.m_pCurModule = Module(0, 4);
  int calls = 0;
  tool_.onPoll = [&] {
    ++calls;
    EXPECT_EQ(tool_.OnCommandId(25783), 0);  // D: taken, nothing done
  };
  tool_.ApplyFiltering(true, false, 2.0f, 2.0f, nullptr, false, false, false, false);
  EXPECT_EQ(calls, 8);
  // Only the crossing module went; the current module is still there.
  EXPECT_EQ(Runs().GetModuleCount(), 7);
  EXPECT_EQ(tool_.m_pCurModule, Module(0, 4));
  // A stop request ends the walk before anything is removed.
  Runs().DeleteAll();
  AddStraight(5);
  AddRun({{2, -1}, {2, 0}, {2, 1}});
  tool_.onPoll = nullptr;
  tool_.stopAtPoll = true;
  tool_.ApplyFiltering(true, false, 2.0f, 2.0f, nullptr, false, false, false, false);
  EXPECT_EQ(Runs().GetModuleCount(), 8);
}

TEST_F(FreehandModuleEditsTest, TheLetterGoesOnAndOffTheSupplyAndDelOnTheSupplyRemovesIt) {
  AddStraight(3);
  AddStraight(3, 2);
  CGraphic supply;
  supply.LEDParams.PowerSupply.Watts = 60;
  tool_.supply = &supply;
  const std::string before = RunsBytes();
  tool_.OnCommandId(26199);  // every run on the current supply
  for (int r = 0; r < 2; ++r) EXPECT_EQ(Runs().GetAt(r)->PowerSupplyGraphic, &supply);
  // Del with the cursor on the supply takes it off the runs and leaves the
  // modules.
  supply.Vecs = new VECLIST("VEC");
  AddShape(*supply.Vecs, "S 20,0 L 24,0 L 24,2 L 20,2 L 20,0 E");
  supply.CalcBoundsFromVectors();
  tool_.m_pCurModule = Module(0, 1);
  tool_.m_CursorPoint = FPOINT(22, 1);
  tool_.OnCommandId(26044);
  EXPECT_EQ(Runs().GetModuleCount(), 6);
  for (int r = 0; r < 2; ++r) EXPECT_EQ(Runs().GetAt(r)->PowerSupplyGraphic, nullptr);
  EXPECT_TRUE(RunsBytes() == before);
  history_.Undo();
  for (int r = 0; r < 2; ++r) EXPECT_EQ(Runs().GetAt(r)->PowerSupplyGraphic, &supply);
  tool_.OnCommandId(26255);  // every run off its supply
  for (int r = 0; r < 2; ++r) EXPECT_EQ(Runs().GetAt(r)->PowerSupplyGraphic, nullptr);
}

// ---- Guide paths and lines.

TEST_F(FreehandModuleEditsTest, ExtendingGrowsOpenPathsAndLeavesRingsButRenewsTheirMarks) {
  tool_.m_NodeResolution = 0.1f;
  CMagNodeArray nodes;
  auto node = [](float x, float y, DWORD flags) {
    MagNode n;
    n.x = x;
    n.y = y;
    n.flags = flags;
    return n;
  };
  // An open path of five nodes along x, then a closed ring of five.
  for (int i = 0; i < 5; ++i) nodes.push_back(node(i * 0.1f, 0, i == 0 ? VT_START : VT_END));
  const FPOINT ring[] = {{5, 5}, {6, 5}, {6, 6}, {5, 6}, {5.01f, 5}};
  for (int i = 0; i < 5; ++i)
    nodes.push_back(node(ring[i].x, ring[i].y, i == 0 ? VT_START : VT_END));
  tool_.ExtendGuidePaths(nodes, 3);
  ASSERT_EQ(nodes.size(), 16u);
  // The open path: three nodes half a resolution apart before and after.
  EXPECT_NEAR(nodes[0].x, -0.15, 1e-5);
  EXPECT_NEAR(nodes[10].x, 0.55, 1e-5);
  EXPECT_EQ(nodes[0].flags, VT_START);
  EXPECT_EQ(nodes[5].flags, 0u);
  EXPECT_EQ(nodes[10].flags, VT_END);
  // The ring keeps its nodes; only its ends are marked.
  EXPECT_FLOAT_EQ(nodes[11].x, 5);
  EXPECT_EQ(nodes[11].flags, VT_START);
  EXPECT_EQ(nodes[13].flags, 0u);
  EXPECT_EQ(nodes[15].flags, VT_END);
}

TEST_F(FreehandModuleEditsTest, AParallelGuideLineSpansTheLetterAndAZeroLineEndsToo) {
  AddShape(*letter_.Vecs, "S 0,0 L 10,0 L 10,8 L 0,8 L 0,0 E");
  letter_.CalcBoundsFromVectors();
  tool_.TakeLetterOutline();
  // Without parallel mode, and with the cursor outside the letter: the
  // messages, and no line.
  tool_.m_CursorPoint = FPOINT(5, 4);
  tool_.InsertParallelGuideLine();
  tool_.m_ParallelMode = 1;
  tool_.m_CursorPoint = FPOINT(15, 4);
  tool_.InsertParallelGuideLine();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "This command requires parallel mode. Click on the = or || buttons to start parallel "
            "mode.");
  EXPECT_EQ(MessageBoxScript::Shown()[1].text,
            "Place the cursor inside the letter before pressing ']'.");
  EXPECT_TRUE(tool_.ParallelLines.empty());
  // A guide line of no length still has a direction (a quarter turn): the
  // line grows until both box edges are met.
  struct Case {
    FPOINT a, b;
    FPOINT from, to;
  } cases[] = {{{0, 4}, {10, 4}, {0, 2}, {10, 2}}, {{3, 3}, {3, 3}, {4.5f, 0}, {4.5f, 8}}};
  for (const Case& c : cases) {
    tool_.ParallelLines.clear();
    tool_.m_GuideLine.InitPoints(c.a, c.b);
    tool_.m_CursorPoint = FPOINT(4.5f, 2);
    tool_.InsertParallelGuideLine();
    ASSERT_FALSE(tool_.ParallelLines.empty());
    const LINESEG& line = tool_.ParallelLines.front();
    EXPECT_NEAR(line.start.x, c.from.x, 0.01);
    EXPECT_NEAR(line.start.y, c.from.y, 0.01);
    EXPECT_NEAR(line.end.x, c.to.x, 0.01);
    EXPECT_NEAR(line.end.y, c.to.y, 0.01);
  }
}

// ---- Undo.

TEST_F(FreehandModuleEditsTest, UndoOfEveryCommandRestoresTheRunsByteForByte) {
  struct Case {
    const char* name;
    UINT id;
    bool select;  // the middle three of the U selected, else a current module
    bool noRun = false;  // no current run
  } cases[] = {
      {"D", 25783, false},
      {"D selection", 25783, true},
      {"Del", 26044, false},
      {"O", 25796, false},
      {"W", 25974, true},
      {"R", 25886, true},
      {"E", 25870, true},
      {"I", 25784, false},
      {"Ctrl+Right", 25863, false},
      {"Ctrl+D", 25857, false},
      {"B", 25850, true},
      {"Ctrl+Shift+R", 26001, false},
      {"Ctrl+Shift+Del", 25798, false},
      {"Ctrl+E", 26037, false},
      {"Ctrl+W", 26038, false},
      {"Ctrl+R", 26036, false},
      {"Ctrl+Shift+E", 26068, false},
      {"Shift+C", 25878, true},
      {"Shift+Right", 25882, true},
      {"C", 25835, true, true},
  };
  CGraphic supply;
  supply.LEDParams.PowerSupply.Watts = 60;
  tool_.supply = &supply;
  // The stroke's centre a little above the U's bottom.
  tool_.probeFinds = true;
  tool_.probeY = 0.2f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runs().DeleteAll();
    // The U, and a run crossing its bottom.
    AddRun({{0, 4}, {0, 2}, {0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}});
    AddRun({{2, -1}, {2, 0.1f}});
    tool_.m_pCurModule = nullptr;
    tool_.m_pCurRun = c.noRun ? nullptr : Runs().GetAt(0);
    tool_.m_Selection.clear();
    if (c.select)
      Select({Module(0, 2), Module(0, 3), Module(0, 4)});
    else
      tool_.m_pCurModule = Module(0, 3);
    tool_.m_CursorPoint = FPOINT(2.4f, 0);
    tool_.m_Module = ModuleAt(FPOINT(2.4f, 0), 0);
    const std::string before = RunsBytes();
    const int steps = history_.GetPosition();
    EXPECT_EQ(tool_.OnCommandId(c.id), 0);
    ASSERT_GT(history_.GetPosition(), steps);
    EXPECT_FALSE(RunsBytes() == before);
    while (history_.GetPosition() > steps) history_.Undo();
    EXPECT_TRUE(RunsBytes() == before);
  }
}

}  // namespace
