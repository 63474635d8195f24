// A LEDized letter edited step by step with the run operations (selected
// modules split off, two runs joined, one module broken, every module
// given a new type), each step recorded with its undo step, then undone
// step by step: after every undo the letter's binary runs record is byte
// for byte the one saved before that step, back to the first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/files/BinFile.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/actions/ModifyLEDModuleAction.h"
#include "led/actions/ReplaceModulesAction.h"
#include "led/actions/ReplaceModulesAction_DiskBased.h"
#include "led/runs/LEDModulePosition.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LEDLetters.h"

namespace {

std::string RunsRecord(const CGraphic& g) {
  const std::string path = TempPath("edited-runs.bin");
  auto file = CBinFile::Open(path, CBinFile::kOpenCreate);
  EXPECT_TRUE(g.LEDParams.Runs->Write(*file));
  CBinFile::Close(file);
  return ReadBytes(path);
}

TEST(LEDRunEditsUndoTest, SplitJoinAndReplacementUndoneStepByStepRestoreTheSavedRecords) {
  MessageBoxScript::Enable();
  MessageBoxScript::Clear();
  const int onDemand = Globals.DrawLEDModulesOnDemand;
  Globals.DrawLEDModulesOnDemand = 1;
  CActionHistory history;
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  MakeLEDLetter(g, 1);  // "B": several runs
  // Placed modules stay through the regenerations of the module step.
  g.LEDParams.Flags = LEDF_SEMIAUTO;
  CLEDRuns& start = *g.LEDParams.Runs;
  ASSERT_GE(start.GetCount(), 2);
  ASSERT_GE(start.GetAt(0)->GetModuleCount(), 4);
  std::vector<std::string> saved{RunsRecord(g)};

  // 1. Split: the second half of the first run's modules into a run of
  // their own (kept in memory).
  {
    auto* step = new CReplaceModulesAction(&g, "Split Run", false);
    CLEDRun& first = *g.LEDParams.Runs->GetAt(0);
    for (int k = first.GetModuleCount() / 2; k < first.GetModuleCount(); ++k)
      first.GetModule(k)->SetSelected(true);
    const int before = g.LEDParams.Runs->GetCount();
    g.LEDParams.Runs->SplitOffSelectedModules(&g, nullptr);
    EXPECT_GT(g.LEDParams.Runs->GetCount(), before);
    g.LEDParams.Runs->ClearModuleSelection();
    step->Commit();
    saved.push_back(RunsRecord(g));
  }
  // 2. Join: the last run's modules appended to the first run's, the
  // emptied run removed (kept on disk).
  {
    auto* step = new CReplaceModulesAction_DiskBased(&g, "Join Runs", 0);
    CLEDRuns& runs = *g.LEDParams.Runs;
    CLEDRun* last = runs.GetLastRun();
    const int modules = runs.GetModuleCount();
    CLEDRun* first = runs.GetAt(0);
    last->GetModule(0)->ChangeFlags(LED_MOD_START, false);
    while (last->GetModuleCount() > 0) first->AddModule(last->RemoveModuleAt(0));
    EXPECT_EQ(last->GetModuleCount(), 0);
    runs.DeleteRun(last);
    EXPECT_EQ(runs.GetModuleCount(), modules);
    step->Commit();
    saved.push_back(RunsRecord(g));
  }
  // 3. One module broken off its place: moved and marked.
  {
    CLEDModule* module = g.LEDParams.Runs->GetAt(1)->GetModule(1);
    const LEDModulePosition where = FindModuleInRuns(&g, module);
    CLEDModule before(*module);
    module->x += 0.25f;
    module->flags |= LED_MOD_START;
    AddAction(new CModifyLEDModuleAction(&g, where.run, where.module, *module, before,
                                         "Break Module"),
              __LINE__, __FILE__);
    saved.push_back(RunsRecord(g));
  }
  // 4. Every module of a new type (kept on disk).
  {
    auto* step = new CReplaceModulesAction_DiskBased(&g, "Change Modules", 0);
    CLEDModule type = LetterModule();
    std::snprintf(type.Part_Number, sizeof type.Part_Number, "P-2");
    type.Length = 0.75f;
    g.LEDParams.Runs->ReplaceModuleType(type);
    g.LEDParams.Runs->SetModuleRuns();
    step->Commit();
    saved.push_back(RunsRecord(g));
  }
  for (std::size_t i = 1; i < saved.size(); ++i) EXPECT_NE(saved[i], saved[i - 1]) << i;

  for (int i = static_cast<int>(saved.size()) - 2; i >= 0; --i) {
    SCOPED_TRACE(i);
    history.Undo();
    EXPECT_EQ(RunsRecord(g), saved[i]);
  }
  for (std::size_t i = 1; i < saved.size(); ++i) {
    SCOPED_TRACE(i);
    history.Redo();
    EXPECT_EQ(RunsRecord(g), saved[i]);
  }
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
  Globals.DrawLEDModulesOnDemand = onDemand;
}

}  // namespace
