// The undo steps of LED changes that address a graphic's runs: one
// module's record or position by its run and module index, the LED flag
// word, the runs' power supplies, the whole runs in memory and the whole
// runs in two temporary files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/actions/ChangeLEDFlagsAction.h"
#include "led/actions/ChangeRunsPSAction.h"
#include "led/actions/ModifyLEDModuleAction.h"
#include "led/actions/MoveLEDModuleAction.h"
#include "led/actions/ReplaceModulesAction.h"
#include "led/actions/ReplaceModulesAction_DiskBased.h"
#include "led/freehand/AddModuleToRunAction.h"
#include "led/runs/LEDModulePosition.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/GlobalSettings.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// Only x differs between cells; y is left to the caller. The 0.72 W is the value the undo tests
// expect back after they have changed a module.
CLEDModule Cell(float x) {
  CLEDModule m;
  m.Length = 0.5f;
  m.Width = 0.25f;
  m.Max_Center_To_Center = 1.0f;
  m.Watts = 0.72f;
  std::snprintf(m.Brand, sizeof m.Brand, "Acme");
  std::snprintf(m.Part_Number, sizeof m.Part_Number, "P-1");
  std::snprintf(m.Module_Name, sizeof m.Module_Name, "Cell");
  m.x = x;
  return m;
}

// A semi-automatic LED graphic (a regeneration keeps its placed modules)
// with two runs of three modules each, along y = 0 and y = 2.
class LEDRunActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    // Globals is shared by the tests in this process, so the old value is kept and put back in
    // TearDown. The test about appending by redo needs modules to be drawn on demand.
    onDemand_ = Globals.DrawLEDModulesOnDemand;
    Globals.DrawLEDModulesOnDemand = 1;
    graphic_.Create(nullptr, nullptr, false);
    graphic_.SetFlag(3, PF3_LED, true);
    const CLEDModule type = Cell(0);
    graphic_.AssignLEDModule(&type);
    // Assigned as a whole, not added with OR, so the word holds this one flag and the flag test
    // can compare it exactly.
    graphic_.LEDParams.Flags = LEDF_SEMIAUTO;
    graphic_.LEDParams.Runs = new CLEDRuns();
    for (int r = 0; r < 2; ++r) {
      // The list takes ownership of the run and returns a reference to it, so the run can still be
      // filled after it was handed over.
      CLEDRun& run = graphic_.LEDParams.Runs->AddRun(std::make_unique<CLEDRun>());
      // The run's link back to its graphic is set by hand here. The test with files on disk checks
      // that this link is set again after the runs are restored.
      run.Graphic = &graphic_;
      run.AddPoint(FPOINT(0, 2.0f * r), VT_START);
      run.AddPoint(FPOINT(4, 2.0f * r), VT_LINE | VT_END);
      for (int k = 0; k < 3; ++k) {
        // Each run goes from x = 0 to 4 and its modules stand at x = 1, 2 and 3, so module k of a
        // run is at 1 + k.
        CLEDModule& m = run.AddModule(Cell(1.0f + k));
        m.y = 2.0f * r;
      }
    }
  }
  void TearDown() override {
    Globals.DrawLEDModulesOnDemand = onDemand_;
    MessageBoxScript::Clear();
  }
  // Looks the runs up again at each call, because undo and redo may install another object. The
  // graphic must have runs; a test that could leave it without them checks the pointer first.
  CLEDRuns& Runs() { return *graphic_.LEDParams.Runs; }
  // Run and module indices start at 0 and must exist, since both results are dereferenced. A
  // reference from here is good only until the runs are replaced.
  CLEDModule& ModuleAt(int r, int k) { return *Runs().GetAt(r)->GetModule(k); }

  // Committed steps are not given a history by the tests, yet they are undone through this one, so
  // it must exist before the first Commit or AddAction.
  CActionHistory history_;
  CGraphic graphic_;
  int onDemand_ = 0;
};

