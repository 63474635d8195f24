// The freehand LED tool's module selection (run sections, marks and the
// selection list, all runs into the run clipboard), the runs file store of
// its disk-based undo steps, and the step timings' report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/logs/FunctionTimer.h"
#include "core/logs/FunctionTimings.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "led/LEDData.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRunDataError.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDRunsFileStore.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "core/files/DataFiles.h"
#include "tests/support/TestFolder.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// A module of length 0.5 at the point heading the angle.
CLEDModule ModuleAt(FPOINT p, double heading) {
  CLEDModule m;
  m.Length = 0.5f;
  m.Width = 0.25f;
  m.x = p.x;
  m.y = p.y;
  m.forward_angle = heading;
  return m;
}

// A run of modules one apart heading along x, turning by the angle after
// the module at index turnAt.
void AddTurningRun(CLEDRuns& runs, int count, int turnAt, double turn, FPOINT from) {
  CLEDRun& run = runs.AddRun(nullptr);
  run.AddPoint(from, 0);
  FPOINT p = from;
  double heading = 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0) p = FPOINT(p.x + std::cos(heading), p.y + std::sin(heading));
    run.AddModule(ModuleAt(p, heading));
    if (i == turnAt) heading = turn;
    // The module after the turn heads the new way.
    if (i == turnAt) {
      p = FPOINT(p.x + std::cos(heading), p.y + std::sin(heading));
      run.AddModule(ModuleAt(p, heading));
      ++i;
    }
  }
}

class FreehandSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    letter_.Vecs = new VECLIST("VEC");
    letter_.LEDParams.Runs = new CLEDRuns();
    tool_.m_pLetter = &letter_;
  }
  void TearDown() override { MessageBoxScript::Clear(); }
  CLEDRuns& Runs() { return *letter_.LEDParams.Runs; }
  CLEDModule* Module(int run, int index) { return Runs().GetAt(run)->GetModule(index); }
  int Marked() {
    int n = 0;
    for (CLEDModule* m : Runs().GetModuleList()) n += m->IsSelected() ? 1 : 0;
    return n;
  }

  CGraphic letter_;
  CRudevUvedTool tool_;
};

TEST_F(FreehandSelectionTest, ARunSectionEndsWhereTheRunTurnsMoreThan70Degrees) {
  struct Case {
    double turn;
    int selected;
    int next;
  };
  // Six modules, turning after the third: 71 degrees splits the run there,
  // 70 degrees does not.
  for (const Case c : {Case{71.0, 3, 3}, Case{70.0, 6, 6}, Case{-71.0, 3, 3}}) {
    Runs().DeleteAll();
    AddTurningRun(Runs(), 6, 2, c.turn * kDegree, FPOINT(0, 0));
    ASSERT_EQ(Runs().GetAt(0)->GetModuleCount(), 6);
    EXPECT_EQ(tool_.SelectRunSection(Module(0, 1), true), c.next) << c.turn;
    EXPECT_EQ(static_cast<int>(tool_.m_Selection.size()), c.selected) << c.turn;
    EXPECT_EQ(Marked(), c.selected) << c.turn;
    EXPECT_EQ(tool_.m_Selection.front(), Module(0, 0)) << "in run order";
    // From the far side the backward walk measures the wire into the turn
    // against the module before it, which heads the old way: the section
    // is the rest of the run.
    EXPECT_EQ(tool_.SelectRunSection(Module(0, 4), false), 6) << c.turn;
    EXPECT_EQ(tool_.m_Selection.size(), 3u) << c.turn;
    EXPECT_EQ(Marked(), 0) << "released, not marked";
  }
}

TEST_F(FreehandSelectionTest, ARunOfOneModuleBecomesTheCurrentModule) {
  AddTurningRun(Runs(), 1, -1, 0, FPOINT(0, 0));
  EXPECT_EQ(tool_.SelectRunSection(Module(0, 0), true), 1);
  EXPECT_EQ(tool_.m_Selection.size(), 1u);
  EXPECT_FALSE(tool_.RebuildSelection());
  EXPECT_EQ(tool_.m_pCurModule, Module(0, 0));
  EXPECT_TRUE(tool_.m_Selection.empty());

  // Without a run back link the section is refused with its message.
  CLEDModule loose = ModuleAt(FPOINT(0, 0), 0);
  EXPECT_EQ(tool_.SelectRunSection(&loose, true), -1);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Internal error: have selected module but no run back link");
  EXPECT_EQ(tool_.SelectRunSection(nullptr, true), -1);
}

