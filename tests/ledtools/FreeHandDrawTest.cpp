// The freehand LED tool: its notification codes against an LED letter and
// a fake property bar, its queries and hooks, the autosave timer's rule,
// its undo marker, and the tool through the layout editor on a LEDized
// letter of the fixture layout, ended with command 1117.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/Units.h"
#include "core/logs/LogFile.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "editor/tools/PartEditTool.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/freehand/LedOutlineView.h"
#include "led/live/LiveLEDGraphic.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/commands/LEDCommands.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "ledtools/freehand/nextgen/NewGPCalcTweakDlg.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "services/IdleHandlerSet.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LEDLetters.h"
#include "tests/support/LEDizedLetterFixture.h"

namespace {

// The bar's values as a test sets them, and what the tool wrote back.
struct FakeBar : CFakeFreehandBar {
  // The table of notification codes relies on these figures: the 2 runs turn up as "CreateInlines
  // 2", the factor 0.8 is what code 2 writes to the letter and the module, and the clearance 0.1
  // has to survive code 11. Changing one here means changing the expected values there.
  FakeBar() {
    spacingFactor = 0.8f;
    clearance = 0.1f;
    runGap = 0.2f;
    runs = 2;
  }
};

// The tool with its later steps recorded instead of run.
class RecordingTool : public CRudevUvedTool {
 public:
  // Only the run count and the first flag go into the record. A test therefore can't notice a
  // change in the last two flags.
  void CreateInlines(int runs, bool keep, bool, bool) override {
    calls.push_back("CreateInlines " + std::to_string(runs) + (keep ? " keep" : ""));
  }
  // The flag gets its own text, so that code 35, which has the results written, can be told from
  // codes 11 and 39, which only calculate.
  void CalcRunCountAndActualRunGap(bool write) override {
    calls.push_back(write ? "CalcRuns write" : "CalcRuns");
  }
  void AddRunToSelectedPS(CLEDRun*, CLEDModule*) override { calls.push_back("AddRunToPS"); }
  void RecalcLetterCDM2(const FaceMaterial*) override { calls.push_back("CDM2"); }
  void Redraw() override { calls.push_back("Redraw"); }
  void AutoSave() override { calls.push_back("AutoSave"); }
  int IdleStep() override {
    calls.push_back("Idle");
    return 0;
  }
  int Refresh() override {
    calls.push_back("Refresh");
    return 0;
  }
  int CancelStep() override {
    calls.push_back("Cancel");
    return 0;
  }
  // The 7 is neither 0 nor 1, so the row for code 6 proves that NotifyTool hands this answer on
  // unchanged instead of reducing it to a yes or no.
  int CanPopulate() override {
    calls.push_back("CanPopulate");
    return 7;
  }
  int RefreshStatistics() override {
    calls.push_back("Stats");
    return 0;
  }
  // Joins the recorded calls in the order they came, and gives an empty string when there were
  // none. One string comparison thus checks which steps ran, how often and in what order.
  std::string Calls() const {
    std::string out;
    for (const std::string& c : calls) out += (out.empty() ? "" : ", ") + c;
    return out;
  }
  std::vector<std::string> calls;
};

LINESEG Row(float x0, float y0, float x1, float y1) {
  LINESEG s;
  s.InitPoints(FPOINT(x0, y0), FPOINT(x1, y1));
  return s;
}

// Sets the tool up without an editor: a filled letter, a registered fake bar, and a tool whose
// letter pointer is set by hand. Tests may change the letter's runs directly, since each test gets
// a new fixture object.
class FreeHandDrawTest : public ::testing::Test {
 protected:
  // The message box script is switched on before anything can ask a question, and emptied so that
  // answers or texts left by an earlier test don't count here. The assertion on the module count
  // is fatal, so a letter that was filled too sparsely skips the test body instead of failing
  // somewhere inside it.
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    MakeLEDLetter(letter_, 0);
    ASSERT_GT(Runs().GetModuleCount(), 2);
    SetFreehandLEDBar(&bar_);
    tool_.m_pLetter = &letter_;
  }
  // The registered bar is a plain pointer to a member of this fixture, so it has to be withdrawn
  // before the members are destroyed.
  void TearDown() override {
    SetFreehandLEDBar(nullptr);
    MessageBoxScript::Clear();
  }
  CLEDRuns& Runs() { return *letter_.LEDParams.Runs; }

  // The order of the three members matters: they are destroyed in reverse, so the tool goes first,
  // while the letter and the bar it works with still exist.
  CGraphic letter_;
  FakeBar bar_;
  RecordingTool tool_;
};

// ---- Notification codes.