TEST_F(LEDRunActionsTest, AModuleChangeIsUndoneByIndexAfterTheRunsWereReplacedByACopy) {
  CLEDModule& target = ModuleAt(1, 2);
  const LEDModulePosition where = FindModuleInRuns(&graphic_, &target);
  ASSERT_EQ(where, (LEDModulePosition{1, 2}));
  // The old record has to be copied before the edits below, as target refers to the live module.
  // The action takes the new record first and the old one second.
  CLEDModule before(target);
  target.x = 3.5f;
  target.Watts = 1.5f;
  CLEDModule after(target);
  AddAction(new CModifyLEDModuleAction(&graphic_, where.run, where.module, after, before,
                                       "Break Module"),
            __LINE__, __FILE__);
  // Another step put an equal copy of the runs in place.
  graphic_.SetLEDRuns(std::make_unique<CLEDRuns>(Runs()).get());
  // target belongs to the runs that were replaced and must not be used any more. The undo can find
  // its module only through run 1, module 2.
  history_.Undo();
  EXPECT_FLOAT_EQ(ModuleAt(1, 2).x, 3.0f);
  EXPECT_FLOAT_EQ(ModuleAt(1, 2).Watts, 0.72f);
  // The stored record was copied from a module of the earlier runs, so the undo must also point
  // the module at its present run.
  EXPECT_EQ(ModuleAt(1, 2).GetRun(), Runs().GetAt(1));
  EXPECT_FLOAT_EQ(ModuleAt(0, 0).x, 1.0f);
  history_.Redo();
  EXPECT_FLOAT_EQ(ModuleAt(1, 2).x, 3.5f);
  EXPECT_FLOAT_EQ(ModuleAt(1, 2).Watts, 1.5f);
}

TEST_F(LEDRunActionsTest, AModuleNotFoundIsRecordedAsRunMinusOneAndChangesNothing) {
  CLEDModule stranger = Cell(9);
  // The module is in no run of the graphic, so the search has no position to give and returns run
  // -1.
  const LEDModulePosition where = FindModuleInRuns(&graphic_, &stranger);
  EXPECT_EQ(where.run, -1);
  CModifyLEDModuleAction modify(&graphic_, where.run, where.module, Cell(7), Cell(8), "Move LED Module");
  CMoveLEDModuleAction move(&graphic_, where.run, where.module, Cell(7), 8, 8, "Move LED Module");
  // The casts give both pointers one type, which the list in a range-for needs. Both actions must
  // report success for run -1, so that such a step does not block the history.
  for (CAction* action : {static_cast<CAction*>(&modify), static_cast<CAction*>(&move)}) {
    EXPECT_EQ(action->Undo(), ACTION_DONE);
    EXPECT_EQ(action->Redo(), ACTION_DONE);
  }
  // The first module of the first run above all stays as it was.
  EXPECT_FLOAT_EQ(ModuleAt(0, 0).x, 1.0f);
  EXPECT_FLOAT_EQ(ModuleAt(0, 0).y, 0.0f);
  EXPECT_EQ(Runs().GetModuleCount(), 6);
}

TEST_F(LEDRunActionsTest, AMovedModuleGoesBackAndForth) {
  CLEDModule& m = ModuleAt(0, 1);
  m.x = 2.25f;
  m.y = 0.5f;
  // The module has already moved when the action is made: the action takes the new place from the
  // module and the old centre, (2, 0), from the arguments. It is run directly, without the
  // history.
  CMoveLEDModuleAction move(&graphic_, 0, 1, m, 2, 0, "Move LED Module");
  EXPECT_STREQ(move.GetName(), "Move LED Module");
  move.Undo();
  EXPECT_EQ(ModuleAt(0, 1).GetCenter(), FPOINT(2, 0));
  move.Redo();
  EXPECT_EQ(ModuleAt(0, 1).GetCenter(), FPOINT(2.25f, 0.5f));
}

