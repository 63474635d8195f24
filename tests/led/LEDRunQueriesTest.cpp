// Small questions over a run (module bounds, the nearest module), the undo
// of a module appended by the freehand placement, and the activity-log
// entries of the run building.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "core/undo/UndoLoops.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/freehand/AddModuleToRunAction.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

CLEDModule Module(float lumens) {
  CLEDModule m;
  m.Length = 2;
  m.Width = 0.5f;
  m.Max_Center_To_Center = 3;
  m.Output_Lumens = lumens;
  return m;
}

// A graphic whose runs hold one run with modules at the given x positions.
struct RunFixture {
  CGraphic graphic;
  CLEDRun* run = nullptr;

  explicit RunFixture(std::vector<float> xs) {
    graphic.Create(nullptr, nullptr, false);
    graphic.LEDParams.Runs = new CLEDRuns();
    run = &graphic.LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
    run->AddPoint(FPOINT(0, 0), VT_START);
    run->AddPoint(FPOINT(20, 0), VT_LINE | VT_END);
    for (float x : xs) {
      CLEDModule& m = run->AddModule(Module(10));
      m.Run = run;
      m.SetPlacement(FPOINT(x, 0), 1, 0, x, nullptr);
    }
  }
};

TEST(LEDRunQueriesTest, BoundsNearestModuleAndTotals) {
  {
    RunFixture empty({});
    EXPECT_EQ(empty.run->GetNearestModuleDistanceSq(FPOINT(1, 1)), 10000000.0);
  }
  RunFixture three({2, 6, 10});
  EXPECT_DOUBLE_EQ(three.run->GetNearestModuleDistanceSq(FPOINT(7, 1)), 2.0);

  // The graphic's LED data totals its runs' modules and their lumens.
  EXPECT_EQ(three.graphic.LEDParams.GetModuleCount(), 3);
  EXPECT_FLOAT_EQ(three.graphic.LEDParams.GetTotalLumens(), 30);
  CLEDData none;
  EXPECT_EQ(none.GetModuleCount(), 0);
  EXPECT_EQ(none.GetTotalLumens(), 0);
}

TEST(LEDRunQueriesTest, AnAppendedModuleIsUndoneAndRedoneByItsRunIndex) {
  const int onDemand = Globals.DrawLEDModulesOnDemand;
  Globals.DrawLEDModulesOnDemand = 1;
  RunFixture fixture({2, 6});
  CAddModuleToRunAction action(&fixture.graphic, fixture.run, *fixture.run->GetModule(1));
  EXPECT_EQ(action.GetRunIndex(), 0);
  EXPECT_STREQ(action.GetName(), "Append Module to Run");
  action.Undo();
  EXPECT_EQ(fixture.run->GetModuleCount(), 1);
  action.Redo();
  ASSERT_EQ(fixture.run->GetModuleCount(), 2);
  EXPECT_FLOAT_EQ(fixture.run->GetModule(1)->x, 6);
  EXPECT_EQ(fixture.run->GetModule(1)->Run, fixture.run);

  // A run the graphic does not hold: index -1, and nothing happens.
  CLEDRun stranger;
  CAddModuleToRunAction lost(&fixture.graphic, &stranger, Module(1));
  EXPECT_EQ(lost.GetRunIndex(), -1);
  lost.Undo();
  lost.Redo();
  EXPECT_EQ(fixture.run->GetModuleCount(), 2);
  Globals.DrawLEDModulesOnDemand = onDemand;
}

// An action whose redo answers the code given, to open and close brackets
// of a longer redo.
class BracketAction : public CAction {
 public:
  explicit BracketAction(int code) : CAction("Bracket", __LINE__, __FILE__), code_(code) {}
  int Redo() override { return code_; }
  int Undo() override {
    return code_ == ACTION_BRACKET_START ? ACTION_BRACKET_END : ACTION_BRACKET_START;
  }

 private:
  int code_;
};