TEST_F(FreeHandDrawTest, NotificationCodesActAndAnswer) {
  // Code 1 needs a module in the database that differs from the one the letter was filled with. A
  // copy with the part number "P-2" serves for that, and is taken out again at the end because the
  // database is shared with other tests.
  CLEDModule database = LetterModule();
  CopyStr51(database.Part_Number, "P-2");
  GetLEDModules().Add(database);
  // The last used names are global too. They are kept here and put back after the loop, since the
  // first row overwrites them. The checks in between are all non-fatal ones, so the restoring
  // lines are reached even when a row fails.
  const std::string brand = GetLEDModules().LastUsedBrand;
  const std::string used = GetLEDModules().LastUsedModule;
  // One row of the table: "before" arranges the state, "answer" and "calls" are what NotifyTool
  // must return and trigger, and "check" looks at what changed in the tool, the letter or the bar.
  struct Case {
    int code;
    std::function<void(RecordingTool&, CGraphic&, FakeBar&)> before;
    int answer;
    const char* calls;
    std::function<void(RecordingTool&, CGraphic&, FakeBar&)> check;
  };
  auto none = [](RecordingTool&, CGraphic&, FakeBar&) {};
  // Several codes appear more than once because their result depends on state. Mode 1 answers code
  // 8, while mode 2 answers codes 9 and 12 and gives 0 for code 8. Codes 7 and 37 drop the
  // parallel lines before the rows are filled, whereas code 17 fills them with the lines kept.
  // Codes 4 and 99 stand for codes that do nothing and answer 0.
  const Case cases[] = {
      {1,
       [](RecordingTool& t, CGraphic& l, FakeBar&) {
         // These two names must lead to the "P-2" entry added above. The placement values set next
         // are there to show that only the module's type is exchanged, not its position or angle.
         GetLEDModules().LastUsedBrand = "Acme";
         GetLEDModules().LastUsedModule = "Cell - P-2";
         t.m_Module.x = 3;
         t.m_Module.forward_angle = 1.25;
         // The letter's 0.9 differs from the bar's 0.8 on purpose: the expected spacing of 0.9
         // shows that code 1 reads the letter and not the bar.
         l.LEDParams.SpacingPct = 0.9f;
       },
       0, "",
       [](RecordingTool& t, CGraphic& l, FakeBar& b) {
         EXPECT_STREQ(t.m_Module.Part_Number, "P-2");
         EXPECT_EQ(t.m_Module.x, 3) << "placement kept";
         EXPECT_EQ(t.m_Module.forward_angle, 1.25);
         EXPECT_FLOAT_EQ(t.m_Module.spacing_adjust, 0.9f);
         EXPECT_EQ(b.module, "P-2");
         EXPECT_STREQ(l.LEDParams.Module->Part_Number, "P-2");
       }},
      // A letter without a spacing factor takes the module's own spacing.
      {1, [](RecordingTool&, CGraphic& l, FakeBar&) { l.LEDParams.SpacingPct = 0; }, 0, "",
       [](RecordingTool& t, CGraphic&, FakeBar&) {
         // The expected 1.0 also rules out the bar's 0.8 as the fallback for a letter that stores
         // 0.
         EXPECT_FLOAT_EQ(t.m_Module.spacing_adjust, 1.0f);
       }},
      {2, none, 0, "",
       [](RecordingTool& t, CGraphic& l, FakeBar&) {
         // Code 2 works in the other direction from code 1: the bar's 0.8 goes into the letter and
         // into the tool's module.
         EXPECT_FLOAT_EQ(l.LEDParams.SpacingPct, 0.8f);
         EXPECT_FLOAT_EQ(t.m_Module.spacing_adjust, 0.8f);
       }},
      {5, none, 0, "Refresh", none},
      {28, none, 0, "Refresh", none},
      {6, none, 7, "CanPopulate", none},
      {7, [](RecordingTool& t, CGraphic&, FakeBar&) { t.ParallelLines = {Row(0, 0, 1, 0)}; }, 0,
       "CreateInlines 2",
       [](RecordingTool& t, CGraphic&, FakeBar&) { EXPECT_TRUE(t.ParallelLines.empty()); }},
      {37, [](RecordingTool& t, CGraphic&, FakeBar&) { t.ParallelLines = {Row(0, 0, 1, 0)}; }, 0,
       "CreateInlines 2",
       [](RecordingTool& t, CGraphic&, FakeBar&) { EXPECT_TRUE(t.ParallelLines.empty()); }},
      {17, [](RecordingTool& t, CGraphic&, FakeBar&) { t.ParallelLines = {Row(0, 0, 1, 0)}; }, 0,
       "CreateInlines 2",
       [](RecordingTool& t, CGraphic&, FakeBar&) { EXPECT_EQ(t.ParallelLines.size(), 1u); }},
      {8, [](RecordingTool& t, CGraphic&, FakeBar&) { t.m_ParallelMode = 1; }, 1, "", none},
      {8, [](RecordingTool& t, CGraphic&, FakeBar&) { t.m_ParallelMode = 2; }, 0, "", none},
      {9, [](RecordingTool& t, CGraphic&, FakeBar&) { t.m_ParallelMode = 2; }, 1, "", none},
      {12, [](RecordingTool& t, CGraphic&, FakeBar&) { t.m_ParallelMode = 2; }, 1, "", none},
      {12, none, 0, "", none},
      {10, [](RecordingTool& t, CGraphic&, FakeBar&) { t.m_StoredParallel = true; }, 1, "", none},
      // The bar takes the letter's stored values that are set.
      {11,
       [](RecordingTool&, CGraphic& l, FakeBar&) {
         // The stored count of 3 replaces the bar's 2 before the rows are filled, which is why the
         // expected call is "CreateInlines 3". Clearance isn't set on the letter, so that the rule
         // for a stored 0 is covered by the same row.
         l.LEDParams.RunGap = 0.5f;
         l.LEDParams.RunCount = 3;
       },
       0, "CalcRuns, CreateInlines 3",
       [](RecordingTool&, CGraphic&, FakeBar& b) {
         EXPECT_FLOAT_EQ(b.runGap, 0.5f);
         EXPECT_FLOAT_EQ(b.clearance, 0.1f) << "a stored 0 leaves the bar's value";
       }},
      {39, none, 0, "CalcRuns, CreateInlines 2 keep", none},
      // A quarter turn of a horizontal guide line of length 2.
      {13,
       [](RecordingTool& t, CGraphic&, FakeBar& b) {
         // The guide line runs from (1, 1) to (3, 1). Turned to 90 degrees about its start, its
         // end becomes (1 + 2·cos 90°, 1 + 2·sin 90°) = (1, 3). A guide line that is no longer
         // horizontal means mode 2; the next row, with a rotation of 0, ends in mode 1.
         t.m_GuideLine = Row(1, 1, 3, 1);
         t.ParallelLines = {Row(0, 0, 1, 0)};
         b.rotation = 1.5707963267948966;
       },
       0, "CreateInlines 2, Refresh",
       [](RecordingTool& t, CGraphic& l, FakeBar&) {
         EXPECT_NEAR(t.m_GuideLine.end.x, 1, 1e-5);
         EXPECT_NEAR(t.m_GuideLine.end.y, 3, 1e-5);
         EXPECT_EQ(t.m_ParallelMode, 2);
         EXPECT_TRUE(t.ParallelLines.empty());
         EXPECT_EQ(l.LEDParams.Runs->GetModuleCount(), 0) << "the rows are filled again";
       }},
      {13, [](RecordingTool& t, CGraphic&, FakeBar& b) { b.rotation = 0; }, 0,
       "CreateInlines 2, Refresh",
       [](RecordingTool& t, CGraphic&, FakeBar&) { EXPECT_EQ(t.m_ParallelMode, 1); }},
      {14, [](RecordingTool& t, CGraphic&, FakeBar&) { t.m_GuideLine = Row(0, 0, 0, -2); }, 0, "",
       [](RecordingTool& t, CGraphic&, FakeBar& b) {
         // A line straight down has a direction of -90 degrees, which must be reported as 270
         // degrees, or 4.712 radians. The bar thus gets a positive angle, and the guide line
         // stores exactly the same value.
         EXPECT_NEAR(b.rotation, 4.71238898038469, 1e-6);
         EXPECT_DOUBLE_EQ(t.m_GuideLine.angle, b.rotation);
       }},
      {18, [](RecordingTool& t, CGraphic&, FakeBar&) { t.m_ShowStrokeCircle = 1; }, 1, "", none},
      {19, [](RecordingTool& t, CGraphic&, FakeBar&) { t.m_ShowSecondDisplay = 2; }, 0, "", none},
      {21, [](RecordingTool& t, CGraphic&, FakeBar&) { t.ParallelLines = {Row(0, 0, 1, 0)}; }, 0,
       "", [](RecordingTool& t, CGraphic&, FakeBar&) { EXPECT_TRUE(t.ParallelLines.empty()); }},
      {22, none, 0, "", none},
      {22, [](RecordingTool& t, CGraphic&, FakeBar&) { t.m_AddRunToPSPending = 1; }, 0,
       "AddRunToPS",
       [](RecordingTool& t, CGraphic&, FakeBar&) { EXPECT_EQ(t.m_AddRunToPSPending, 0); }},
      {24, none, 0, "Stats", none},
      {29, [](RecordingTool&, CGraphic& l, FakeBar&) { l.Flags5 |= PF5_LIVE_LED_PREVIEW; }, 1, "",
       none},
      {29, none, 0, "", none},
      {34, none, 0, "Cancel",
       [](RecordingTool& t, CGraphic&, FakeBar&) { EXPECT_EQ(t.m_CancelFlag, 1); }},
      {35, none, 0, "CalcRuns write", none},
      {36, [](RecordingTool& t, CGraphic&, FakeBar&) { t.m_GridMode = 1; }, 1, "", none},
      {38, [](RecordingTool& t, CGraphic&, FakeBar&) { t.m_FullCoverage = 1; }, 1, "", none},
      {40, none, 0, "Redraw", none},
      // A letter with runs keeps its settings only when it stores the run
      // count it was filled for; LED Channel's letters store none.
      {41, [](RecordingTool&, CGraphic& l, FakeBar&) { l.LEDParams.RunCount = 2; }, 1, "", none},
      {41, none, 0, "", none},
      {42, none, 0, "CDM2, Redraw", none},
      {44, [](RecordingTool& t, CGraphic&, FakeBar&) { t.OrigClearanceInline.resize(5); }, 5, "",
       none},
      {45, [](RecordingTool& t, CGraphic& l, FakeBar&) { t.m_Letters.Add(&l); }, 0, "CDM2",
       [](RecordingTool&, CGraphic& l, FakeBar&) { EXPECT_FLOAT_EQ(l.LEDParams.CanDepth, 5); }},
      {4, none, 0, "", none},
      {99, none, 0, "", none},
  };
  // Each row gets its own letter, bar and tool, so no row sees what an earlier one changed. The
  // bar is registered anew in each pass because it lives only as long as that pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CGraphic letter;
    MakeLEDLetter(letter, 0);
    FakeBar bar;
    SetFreehandLEDBar(&bar);
    RecordingTool tool;
    tool.m_pLetter = &letter;
    c.before(tool, letter, bar);
    EXPECT_EQ(tool.NotifyTool(c.code), c.answer);
    EXPECT_EQ(tool.Calls(), c.calls);
    c.check(tool, letter, bar);
  }
  GetLEDModules().RemoveModule(database);
  GetLEDModules().LastUsedBrand = brand;
  GetLEDModules().LastUsedModule = used;
}