TEST_F(LEDRunActionsTest, UndoAndRedoOfModuleStepsKeepTheLettersOutlineColour) {
  graphic_.Stroke.Color = CColor6("Black", nullptr, RGB(0, 0, 0));
  CLEDModule& m = ModuleAt(0, 1);
  m.x = 2.25f;
  CMoveLEDModuleAction move(&graphic_, 0, 1, m, 2, 0, "Move LED Module");
  CModifyLEDModuleAction modify(&graphic_, 0, 2, Cell(3.5f), Cell(3), "Break Module");
  CChangeLEDFlagsAction flags(&graphic_, "LED Module at End of Run");
  flags.Commit();
  // Each kind of step is undone and redone, and the colour is checked after both. The action's
  // name in the message tells which one turned the black outline into another colour.
  for (CAction* action : {static_cast<CAction*>(&move), static_cast<CAction*>(&modify),
                          static_cast<CAction*>(&flags)}) {
    action->Undo();
    EXPECT_TRUE(graphic_.Stroke.Color.IsRGB()) << action->GetName();
    EXPECT_STREQ(graphic_.Stroke.Color.name, "Black") << action->GetName();
    action->Redo();
    EXPECT_TRUE(graphic_.Stroke.Color.IsRGB()) << action->GetName();
  }
}

TEST_F(LEDRunActionsTest, TheFlagWordIsRestored) {
  // Created before the flag is changed, because the action notes the old word when it is made.
  // Commit notes the new word and hands the action to the history, which then runs it.
  auto* action = new CChangeLEDFlagsAction(&graphic_, "LED Module at End of Run");
  graphic_.LEDParams.Flags |= LEDF_MOD_END_OF_RUN;
  action->Commit();
  EXPECT_STREQ(action->GetName(), "LED Module at End of Run");
  history_.Undo();
  EXPECT_EQ(graphic_.LEDParams.Flags, LEDF_SEMIAUTO);
  history_.Redo();
  EXPECT_EQ(graphic_.LEDParams.Flags, LEDF_SEMIAUTO | LEDF_MOD_END_OF_RUN);
}

// Two rounds are needed. If the action installed its own stored runs instead of copies, the first
// round could pass and later edits to the graphic would still alter what the next undo restores.
TEST_F(LEDRunActionsTest, APowerSupplyChangeUndoneAndRedoneTwiceInstallsFreshCopies) {
  auto* action = new CChangeRunsPSAction(&graphic_);
  EXPECT_STREQ(action->GetName(), "Change LED Power Supply");
  Runs().GetAt(0)->PowerSupply.Watts = 60;
  Runs().GetAt(0)->PowerSupply.Link = {7, 1};
  action->Commit();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    history_.Undo();
    EXPECT_FALSE(Runs().GetAt(0)->HasPowerSupply());
    EXPECT_NE(&Runs(), action->GetBeforeRuns());
    EXPECT_NE(&Runs(), action->GetAfterRuns());
    // The action has to follow the newly installed runs, and the modules must point to the runs of
    // that copy, not to those it was copied from.
    EXPECT_EQ(action->GetRuns(), &Runs());
    EXPECT_EQ(ModuleAt(0, 0).GetRun(), Runs().GetAt(0));
    history_.Redo();
    EXPECT_EQ(Runs().GetAt(0)->PowerSupply.Watts, 60);
    EXPECT_NE(&Runs(), action->GetAfterRuns());
    EXPECT_EQ(Runs().GetModuleCount(), 6);
  }
}

TEST_F(LEDRunActionsTest, AppendingByRedoWithModulesDrawnOnDemandDoesNotRegenerate) {
  TraceCapture trace;
  // The action is given the last module already in the run, as if it had just been appended. Undo
  // takes it out, leaving two, and redo brings the count back to 3.
  CAddModuleToRunAction append(&graphic_, Runs().GetAt(0), ModuleAt(0, 2));
  append.Undo();
  // Cleared after the undo, so that the trace searched below comes from the redo alone.
  TraceCapture::Clear();
  append.Redo();
  EXPECT_EQ(Runs().GetAt(0)->GetModuleCount(), 3);
  EXPECT_EQ(TraceCapture::Connection().find("RegenNeonTube("), std::string::npos);
}