TEST(LEDRunQueriesTest, AppendedModulesRedoneInsideABracketLeaveTheRegenerationToItsEnd) {
  const int onDemand = Globals.DrawLEDModulesOnDemand;
  Globals.DrawLEDModulesOnDemand = 0;
  RunFixture fixture({2, 6});
  fixture.graphic.SetFlag(3, PF3_LED, true);
  // The graphic's own module record, so that a regeneration has one.
  const CLEDModule type = Module(10);
  fixture.graphic.AssignLEDModule(&type);
  // Placed modules stay through a regeneration.
  fixture.graphic.LEDParams.Flags = LEDF_SEMIAUTO;
  TraceCapture trace;
  const auto regenerations = [] {
    const std::string text = TraceCapture::Connection();
    int count = 0;
    for (std::size_t at = text.find("RegenNeonTube("); at != std::string::npos;
         at = text.find("RegenNeonTube(", at + 1))
      ++count;
    return count;
  };

  // Alone, the redo regenerates the graphic.
  {
    CActionHistory history;
    (new CAddModuleToRunAction(&fixture.graphic, fixture.run, *fixture.run->GetModule(1)))
        ->Commit();
    history.Undo();
    TraceCapture::Clear();
    EXPECT_EQ(RunRedoLoop(history), 1);
    EXPECT_EQ(fixture.run->GetModuleCount(), 2);
    EXPECT_EQ(regenerations(), 1);
    EXPECT_EQ(GetContinuedRedoCount(), 0);
  }
  // Inside a bracket it does not; the counter is 0 again afterwards.
  {
    CActionHistory history;
    AddAction(new BracketAction(ACTION_BRACKET_START), __LINE__, __FILE__);
    (new CAddModuleToRunAction(&fixture.graphic, fixture.run, *fixture.run->GetModule(1)))
        ->Commit();
    AddAction(new BracketAction(ACTION_BRACKET_END), __LINE__, __FILE__);
    while (history.CanUndo()) history.Undo();
    TraceCapture::Clear();
    EXPECT_EQ(RunRedoLoop(history), 3);
    EXPECT_EQ(fixture.run->GetModuleCount(), 2);
    EXPECT_EQ(regenerations(), 0);
    EXPECT_EQ(GetContinuedRedoCount(), 0);
  }
  Globals.DrawLEDModulesOnDemand = onDemand;
}

TEST(LEDRunQueriesTest, RunBuildingWritesItsNamesToTheActivityLog) {
  CActivityLog& log = CActivityLog::Global();
  log.SetEnabled(true);
  log.Open();
  log.Flush();
  const auto texts = [&] {
    log.Flush();
    std::ifstream file(log.GetPath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    for (std::size_t at = CActivityLog::kHeaderSize; at + CActivityLog::kEntrySize <= bytes.size();
         at += CActivityLog::kEntrySize)
      out.emplace_back(bytes.c_str() + at + 10);
    return out;
  };
  const std::size_t before = texts().size();
  CGraphic graphic;
  graphic.Create(nullptr, nullptr, false);
  AddSquare(*graphic.Vecs, 0, 0, 10);
  graphic.SetFlag(3, PF3_LED, true);
  const CLEDModule module = Module(1);
  graphic.AssignLEDModule(&module);
  graphic.LEDParams.Flags = LEDF_FULLAUTO;
  graphic.CreateLED(nullptr, nullptr);
  std::vector<std::string> all = texts();
  std::vector<std::string> added;
  // The log writes its "OPEN:" line with the first entry of a session.
  for (std::size_t i = before; i < all.size(); ++i)
    if (all[i].rfind("OPEN:", 0) != 0) added.push_back(all[i]);
  ASSERT_GE(added.size(), 4u);
  EXPECT_EQ(added[0], "CGraphic::CreateLED()");
  EXPECT_EQ(added[1], "CLEDRuns::BreakIntoRuns()");
  EXPECT_EQ(added[2], "CLEDRuns::CreateModules()");
  EXPECT_EQ(added[3], "CLEDRun::CreateModuleRun2()");
  log.SetEnabled(false);
}

}  // namespace