// The state set here would give answers other than 0 if there were a letter: 1 for codes 9, 12 and
// 36, and 3 for code 44. The zeros therefore come from the missing letter. The loop also runs over
// numbers that have no row in the table above, and code 15 must not even ask its question.
TEST_F(FreeHandDrawTest, WithoutALetterEveryCodeAnswersZeroAndDoesNothing) {
  tool_.m_pLetter = nullptr;
  tool_.m_ParallelMode = 2;
  tool_.m_GridMode = 1;
  tool_.OrigClearanceInline.resize(3);
  tool_.ParallelLines = {Row(0, 0, 1, 0)};
  for (int code = 0; code <= 50; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(tool_.NotifyTool(code), 0);
  }
  EXPECT_EQ(tool_.Calls(), "");
  EXPECT_EQ(tool_.ParallelLines.size(), 1u);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// Code 15 asks first; only Yes removes the modules, as one undo step.
TEST_F(FreeHandDrawTest, ClearingTheModulesAsksAndIsOneUndoStep) {
  // The tool's undo step lands in this local history, so its size counts the steps made by this
  // test alone: 0 after No, 1 after Yes.
  CActionHistory history;
  const int modules = Runs().GetModuleCount();
  // The current module and the selection are plain pointers to modules of the letter. Once the
  // modules are removed they would point to nothing valid, so the test expects both to be reset
  // along with the clearing.
  tool_.m_pCurModule = Runs().GetAt(0)->GetModule(0);
  tool_.m_Selection = {tool_.m_pCurModule};
  tool_.OrigClearanceInline.resize(2);
  // Two flags are set so that the check can tell clearing one bit from wiping the whole field:
  // VT_NODE_USED must go, as the node is free again, and VT_START must stay.
  tool_.OrigClearanceInline[1].flags = VT_NODE_USED | VT_START;

  MessageBoxScript::Push(IDNO);
  EXPECT_EQ(tool_.NotifyTool(15), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Clear existing modules?");
  EXPECT_EQ(Runs().GetModuleCount(), modules);
  EXPECT_EQ(history.GetSize(), 0);

  MessageBoxScript::Push(IDYES);
  EXPECT_EQ(tool_.NotifyTool(15), 0);
  EXPECT_EQ(Runs().GetModuleCount(), 0);
  EXPECT_EQ(tool_.OrigClearanceInline[1].flags, VT_START);
  EXPECT_EQ(tool_.m_pCurModule, nullptr);
  EXPECT_TRUE(tool_.m_Selection.empty());
  ASSERT_EQ(history.GetSize(), 1);
  EXPECT_STREQ(history.GetCurrentAction()->GetName(), "Clear Modules");
  // A single undo has to bring back the full count taken at the start, which shows that the
  // removal wasn't split into several steps.
  history.Undo();
  EXPECT_EQ(letter_.LEDParams.Runs->GetModuleCount(), modules);

  // Nothing to clear: no question.
  MessageBoxScript::Clear();
  // A graphic without modules makes ClearModules return true at once, even though the call asks
  // for the question. No answer is queued, and none may be needed.
  CGraphic empty;
  tool_.m_pLetter = &empty;
  EXPECT_TRUE(tool_.ClearModules(true, true, nullptr));
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

// ---- Queries, hooks and operations.

// The outline view goes with the last freehand tool, also with one deleted
// without its end; while another lives it stays.
TEST(FreeHandDrawLife, TheOutlineViewGoesWithTheLastTool) {
  // Owning pointers let the test delete the tools directly, without the normal end through the
  // editor. The outline view is one setting shared by both tools, so it may change only when the
  // second one goes.
  auto first = std::make_unique<CRudevUvedTool>();
  auto second = std::make_unique<CRudevUvedTool>();
  SetLedOutlineView(true);
  first.reset();
  EXPECT_TRUE(IsLedOutlineView());
  second.reset();
  EXPECT_FALSE(IsLedOutlineView());
}

TEST_F(FreeHandDrawTest, IsToolIdOnlyForTheToolsCommand) {
  // The numbers on either side of 25646 rule out a test for a range. 1117 is included because it
  // ends the tool and must not be taken for the tool's own command.
  for (int id : {0, 1117, 117, 25645, 25647, 93}) EXPECT_FALSE(tool_.IsToolId(id)) << id;
  EXPECT_TRUE(tool_.IsToolId(25646));
}

TEST_F(FreeHandDrawTest, MoveByMovesBothGuideNodeListsOnlyWithALetter) {
  // The two lists start with different points, so a mix-up would show. Without a letter nothing
  // may move; with one, a move by (1, -1) takes (1, 2) to (2, 1) and (3, 4) to (4, 3).
  tool_.ClearanceInline.push_back(MagNode(1, 2));
  tool_.OrigClearanceInline.push_back(MagNode(3, 4));
  tool_.m_pLetter = nullptr;
  tool_.MoveBy(1, -1);
  EXPECT_EQ(tool_.ClearanceInline[0], MagNode(1, 2));
  EXPECT_EQ(tool_.OrigClearanceInline[0], MagNode(3, 4));
  tool_.m_pLetter = &letter_;
  tool_.MoveBy(1, -1);
  EXPECT_EQ(tool_.ClearanceInline[0], MagNode(2, 1));
  EXPECT_EQ(tool_.OrigClearanceInline[0], MagNode(4, 3));
  EXPECT_EQ(Runs().GetModuleCount() > 0, true) << "the letter keeps its modules";
}

TEST_F(FreeHandDrawTest, RoundToIntRoundsHalvesAwayFromZero) {
  // The halves tell this rule apart from rounding to the nearest even number, which would turn 2.5
  // into 2 and 0.5 into 0. The negative values rule out adding 0.5 and cutting off, which would
  // turn -1.49 into 0.
  const std::pair<double, double> cases[] = {{0.5, 1}, {-0.5, -1}, {1.49, 1}, {-1.49, -1},
                                             {2.5, 3}, {-2.5, -3}, {0, 0},    {0.49999, 0}};
  for (auto [x, want] : cases) EXPECT_EQ(CRudevUvedTool::RoundToInt(x), want) << x;
}

TEST_F(FreeHandDrawTest, ModulesPerFootCountsPairsInsideRuns) {
  // The unit setting is global and decides whether the figure is per foot or per metre, so it is
  // kept, fixed to feet for the first checks and put back at the end.
  const int metric = Globals.Metric;
  Globals.Metric = 0;
  // Runs of single modules: no pair, no length, 0 modules per foot.
  CLEDRuns singles;
  // The modules lie 2 apart but each on its own run. The gap between runs must not count as wire,
  // which leaves a length of 0 that may not be divided by.
  for (int i = 0; i < 3; ++i) {
    CLEDModule m = LetterModule();
    m.x = 2.0f * i;
    singles.AddRun(nullptr).AddModule(m);
  }
  EXPECT_EQ(CRudevUvedTool::ModulesPerFoot(singles.GetModuleList()), 0.0);
  EXPECT_EQ(CRudevUvedTool::ModulesPerFoot({}), 0.0);

  // Two modules on one run and a lone one on another: one pair.
  CLEDRuns runs;
  CLEDRun& run = runs.AddRun(nullptr);
  for (int i = 0; i < 2; ++i) {
    CLEDModule m = LetterModule();
    m.x = 1.0f * i;
    run.AddModule(m);
  }
  runs.AddRun(nullptr).AddModule(LetterModule());
  const std::vector<CLEDModule*> list = runs.GetModuleList();
  const FPOINT entry = list[0]->GetWireEntryPoint(true), exit = list[0]->GetWireExitPoint(true),
               next = list[1]->GetWireEntryPoint(true);
  // The length belonging to one pair is the way through the first module, from wire entry to wire
  // exit, plus the way on to the entry of the next. One pair on that length in inches gives 12 /
  // length modules per foot.
  const double length =
      std::hypot(exit.x - entry.x, exit.y - entry.y) + std::hypot(next.x - exit.x, next.y - exit.y);
  ASSERT_GT(length, 0);
  EXPECT_NEAR(CRudevUvedTool::ModulesPerFoot(list), 12.0 / length, 1e-9);
  // A foot is 0.3048 m, so dividing by it turns the figure into modules per metre. With a length
  // of 6 inches that would be 2 per foot and about 6.56 per metre.
  Globals.Metric = 1;
  EXPECT_NEAR(CRudevUvedTool::ModulesPerFoot(list), 12.0 / length / 0.3048, 1e-9);
  Globals.Metric = metric;
}

TEST_F(FreeHandDrawTest, TheTimerAutosavesOnlyAfterThreeSecondsWithoutMouseAction) {
  tool_.m_IntervalStart = 0;  // no mouse action yet
  tool_.IntervalTickAt(100000);
  EXPECT_EQ(tool_.Calls(), "");
  tool_.m_IntervalStart = 10000;
  // Measured from 10000, these ticks lie 0, 2500 and 3000 ms after the last mouse action, so the
  // last one sits exactly on the limit. The tick at 13001 is the first to pass it.
  for (DWORD now : {10000u, 12500u, 13000u}) tool_.IntervalTickAt(now);
  EXPECT_EQ(tool_.Calls(), "") << "3000 ms are not more than 3000 ms";
  tool_.IntervalTickAt(13001);
  EXPECT_EQ(tool_.Calls(), "AutoSave");
  // The count wraps after 49.7 days; the interval still counts.
  tool_.calls.clear();
  // Unsigned subtraction keeps the interval right across the wrap: 0x00000100 - 0xFFFFFF00 is
  // 0x200, or 512 ms, which is too short, and 0x00000C00 - 0xFFFFFF00 is 0xD00, or 3328 ms, which
  // saves. A signed or plain comparison of the two tick values would get this wrong.
  tool_.m_IntervalStart = 0xFFFFFF00u;
  tool_.IntervalTickAt(0x00000100u);
  EXPECT_EQ(tool_.Calls(), "");
  tool_.IntervalTickAt(0x00000C00u);
  EXPECT_EQ(tool_.Calls(), "AutoSave");
}

TEST_F(FreeHandDrawTest, AutoSaveSavesOnlyAfterTheModulesChanged) {
  // The fixture's tool only records AutoSave, so a plain tool is needed to run the real one.
  CRudevUvedTool tool;
  tool.AutoSave();
  EXPECT_EQ(tool.m_AutoSaveCount, 0) << "no letter";
  tool.m_pLetter = &letter_;
  // The first call saves because no signature has been kept yet. The second finds the same
  // signature and leaves the counter at 1.
  tool.AutoSave();
  tool.AutoSave();
  EXPECT_EQ(tool.m_AutoSaveCount, 1);
  Runs().GetAt(0)->GetModule(0)->x += 0.25f;
  tool.AutoSave();
  EXPECT_EQ(tool.m_AutoSaveCount, 2);
  tool.m_BatchFlag = 1;
  Runs().GetAt(0)->GetModule(0)->x += 0.25f;
  tool.AutoSave();
  EXPECT_EQ(tool.m_AutoSaveCount, 2) << "not during a batch";
  tool.m_pLetter = nullptr;
}

// Moves that a sum of the values would miss: each one changes the
// signature and is saved once; the same layout again saves nothing.
TEST_F(FreeHandDrawTest, EveryMoveChangesTheAutoSaveSignature) {
  std::vector<CLEDModule*> modules = CGraphic::BuildModuleListOfGraphic(&letter_);
  ASSERT_GE(modules.size(), 2u);
  CLEDModule& a = *modules[0];
  CLEDModule& b = *modules[1];
  // The cases build on one another, so the distance has to outlast the earlier moves. After them
  // a.x has gained 3d and b.x has lost d, which leaves 1 - 4d = 0.5 between the two, and the swap
  // in the last case still changes something.
  b.x = a.x + 1.0f;  // two x values that stay distinct, to swap
  const float d = 0.125f;
  struct Case {
    const char* what;
    std::function<void()> move;
  } cases[] = {
      {"one module by (+d, -d)",
       [&] {
         // The sum of x and y stays the same here, although the module has moved.
         a.x += d;
         a.y -= d;
       }},
      {"module 1 by +2d, module 2 by -d",
       [&] {
         // This one defeats a sum weighted by the module's place in the list: with weights 1 and 2
         // the change is 1·2d - 2·d = 0.
         a.x += 2 * d;
         b.x -= d;
       }},
      {"a turn moved between the angles",
       [&] {
         // The two angles still add up to the same total, so a signature has to take in each angle
         // by itself.
         a.forward_angle += d;
         a.rotation_angle -= d;
       }},
      {"two modules' x swapped", [&] { std::swap(a.x, b.x); }},
  };
  CRudevUvedTool tool;
  tool.m_pLetter = &letter_;
  tool.AutoSave();
  ASSERT_EQ(tool.m_AutoSaveCount, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The signature is compared directly as well as through the save counter, so a failure shows
    // whether the signature missed the move or AutoSave ignored a signature that did change.
    const std::uint64_t before = CRudevUvedTool::MakeAutoSaveSignature(&letter_);
    const int saves = tool.m_AutoSaveCount;
    c.move();
    EXPECT_NE(CRudevUvedTool::MakeAutoSaveSignature(&letter_), before);
    tool.AutoSave();
    EXPECT_EQ(tool.m_AutoSaveCount, saves + 1);
    tool.AutoSave();
    EXPECT_EQ(tool.m_AutoSaveCount, saves + 1) << "an unchanged layout is not saved again";
  }
  tool.m_pLetter = nullptr;
}

// The luminance figure follows the layout: computed again after a move
// that leaves a plain sum of the positions as it was.
TEST_F(FreeHandDrawTest, LetterLuminanceIsComputedAgainAfterAMove) {
  // The bar returns a higher number each time it is really asked: 1, then 2. Equal results
  // therefore mean that the tool used the figure it had kept, and a different one means that it
  // asked again.
  struct CountingBar : FakeBar {
    float CalcLuminance(CGraphic*, bool) override { return static_cast<float>(++count); }
    int count = 0;
  } bar;
  SetFreehandLEDBar(&bar);
  const double first = tool_.LetterLuminance();
  EXPECT_EQ(tool_.LetterLuminance(), first) << "an unchanged layout uses the figure kept";
  CLEDModule& module = *CGraphic::BuildModuleListOfGraphic(&letter_).front();
  module.x += 0.25f;
  module.y -= 0.25f;
  EXPECT_NE(tool_.LetterLuminance(), first);
  // Three queries led to two calculations: the first one and the one after the move.
  EXPECT_EQ(bar.count, 2);
  // The counting bar is local and ends with this test body, before TearDown runs, so the fixture's
  // bar is registered again first.
  SetFreehandLEDBar(&bar_);
}

TEST_F(FreeHandDrawTest, SelectionOperationsClearMarksListsAndTheClipboard) {
  CLEDModule* first = Runs().GetAt(0)->GetModule(0);
  Runs().SetModulesSelected(true);
  tool_.m_Selection = {first};
  tool_.m_SelectionAux = {first};
  // The clipboard owns copies of modules, while the two selection lists only point at modules of
  // the letter. Emptying the clipboard therefore deletes copies and leaves the letter as it was.
  tool_.m_ModuleClipboard.push_back(std::make_unique<CLEDModule>(*first));
  // With false the clipboard keeps its one entry. ClearSelection, called next on a refilled
  // selection, must empty the clipboard as well as both lists and the marks on the modules.
  tool_.DeselectAll(false);
  EXPECT_EQ(tool_.m_ModuleClipboard.size(), 1u);
  tool_.m_Selection = {first};
  tool_.ClearSelection();
  EXPECT_TRUE(tool_.m_Selection.empty());
  EXPECT_TRUE(tool_.m_SelectionAux.empty());
  EXPECT_TRUE(tool_.m_ModuleClipboard.empty());
  for (const CLEDModule* m : Runs().GetModuleList()) EXPECT_FALSE(m->IsSelected());

  // The value query: the selection, else the clipboard; 0 with neither.
  EXPECT_EQ(tool_.GetValueOfKind(kFreehandValueSelectionModulesPerFoot), 0.0);
  EXPECT_EQ(tool_.GetValueOfKind(kFreehandValueLetterModulesPerFoot),
            CRudevUvedTool::ModulesPerFoot(Runs().GetModuleList()));
  // Kind 3 stands for an unknown kind, which is answered with 0 here and with a null pointer in
  // the object query below.
  EXPECT_EQ(tool_.GetValueOfKind(3), 0.0);

  tool_.m_pCurModule = first;
  tool_.m_pCurRun = Runs().GetAt(0);
  EXPECT_EQ(tool_.GetObjectOfKind(kFreehandObjectRun), Runs().GetAt(0));
  EXPECT_EQ(tool_.GetObjectOfKind(kFreehandObjectModule), first);
  EXPECT_EQ(tool_.GetObjectOfKind(3), nullptr);
}

TEST_F(FreeHandDrawTest, ParallelModeAndChannelComeFromTheLetter) {
  // Whether there are parallel lines decides between mode 0 and the others, and the direction of
  // the guide line decides between 1 and 2. From (0, 0) to (4, 0) it is horizontal, giving mode 1;
  // with its end raised to (4, 1) it is mode 2. Without lines the mode is 0, even though the
  // slanted guide line is still there.
  Runs().ParallelLines = {Row(0, 1, 4, 1)};
  Runs().GuideLine = Row(0, 0, 4, 0);
  Runs().Parallel = true;
  tool_.ReadParallelMode();
  EXPECT_EQ(tool_.m_ParallelMode, 1);
  EXPECT_TRUE(tool_.m_StoredParallel);
  Runs().GuideLine = Row(0, 0, 4, 1);
  tool_.ReadParallelMode();
  EXPECT_EQ(tool_.m_ParallelMode, 2);
  Runs().ParallelLines.clear();
  tool_.ReadParallelMode();
  EXPECT_EQ(tool_.m_ParallelMode, 0);

  letter_.Flags7 |= PF7_FREEHAND_CHANNEL;
  Runs().SetModulesSelected(true);
  tool_.ReleaseChannel();
  EXPECT_EQ(letter_.Flags7 & PF7_FREEHAND_CHANNEL, 0u);
  for (const CLEDModule* m : Runs().GetModuleList()) EXPECT_FALSE(m->IsSelected());

  EXPECT_TRUE(tool_.SetNamedValue("InchesPerRow", 4));
  EXPECT_TRUE(tool_.SetNamedValue("RowCountJumpPct", 2));
  EXPECT_FALSE(tool_.SetNamedValue("Other", 1));
  EXPECT_EQ(tool_.m_InchesPerRow, 4);
  EXPECT_EQ(tool_.m_RowCountJumpPct, 2);
  // Each accepted name redraws once. The unknown name "Other" returned false and left no third
  // entry.
  EXPECT_EQ(tool_.Calls(), "Redraw, Redraw");
  tool_.m_ShowDensitySegments = 1;
  EXPECT_TRUE(tool_.IsCommandChecked(kCmdShowDensitySegments));
  EXPECT_FALSE(tool_.IsCommandChecked(kCmdShowDensitySegments + 1));
}

// Feature logs are appended to on every use (with a banner where the log
// has one); diagnostic logs only in the diagnostic mode, which is off here.
TEST_F(FreeHandDrawTest, LogsAreWrittenByTheirKind) {
  // The last check, that the diagnostic log doesn't exist, holds only while this mode is off, so
  // the test stops here if it is on.
  ASSERT_FALSE(IsDeveloperMode());
  const auto pathOf = [](const char* name) {
    CLogFile probe(name);
    return probe.GetPath();
  };
  const std::string feature = pathOf("init-radar-proc.log");
  const std::string diagnostic = pathOf("pop-essentials.log");
  // Both files are removed first. Otherwise the text of an earlier run could satisfy the searches
  // below, and an old diagnostic log would look as if it had just been written.
  std::filesystem::remove(feature);
  std::filesystem::remove(diagnostic);
  EXPECT_TRUE(CRudevUvedTool::WriteLog("init-radar-proc.log", "12 srcnodes created"));
  // The result is true although nothing is written in this mode: WriteLog tells whether it knows
  // the log's name, not whether a line reached the file. Only the unknown "other.log" gives false.
  EXPECT_TRUE(
      CRudevUvedTool::WriteLog("pop-essentials.log", "CreateInlines(2 runs): 5 guidepath nodes"));
  EXPECT_FALSE(CRudevUvedTool::WriteLog("other.log", "text"));
  std::ifstream file(feature);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // new file begins with the banner's rule.
  EXPECT_EQ(text.rfind("-------\n", 0), 0u) << text;
  EXPECT_NE(text.find("Starting at "), std::string::npos) << text;
  EXPECT_NE(text.find("12 srcnodes created\n"), std::string::npos) << text;
  EXPECT_FALSE(std::filesystem::exists(diagnostic));
}

TEST_F(FreeHandDrawTest, TheIdleHandlerReachesOnlyALiveTool) {
  CIdleHandlerSet& set = CIdleHandlerSet::Get();
  CFreehandLEDIdleHandler& handler = RegisterFreehandIdleHandler();
  EXPECT_EQ(&RegisterFreehandIdleHandler(), &handler) << "one handler per run";
  EXPECT_EQ(GetCurrentFreehandTool(), nullptr);
  EXPECT_FALSE(handler.OnIdle());
  // The handler stays registered after tools have gone, so an idle pass without a current tool has
  // to end quietly and leave it inactive.
  set.RunPending();
  EXPECT_FALSE(handler.IsActive()) << "it asks for no further idle time";
  // Registered once.
  const std::size_t size = set.Size();
  RegisterFreehandIdleHandler();
  EXPECT_EQ(set.Size(), size);
}

// ---- Through the layout editor.

std::vector<UINT>& RecordedCommands() {
  // A window procedure is a plain function and can't carry a test's state, so the commands go into
  // this static list. It outlives the test, which is why the list is emptied before use.
  static std::vector<UINT> commands;
  return commands;
}

// The low word of wParam holds the command number. Everything is still passed on to the default
// procedure, because creating the window itself depends on its answers.
LRESULT RecordCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) RecordedCommands().push_back(LOWORD(wParam));
  return DefWindowProc(window, message, wParam, lParam);
}

// Runs the tool inside a real layout editor, on a letter "U" of the fixture layout that already
// has its LEDs. The letter belongs to the layout; the pointer here is only borrowed.
class FreeHandDrawEditorTest : public CLEDizedLetterFixture {
 protected:
  void SetUp() override {
    // A fatal failure inside SetUpLetters only leaves that function. The macro makes it end this
    // SetUp too, before the editor is used. The loop that follows has no early exit, so the last
    // matching letter is the one taken.
    ASSERT_NO_FATAL_FAILURE(SetUpLetters());
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position)) {
      if (g->Name[0] == 'U' && g->IsLED()) letter_ = g;
    }
    ASSERT_NE(letter_, nullptr);
    ASSERT_GT(letter_->LEDParams.Runs->GetModuleCount(), 2);
    Editor().SelectGraphic(letter_, false, false, 1, 1, 1, true, true);
    ASSERT_EQ(Editor().GetCurPart(), letter_);
  }
  void TearDown() override { TearDownLetters(); }
  // Sends the message directly, so it has been handled when the call returns. A move is sent
  // without a pressed button, which makes it a hover and not a drag.
  void Mouse(UINT message, int x, int y) {
    SendMessage(Editor().GetWorkWindow(), message, message == WM_MOUSEMOVE ? 0 : MK_LBUTTON,
                MAKELPARAM(x, y));
  }

  CGraphic* letter_ = nullptr;
};