TEST_F(LEDRunActionsTest, WholeRunsInMemoryComeBackEachUndoAndAnEmptyRedoGivesNoRuns) {
  auto* action = new CReplaceModulesAction(&graphic_, "Remove All", false);
  // This empties the runs object but does not remove it from the graphic. Commit then stores the
  // empty state as a null pointer.
  Runs().DeleteAll();
  action->Commit();
  EXPECT_EQ(action->GetLaterRuns(), nullptr);
  for (int round = 0; round < 2; ++round) {
    history_.Undo();
    EXPECT_EQ(Runs().GetCount(), 2);
    EXPECT_EQ(Runs().GetModuleCount(), 6);
    EXPECT_NE(&Runs(), action->GetPriorRuns());
    history_.Redo();
    // Although the action holds null for the empty state, the redo must leave an empty runs
    // object. Runs() would dereference null otherwise, so this is checked first.
    ASSERT_NE(graphic_.LEDParams.Runs, nullptr);
    EXPECT_EQ(Runs().GetCount(), 0);
  }
  // A step whose graphic is gone does nothing and still succeeds.
  CReplaceModulesAction orphan(nullptr, "Orphan", true);
  EXPECT_EQ(orphan.Undo(), ACTION_DONE);
  EXPECT_EQ(orphan.Redo(), ACTION_DONE);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(LEDRunActionsTest, DiskKeptRunsRestoreAndAMissingOrDamagedFileChangesNothing) {
  std::string before, after;
  {
    CActionHistory& history = history_;
    auto* action = new CReplaceModulesAction_DiskBased(&graphic_, "Change Modules", 0);
    EXPECT_STREQ(action->GetName(), "Change Modules");
    // The action wrote the earlier runs when it was made, with 0.72 W, so these edits reach only
    // the file of the later runs.
    for (CLEDModule* m : Runs().GetModuleList()) m->Watts = 2;
    action->Commit();
    // The paths are copied out while the action exists; the final checks need them after the
    // history has deleted it.
    before = action->GetBeforeFile().GetPath();
    after = action->GetAfterFile().GetPath();
    ASSERT_TRUE(std::filesystem::exists(before));
    ASSERT_TRUE(std::filesystem::exists(after));
    EXPECT_NE(before, after);
    EXPECT_NE(std::filesystem::path(before).filename().string().find("runs"), std::string::npos);
    // Owner-only files.
    const auto perms = std::filesystem::status(before).permissions();
    // The mask picks the group and other bits out of the permissions, and none of them may be set.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    history.Undo();
    EXPECT_FLOAT_EQ(ModuleAt(1, 1).Watts, 0.72f);
    // Module-to-run and run-to-graphic links are pointers, so they have to be set again after the
    // runs are read from a file.
    EXPECT_EQ(ModuleAt(1, 1).GetRun(), Runs().GetAt(1));
    EXPECT_EQ(Runs().GetAt(1)->Graphic, &graphic_);
    history.Redo();
    EXPECT_FLOAT_EQ(ModuleAt(1, 1).Watts, 2.0f);

    // The file of the prior runs deleted by hand: undo says so and keeps
    // the runs.
    const CLEDRuns* kept = graphic_.LEDParams.Runs;
    std::filesystem::remove(before);
    // Earlier messages are cleared so that the count of one belongs to the next step alone.
    MessageBoxScript::Clear();
    history.Undo();
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Internal error: no prior modules list when undoing");
    // The same address shows that the failed undo did not swap the runs at all, not even for an
    // equal copy. The step still counts as undone, because the redo below reaches the same action.
    EXPECT_EQ(graphic_.LEDParams.Runs, kept);
    // The file of the new runs emptied: redo says so and keeps the runs.
    std::filesystem::resize_file(after, 0);
    // An emptied file still exists but holds no runs, so the redo has to notice a failed read and
    // not only an absent file.
    MessageBoxScript::Clear();
    history.Redo();
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Internal error: no new modules list when redoing");
    EXPECT_EQ(graphic_.LEDParams.Runs, kept);
    EXPECT_FLOAT_EQ(ModuleAt(1, 1).Watts, 2.0f);
    // Clearing deletes the action, and the action removes its files. One of them is gone already,
    // which it has to tolerate.
    history.Clear();
  }
  // The history that dropped the step took both files with it.
  EXPECT_FALSE(std::filesystem::exists(before));
  EXPECT_FALSE(std::filesystem::exists(after));
}

}  // namespace