TEST_F(FreehandSelectionTest, MarksAndRunsMakeTheSelection) {
  AddTurningRun(Runs(), 3, -1, 0, FPOINT(0, 0));
  AddTurningRun(Runs(), 4, -1, 0, FPOINT(0, 5));
  // Two marks in two runs: a selection of two, the later run current.
  Module(0, 1)->SetSelected(true);
  Module(1, 2)->SetSelected(true);
  tool_.m_pCurModule = Module(0, 0);
  EXPECT_TRUE(tool_.RebuildSelection());
  EXPECT_EQ(tool_.m_Selection, (std::vector<CLEDModule*>{Module(0, 1), Module(1, 2)}));
  EXPECT_EQ(tool_.m_pCurModule, nullptr);
  EXPECT_EQ(tool_.m_pCurRun, Runs().GetAt(1));

  // Adding the current run, then the other: both runs.
  Runs().ClearModuleSelection();
  tool_.m_pCurRun = Runs().GetAt(0);
  tool_.AddRunToSelection();
  EXPECT_EQ(tool_.m_Selection.size(), 3u);
  tool_.m_pCurRun = Runs().GetAt(1);
  tool_.AddRunToSelection();
  EXPECT_EQ(tool_.m_Selection.size(), 7u);
  EXPECT_EQ(Marked(), 7);

  // Only the current run.
  tool_.m_pCurRun = Runs().GetAt(0);
  tool_.SelectAll_In_CurrentRun(false);
  EXPECT_EQ(tool_.m_Selection.size(), 3u);
  EXPECT_EQ(Marked(), 3);

  // The current module alone is marked after it changed.
  tool_.m_pCurModule = Module(1, 3);
  tool_.OnSelectedModuleChanged(true);
  EXPECT_TRUE(tool_.m_Selection.empty());
  EXPECT_EQ(Marked(), 1);
  EXPECT_TRUE(Module(1, 3)->IsSelected());
  EXPECT_EQ(tool_.m_pCurRun, Runs().GetAt(1));
  // Without guide nodes nothing is highlighted; with them the node nearest
  // to the module is.
  EXPECT_TRUE(tool_.m_HighlightedNodes.empty());
  const FPOINT at = Module(1, 3)->GetCenter();
  tool_.OrigClearanceInline.push_back(MagNode(at.x + 5, at.y));
  tool_.OrigClearanceInline.push_back(MagNode(at.x + 0.5f, at.y));
  tool_.OnSelectedModuleChanged(false);
  ASSERT_EQ(tool_.m_HighlightedNodes.size(), 1u);
  EXPECT_FLOAT_EQ(tool_.m_HighlightedNodes[0].x, at.x + 0.5f);
  tool_.OrigClearanceInline.clear();

  tool_.SelectAllModules();
  EXPECT_EQ(tool_.m_Selection.size(), 7u);
}

TEST_F(FreehandSelectionTest, SelectAllRunsFillsTheRunClipboard) {
  constexpr const char* kMessage =
      "All modules are ready to duplicate. Click on another instance\nof this same letter and "
      "pressed Shift+V to duplicate the module layout.";
  // A letter without runs: an empty clipboard and the message all the same.
  tool_.SelectAllRuns();
  ASSERT_NE(tool_.m_pRunClipboard, nullptr);
  EXPECT_EQ(tool_.m_pRunClipboard->GetCount(), 0);
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, kMessage);

  AddTurningRun(Runs(), 3, -1, 0, FPOINT(2, 3));
  AddSquare(*letter_.Vecs, 1, 1, 5);
  letter_.Update(0, 0);
  const FRECT bounds = letter_.GetRotatedBounds();
  CLEDRuns* previous = tool_.m_pRunClipboard.get();
  tool_.SelectAllRuns();
  ASSERT_NE(tool_.m_pRunClipboard.get(), previous) << "a new clipboard";
  ASSERT_EQ(tool_.m_pRunClipboard->GetCount(), 1);
  EXPECT_EQ(Marked(), 3);
  const CLEDModule* copy = tool_.m_pRunClipboard->GetAt(0)->GetModule(0);
  EXPECT_FLOAT_EQ(copy->x, 2 - bounds.left);
  EXPECT_FLOAT_EQ(copy->y, 3 - bounds.bottom);
}

// ---- The runs file store.

class RunsFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = FreshTestFolder("runs-store");
    const char* old = std::getenv("TMPDIR");
    oldTmp_ = old ? old : "";
    hadTmp_ = old != nullptr;
    setenv("TMPDIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    std::filesystem::remove_all(folder_);
  }
  int RunsFiles() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      n += entry.path().filename().string().rfind("runs", 0) == 0 ? 1 : 0;
    return n;
  }

  std::filesystem::path folder_;
  std::string oldTmp_;
  bool hadTmp_ = false;
};