TEST_F(FreeHandDrawEditorTest, TheToolRunsOnTheLetterAndEndsWithCommand1117) {
  const int modules = letter_->LEDParams.Runs->GetModuleCount();
  CRudevUvedTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(GetCurrentFreehandTool(), tool);
  EXPECT_TRUE(CEditTool::HasType(tool, kFreehandToolType));
  EXPECT_EQ(tool->GetCurPart(), letter_);
  EXPECT_NE(letter_->Flags7 & PF7_FREEHAND_CHANNEL, 0u) << "the letter is marked as the channel";
  EXPECT_STREQ(CActionHistory::GetCurrent()->GetCurrentAction()->GetName(), "RudevUved Started");

  // The mouse: the tool takes the clicks and stamps the time and point.
  Mouse(WM_MOUSEMOVE, 200, 200);
  Mouse(WM_LBUTTONDOWN, 210, 200);
  Mouse(WM_LBUTTONUP, 210, 200);
  Pump();
  EXPECT_NE(tool->m_IntervalStart, 0u);
  // The expected point goes through the editor's own conversion from window pixels to layout
  // units, so the comparison can be exact.
  const FPOINT at = Editor().WindowToReal(210, 200);
  EXPECT_EQ(tool->m_CursorPoint.x, at.x);
  EXPECT_EQ(tool->m_CursorPoint.y, at.y);
  EXPECT_EQ(Editor().GetTool(), tool) << "a click does not end the tool";

  // The 500 ms timer, its period run out with the mouse at rest for more
  // than three seconds: the letter is saved.
  tool->m_IntervalStart = GetTickCount() - 4000;
  // Timer messages arrive only while messages are pumped, so the loop keeps pumping until the
  // first save. The limit of 3000 ms turns a timer that never fires into a failed check instead of
  // a hanging test.
  for (DWORD start = GetTickCount(); tool->m_AutoSaveCount == 0 && GetTickCount() - start < 3000;)
    Pump();
  EXPECT_EQ(tool->m_AutoSaveCount, 1);
  EXPECT_EQ(tool->m_AutoSaveSignature.letter, letter_);

  // A module marked as selected by the tool's work.
  letter_->LEDParams.Runs->GetAt(0)->GetModule(0)->SetSelected(true);
  // Ending the tool must take back what it left on the letter: the channel flag and the selection
  // mark set just above. The modules themselves stay. The tool pointer isn't used after this
  // point, as the editor now has another tool.
  Command(kCmdLayoutTool);
  EXPECT_EQ(GetCurrentFreehandTool(), nullptr);
  ASSERT_NE(Editor().GetTool(), nullptr);
  EXPECT_TRUE(CEditTool::HasType(Editor().GetTool(), kLayoutToolType));
  EXPECT_EQ(letter_->Flags7 & PF7_FREEHAND_CHANNEL, 0u);
  EXPECT_EQ(letter_->LEDParams.Runs->GetModuleCount(), modules);
  for (const CLEDModule* m : letter_->LEDParams.Runs->GetModuleList())
    EXPECT_FALSE(m->IsSelected());
}

// The tuning dialog shows and reads its numbers in the user's number form:
// with a decimal comma, the typed "0,4" is 0.4 inches per row, not 0 (which
// the dialog would not hand on).
TEST_F(FreeHandDrawEditorTest, TheTuningDialogReadsNumbersWithTheUsersDecimalCharacter) {
  CRudevUvedTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  // The decimal character is a global setting, so it is kept here and put back once the dialog is
  // closed.
  const char decimal = GetDecimalCharacter();
  SetDecimalCharacter(',');
  CNewGPCalcTweakDlg::Show(nullptr, 0.25, 1.5);
  HWND dialog = CNewGPCalcTweakDlg::Window();
  ASSERT_NE(dialog, nullptr);
  char shown[64] = {};
  GetDlgItemText(dialog, CNewGPCalcTweakDlg::kInchesPerRow, shown, sizeof shown);
  EXPECT_STREQ(shown, "0,25");
  struct Case {
    const char* inches;
    const char* jump;
    float wantInches;
    float wantJump;
  };
  // The second case depends on the first: "0" and "-1" are refused, so the tool still has the 0.4
  // and 2.5 that were applied before. Run alone, it would expect other values.
  for (const Case& c : {Case{"0,4", "2,5", 0.4f, 2.5f}, Case{"0", "-1", 0.4f, 2.5f}}) {
    SCOPED_TRACE(c.inches);
    SetDlgItemText(dialog, CNewGPCalcTweakDlg::kInchesPerRow, c.inches);
    SetDlgItemText(dialog, CNewGPCalcTweakDlg::kRowCountJump, c.jump);
    SendMessage(dialog, WM_COMMAND, CNewGPCalcTweakDlg::kApply, 0);
    EXPECT_FLOAT_EQ(tool->m_InchesPerRow, c.wantInches);
    EXPECT_FLOAT_EQ(tool->m_RowCountJumpPct, c.wantJump);
  }
  DestroyWindow(dialog);
  SetDecimalCharacter(decimal);
}