TEST_F(RunsFileStoreTest, RunsComeBackFromTheirFileAndTheFileGoesWithTheStore) {
  CLEDRuns runs;
  AddTurningRun(runs, 4, -1, 0, FPOINT(1, 2));
  runs.GetAt(0)->GetModule(2)->SetSelected(true);
  {
    CLEDRunsFileStore store;
    EXPECT_FALSE(store.Exists());
    EXPECT_EQ(store.Load(), nullptr) << "nothing written";
    ASSERT_TRUE(store.Save(runs));
    EXPECT_TRUE(store.IsWritten());
    EXPECT_TRUE(store.Exists());
    EXPECT_EQ(std::filesystem::path(store.GetPath()).parent_path(), folder_);
    EXPECT_EQ(RunsFiles(), 1);
    std::unique_ptr<CLEDRuns> back = store.Load();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetModuleCount(), 4);
    const CLEDModule* m = back->GetAt(0)->GetModule(2);
    EXPECT_FLOAT_EQ(m->x, 3);
    EXPECT_TRUE(m->IsSelected());
    EXPECT_EQ(m->GetRun(), back->GetAt(0)) << "linked to its run";

    // A second save takes a new file and lets the first one go.
    const std::string first = store.GetPath();
    ASSERT_TRUE(store.Save(runs));
    EXPECT_NE(store.GetPath(), first);
    EXPECT_EQ(RunsFiles(), 1);

    // A truncated file is refused by the runs reader.
    std::filesystem::resize_file(store.GetPath(), std::filesystem::file_size(store.GetPath()) / 2);
    EXPECT_THROW(store.Load(), CLEDRunDataError);
  }
  EXPECT_EQ(RunsFiles(), 0);
}

TEST_F(RunsFileStoreTest, AStoreThatCannotWriteStaysUnwritten) {
  setenv("TMPDIR", (folder_ / "missing").c_str(), 1);
  CLEDRuns runs;
  CLEDRunsFileStore store;
  EXPECT_FALSE(store.Save(runs));
  EXPECT_FALSE(store.IsWritten());
  EXPECT_FALSE(store.Exists());
  EXPECT_TRUE(store.GetPath().empty());
}

// ---- The step timings.

// A timer counts under its name, or its name and argument when it has
// one; the argument is copied at once, as the text it came from may not
// outlive the timer.
TEST(FunctionTimings, TimersCountUnderTheirNameOrTheirNameAndArgument) {
  CFunctionTimings& timings = CFunctionTimings::Global();
  timings.Clear();
  { CFunctionTimer plain("Test::Timer", nullptr); }
  { CFunctionTimer empty("Test::Timer", ""); }
  {
    std::string argument = "first";
    CFunctionTimer timer("Test::Timer", argument.c_str());
    argument = "changed before the timer ends";
    EXPECT_EQ(timer.GetKey(), "Test::Timer(first)");
  }
  EXPECT_EQ(timings.Get("Test::Timer").calls, 2u);
  EXPECT_EQ(timings.Get("Test::Timer(first)").calls, 1u);
  EXPECT_EQ(timings.Get("Test::Timer(changed before the timer ends)").calls, 0u);
  timings.Clear();
}

TEST(FunctionTimings, EachReportAppendsABlockSortedByTime) {
  const std::string log = "Test::Timings/Report.log";
  const std::filesystem::path path =
      std::filesystem::path(GetDataFilePath("logs")) / CFunctionTimings::ReportFileName(log.c_str());
  EXPECT_EQ(CFunctionTimings::ReportFileName(log.c_str()), "Test__Timings_Report.log");
  std::filesystem::remove(path);
  CFunctionTimings& timings = CFunctionTimings::Global();
  for (int call = 0; call < 2; ++call) {
    timings.Clear();
    // Figures far above what the marks take even on a loaded, instrumented run.
    timings.Add("short", 600);
    timings.Add("long", 4000);
    timings.Add("long", 2);
    timings.Add("mark", 0);
    timings.WriteReport(log.c_str(), "Total");
  }
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 10u);
  for (int block = 0; block < 2; ++block) {
    const auto at = static_cast<std::size_t>(block * 5);
    EXPECT_EQ(lines[at], "-----");
    EXPECT_EQ(lines[at + 1], "long: [2] 4002 ms");
    EXPECT_EQ(lines[at + 2], "short: [1] 600 ms");
    // "mark" and "Total" took (nearly) no time: they follow.
    EXPECT_NE(lines[at + 3].find(": [1] "), std::string::npos);
    EXPECT_NE(lines[at + 3 + (lines[at + 3].rfind("Total", 0) == 0 ? 1 : 0)].find("mark: [1]"),
              std::string::npos);
  }
  std::filesystem::remove(path);
}

}  // namespace