// F2 again on a grouped letter, LED since the first time: the letter alone
// is the channel again, not the group it belongs to.
TEST_F(FreeHandDrawEditorTest, ASecondStartOnAnLEDLetterTakesTheLetterAlone) {
  InstallPartEditTool();
  InstallFreehandLEDTool();
  // The group is the point of this test. With an ungrouped letter the checks below would hold
  // whatever the start does.
  ASSERT_TRUE(CBaseGraphic::IsInGroup(letter_));
  // Round 0 is the first start and round 1 the repeated one, which meets whatever the first start
  // and its end have left behind. The letter is selected again each time, since the start works
  // from the selection.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Editor().SelectGraphic(letter_, false, false, 1, 1, 1, true, true);
    Command(kCmdFreehandLEDTool);
    auto* tool = dynamic_cast<CRudevUvedTool*>(Editor().GetTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetCurPart(), letter_);
    EXPECT_EQ(tool->GetStartGroup(), nullptr);
    EXPECT_EQ(Editor().GetCurrentObject(), letter_);
    EXPECT_NE(letter_->Flags7 & PF7_FREEHAND_CHANNEL, 0u);
    Command(kCmdLayoutTool);
  }
}

TEST_F(FreeHandDrawEditorTest, TheStartSetsTheDensityDisplayUpForTheLetter) {
  CRudevUvedTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->m_DensityDisplay.m_pLetter, letter_);
  EXPECT_NE(tool->m_DensityDisplay.m_pSource, nullptr);
  // Without slices: one segment per loop of the letter, each with its
  // density.
  EXPECT_FALSE(tool->m_DensityDisplay.m_Segments.empty());
  // The densities match the segments by index, so the two lists must have the same length.
  EXPECT_EQ(tool->m_DensityDisplay.m_Densities.size(), tool->m_DensityDisplay.m_Segments.size());
  Command(kCmdLayoutTool);
}

TEST_F(FreeHandDrawEditorTest, UndoingTheStartAsksAndRedoStartsTheToolAgain) {
  CRudevUvedTool* tool = StartTool();
  ASSERT_NE(tool, nullptr);
  CActionHistory* history = CActionHistory::GetCurrent();
  // The place in the history is noted after the start, so that it already includes the start's own
  // undo step.
  const int position = history->GetPosition();

  MessageBoxScript::Push(IDNO);
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 23694, 0);  // Undo
  Pump();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Continue undo to before starting RudevUved?");
  EXPECT_EQ(history->GetPosition(), position);
  EXPECT_EQ(Editor().GetTool(), tool);
  // Comparing pointers shows that the same tool kept running after No, rather than being ended and
  // started again.
  EXPECT_EQ(GetCurrentFreehandTool(), tool);

  MessageBoxScript::Push(IDYES);
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 23694, 0);
  Pump();
  // Only a move backwards is required, not a certain number of steps.
  EXPECT_LT(history->GetPosition(), position);
  EXPECT_EQ(GetCurrentFreehandTool(), nullptr) << "command 1117 ended the tool";
  EXPECT_TRUE(CEditTool::HasType(Editor().GetTool(), kLayoutToolType));
  EXPECT_EQ(letter_->Flags7 & PF7_FREEHAND_CHANNEL, 0u);

  // Redo sends the tool's command to the editor's window.
  static const char* name = [] {
    // The class is registered inside the initializer of a static variable, so this happens once
    // per process. Registering the same name a second time would fail.
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordCommands;
    wc.lpszClassName = "FreehandRecordingEditor";
    RegisterClass(&wc);
    return "FreehandRecordingEditor";
  }();
  HWND recorder = CreateWindowEx(0, name, "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
  // The recording window takes the editor's place as the target of commands, so the redo only
  // leaves a number in the list and starts no tool. The real window is put back before the
  // recorder is destroyed, so no command can go to a window that no longer exists.
  const HWND host = GetEditorHwnd();
  SetEditorHostWindow(recorder);
  // Redo is then repeated until the first command arrives or nothing is left to redo. If the steps
  // run out without a command, the list stays empty and the final comparison fails.
  RecordedCommands().clear();
  while (history->CanRedo() && RecordedCommands().empty()) history->Redo();
  SetEditorHostWindow(host);
  DestroyWindow(recorder);
  EXPECT_EQ(RecordedCommands(), std::vector<UINT>{kCmdFreehandLEDTool});
}

}  // namespace
