// The freehand LED tool at work on the fixture layout's LED letters: its
// disk-based undo step of module changes, the move to another letter with
// the selected runs carried in the run clipboard and the timing report, and
// the teardown of command 1117.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "ledtools/commands/LEDCommands.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/database/ModuleDocument.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "led/LEDHelpers.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tests/support/LEDizedLetterFixture.h"
#include "tests/support/FakeFreehandBar.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestFolder.h"

namespace {

using CDiskStep = CRudevUvedTool::CReplaceModulesActionPF_DiskBased;

// Each value differs from the others, so the teardown test can tell which bar field ended up in
// which letter parameter: 0.4 in Clearance, 1.25 in RunGap, 3 in RunCount and 4.5 in CanDepth.
struct FakeBar : CFakeFreehandBar {
  FakeBar() {
    clearance = 0.4f;
    runGap = 1.25f;
    runs = 3;
    canDepth = 4.5f;
  }
};

// Starts each test with the freehand tool running on the letter whose name begins with U, a second
// LED letter at hand and a fake bar in place of the real one. Tests may end the tool themselves;
// TearDown copes with both cases.
class FreehandChannelEditsTest : public CLEDizedLetterFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SetUpLetters());
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position)) {
      // Runs is tested before it is followed, since a graphic may have none. Two runs are the
      // minimum because the clipboard test selects modules in two different runs.
      if (!g->IsLED() || !g->LEDParams.Runs || g->LEDParams.Runs->GetCount() < 2) continue;
      if (g->Name[0] == 'U')
        letter_ = g;
      else if (!other_)
        other_ = g;
    }
    ASSERT_NE(letter_, nullptr);
    ASSERT_NE(other_, nullptr);
    // The order matters: the letter is selected and the bar installed before StartTool, and the
    // check on m_pLetter confirms that the tool took up the selected letter.
    Editor().SelectGraphic(letter_, false, false, 1, 1, 1, true, true);
    SetFreehandLEDBar(&bar_);
    tool_ = StartTool();
    ASSERT_NE(tool_, nullptr);
    ASSERT_EQ(tool_->m_pLetter, letter_);
  }
  void TearDown() override {
    // Null when the test has already ended the tool. Otherwise the tool is detached from the
    // editor before it is destroyed, so the editor is not left pointing at a deleted object.
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    // The bar was registered by address and is a member of this fixture, so the registration has
    // to go before the fixture does, and after the tool that may use it.
    SetFreehandLEDBar(nullptr);
    TearDownLetters();
  }
  // Looks up the pointer on every call, so it stays right if an undo puts another CLEDRuns object
  // into the letter. It always means letter_, even after the tool has moved on to other_.
  CLEDRuns& Runs() { return *letter_->LEDParams.Runs; }
  CLEDModule* ModuleAt(int index) { return tool_->ModuleOfLetterAt(index); }
  CActionHistory& History() { return *CActionHistory::GetCurrent(); }

  CGraphic* letter_ = nullptr;
  CGraphic* other_ = nullptr;
  // Borrowed, and not reset when the tool is destroyed. A test that ends the tool must not use it
  // afterwards.
  CRudevUvedTool* tool_ = nullptr;
  FakeBar bar_;
};

// ---- The disk-based undo step.

TEST_F(FreehandChannelEditsTest, UndoOfARemovalMakesTheRemovedModuleCurrentAgain) {
  const int modules = Runs().GetModuleCount();
  // The coordinates are copied because the module itself is destroyed below; after the undo only
  // its position can be compared.
  const FPOINT place(ModuleAt(2)->x, ModuleAt(2)->y);
  tool_->m_pCurModule = ModuleAt(2);
  // The step must be built before the edit, as it records the prior runs and the index of the
  // current module, here 2. It is not deleted here: once committed it is the history's current
  // action.
  auto* step = new CDiskStep(tool_, letter_, "Remove Modules", 7);
  EXPECT_EQ(step->GetPriorIndex(), 2);
  EXPECT_EQ(step->GetFlag(), 7);
  {
    // The returned pointer owns the module, so the module is freed at the closing brace and
    // m_pCurModule dangles until it is cleared. That has to happen before Commit, which works out
    // the new index from it.
    std::unique_ptr<CLEDModule> removed = Runs().RemoveModule(tool_->m_pCurModule);
  }
  tool_->m_pCurModule = nullptr;
  step->Commit();
  EXPECT_EQ(step->GetNewIndex(), -1);
  ASSERT_EQ(History().GetCurrentAction(), step);

  History().Undo();
  EXPECT_EQ(Runs().GetModuleCount(), modules);
  ASSERT_NE(tool_->m_pCurModule, nullptr);
  // The removed object is gone, so the current module can only be found again by its index in the
  // restored runs.
  EXPECT_EQ(tool_->m_pCurModule, ModuleAt(2));
  EXPECT_EQ(tool_->m_pCurModule->x, place.x);
  EXPECT_EQ(tool_->m_pCurModule->y, place.y);
  EXPECT_EQ(tool_->m_pCurRun, tool_->m_pCurModule->GetRun());
  EXPECT_TRUE(Runs().ContainsRun(tool_->m_pCurRun));

  // Redo applies the recorded new index of -1, which stands for no current module.
  History().Redo();
  EXPECT_EQ(Runs().GetModuleCount(), modules - 1);
  EXPECT_EQ(tool_->m_pCurModule, nullptr);
}

TEST_F(FreehandChannelEditsTest, ACurrentModuleOutsideTheLetterLeavesNoneAfterUndo) {
  // Belongs to no run, so looking it up in the letter gives -1 rather than an index.
  CLEDModule outside;
  tool_->m_pCurModule = &outside;
  auto* step = new CDiskStep(tool_, letter_, "Shift", 0);
  EXPECT_EQ(step->GetPriorIndex(), -1);
  Runs().GetAt(0)->GetModule(0)->x += 1.0f;
  tool_->m_pCurModule = nullptr;
  step->Commit();
  History().Undo();
  EXPECT_EQ(tool_->m_pCurModule, nullptr);
}

TEST_F(FreehandChannelEditsTest, MissingAndDamagedStoresChangeNothing) {
  // Redo of a step never committed: its message, the runs as they are.
  {
    // Lives on the stack and is never committed, so the history never holds it and Redo is called
    // on it directly.
    CDiskStep step(tool_, letter_, "Uncommitted", 0);
    const int modules = Runs().GetModuleCount();
    EXPECT_EQ(step.Redo(), ACTION_DONE);
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Internal error: no new modules list when redoing");
    EXPECT_EQ(Runs().GetModuleCount(), modules);
  }
  // A truncated store file: the letter keeps its runs.
  auto* step = new CDiskStep(tool_, letter_, "Clear", 0);
  const std::string prior = step->GetPriorStore().GetPath();
  // Empties the runs but keeps the run objects, so a failed undo can be told by a module count
  // that is still 0.
  for (int i = 0; i < Runs().GetCount(); ++i) Runs().GetAt(i)->DeleteModules();
  step->Commit();
  // The file still exists but ends early, which is a different case from the missing file tested
  // below. Comparing the runs pointer after the undo shows that the letter's object was not
  // swapped for a half-read one.
  std::filesystem::resize_file(prior, std::filesystem::file_size(prior) / 3);
  const CLEDRuns* before = letter_->LEDParams.Runs;
  History().Undo();
  EXPECT_EQ(letter_->LEDParams.Runs, before);
  EXPECT_EQ(Runs().GetModuleCount(), 0);
  // A store file that went: the message of undo.
  History().Redo();
  // The redo above moved the history forward again, so the same step can be undone a second time,
  // now without its file. The message list is cleared so that the count of 1 covers this undo
  // alone.
  std::filesystem::remove(prior);
  MessageBoxScript::Clear();
  History().Undo();
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Internal error: no prior modules list when undoing");
}

TEST_F(FreehandChannelEditsTest, DestroyingTheHistoryRemovesEveryRunsFile) {
  const std::filesystem::path folder = FreshTestFolder("disk-undo");
  const char* old = std::getenv("TMPDIR");
  // Copied, because the text returned by getenv may be invalidated by the setenv that follows.
  const std::string oldTmp = old ? old : "";
  setenv("TMPDIR", folder.c_str(), 1);
  auto runsFiles = [&] {
    int n = 0;
    // rfind with position 0 tests for a prefix, so only names starting with "runs" are counted.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      n += entry.path().filename().string().rfind("runs", 0) == 0 ? 1 : 0;
    return n;
  };
  for (int i = 0; i < 2; ++i) {
    auto* step = new CDiskStep(tool_, letter_, "Shift", 0);
    Runs().GetAt(0)->GetModule(0)->x += 1.0f;
    step->Commit();
  }
  // Two steps with two files each, one for the runs before the edit and one for those after it.
  // Clearing the history destroys the steps, and their files go with them.
  EXPECT_EQ(runsFiles(), 4);
  History().Clear();
  EXPECT_EQ(runsFiles(), 0);
  // An unset variable and an empty one are different states, so the original pointer decides which
  // is put back.
  if (old)
    setenv("TMPDIR", oldTmp.c_str(), 1);
  else
    unsetenv("TMPDIR");
  std::filesystem::remove_all(folder);
}

// ---- The new channel.

TEST_F(FreehandChannelEditsTest, ANewChannelCarriesTheSelectedRunsInTheClipboard) {
  // Three selected modules in two runs.
  CLEDRun* a = nullptr;
  CLEDRun* b = nullptr;
  // Takes the first run with at least two modules as a, then the next non-empty run after it as b.
  // Since b is only looked for once a is found, checking b alone is enough.
  for (int i = 0; i < Runs().GetCount(); ++i) {
    CLEDRun* run = Runs().GetAt(i);
    if (!a && run->GetModuleCount() >= 2)
      a = run;
    else if (a && !b && run->GetModuleCount() >= 1)
      b = run;
  }
  ASSERT_NE(b, nullptr);
  a->GetModule(0)->SetSelected(true);
  a->GetModule(1)->SetSelected(true);
  b->GetModule(0)->SetSelected(true);
  // The flags were set on the modules directly, so the tool has to gather them into its own
  // selection before the change of letter can act on it.
  ASSERT_TRUE(tool_->RebuildSelection());
  const FRECT bounds = letter_->GetRotatedBounds();
  const FPOINT first(a->GetModule(0)->x, a->GetModule(0)->y);
  // Only two modules of a and one of b are selected, yet the clipboard is expected to hold both
  // runs whole, so the full counts are kept.
  const int count0 = a->GetModuleCount();
  const int count1 = b->GetModuleCount();

  const CLEDModule* its = other_->LEDParams.Runs->GetAt(0)->GetFirstModule();
  ASSERT_NE(its, nullptr);
  const FPOINT standing = CBaseGraphic::GetLayoutPoint(other_, FPOINT(its->x, its->y));
  tool_->SetNewChannel(other_, false, false, 0, true, false, false);
  EXPECT_EQ(tool_->m_pLetter, other_);
  // Fetched again, since the change of letter may have replaced the module objects. The comparison
  // is made in layout coordinates, which still hold if the letter's own coordinates are rebased.
  its = other_->LEDParams.Runs->GetAt(0)->GetFirstModule();
  const FPOINT now = CBaseGraphic::GetLayoutPoint(other_, FPOINT(its->x, its->y));
  EXPECT_NEAR(now.x, standing.x, 1e-3) << "the new letter's modules stay where they stand";
  EXPECT_NEAR(now.y, standing.y, 1e-3);
  ASSERT_NE(tool_->m_pRunClipboard, nullptr);
  ASSERT_EQ(tool_->m_pRunClipboard->GetCount(), 2);
  EXPECT_EQ(tool_->m_pRunClipboard->GetAt(0)->GetModuleCount(), count0);
  EXPECT_EQ(tool_->m_pRunClipboard->GetAt(1)->GetModuleCount(), count1);
  const CLEDModule* copy = tool_->m_pRunClipboard->GetAt(0)->GetModule(0);
  // Clipboard positions are relative to the lower left corner of the old letter's rotated bounds:
  // a module at x 12 in bounds starting at 10 is stored at 2.
  EXPECT_FLOAT_EQ(copy->x, first.x - bounds.left);
  EXPECT_FLOAT_EQ(copy->y, first.y - bounds.bottom);
  for (const CLEDModule* m : Runs().GetModuleList()) EXPECT_FALSE(m->IsSelected());
  EXPECT_TRUE(tool_->m_Selection.empty());
  EXPECT_EQ(tool_->m_pCurModule, nullptr);
  EXPECT_EQ(bar_.depthLower, 10000000.0f);
  EXPECT_EQ(bar_.depthUpper, 10000000.0f);
  EXPECT_EQ(tool_->m_DensityDisplay.m_pLetter, other_);

  // Back with nothing selected: the clipboard stays.
  const CLEDRuns* clipboard = tool_->m_pRunClipboard.get();
  tool_->SetNewChannel(letter_, false, false, 0, true, false, false);
  EXPECT_EQ(tool_->m_pRunClipboard.get(), clipboard);
}

TEST_F(FreehandChannelEditsTest, AQuietChangeNeitherAutosavesRepaintsNorTakesASnapshot) {
  CurrentSettingsStore->SetString("Globals.SnapshotOnNewChannel", "1");
  const std::filesystem::path snapshots = GetDataFilePath("Snapshots");
  auto snapshotCount = [&] {
    int n = 0;
    // With an error code a missing snapshot folder yields an empty walk and a count of 0 instead
    // of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(snapshots, ec)) {
      (void)entry;
      ++n;
    }
    return n;
  };
  const int snapshotsBefore = snapshotCount();
  Runs().GetAt(0)->GetModule(0)->x += 0.5f;  // an autosave would have work
  const int saves = tool_->m_AutoSaveCount;
  const int repaints = tool_->m_RepaintCount;
  // The sixth argument makes the change quiet; it is the only flag that differs from the call back
  // to letter_ below.
  tool_->SetNewChannel(other_, false, false, 0, true, true, false);
  EXPECT_EQ(tool_->m_AutoSaveCount, saves);
  EXPECT_EQ(tool_->m_RepaintCount, repaints);
  EXPECT_EQ(snapshotCount(), snapshotsBefore);
  // Not quiet: the autosave and the repaint.
  Runs().GetAt(0)->GetModule(0)->x += 0.5f;
  tool_->SetNewChannel(letter_, false, false, 0, true, false, false);
  EXPECT_EQ(tool_->m_RepaintCount, repaints + 1);
  CurrentSettingsStore->SetString("Globals.SnapshotOnNewChannel", nullptr);
}

TEST_F(FreehandChannelEditsTest, EveryChangeOfLetterAppendsATimingReport) {
  const std::filesystem::path log =
      std::filesystem::path(GetDataFilePath("logs")) / "CRudevUvedTool__SetNewChannel.log";
  // The log is appended to, so an old file would add blocks to the two expected here.
  std::filesystem::remove(log);
  tool_->SetNewChannel(other_, false, false, 0, true, true, false);
  tool_->SetNewChannel(letter_, false, false, 0, true, true, false);
  std::ifstream in(log);
  std::vector<std::vector<std::string>> blocks;
  for (std::string line; std::getline(in, line);) {
    if (line == "-----")
      blocks.emplace_back();
    else if (!blocks.empty())
      blocks.back().push_back(line);
  }
  ASSERT_EQ(blocks.size(), 2u);
  for (const auto& block : blocks) {
    bool total = false;
    // Larger than any time to be expected, so the first line of a block always passes the
    // comparison.
    int previous = 1 << 30;
    for (const std::string& line : block) {
      total |= line.rfind("Total: [1] ", 0) == 0;
      // The time follows the last "] ": a line "Total: [1] 12" gives 12. Equal times are allowed,
      // as short steps can take the same number of milliseconds.
      const std::size_t at = line.rfind("] ");
      ASSERT_NE(at, std::string::npos) << line;
      const int ms = std::atoi(line.c_str() + at + 2);
      EXPECT_LE(ms, previous) << "largest first: " << line;
      previous = ms;
    }
    EXPECT_TRUE(total);
    EXPECT_GE(block.size(), 10u) << "one line per step mark";
  }
}

TEST_F(FreehandChannelEditsTest, RemoveCenterlineOnTheSourceItselfDoesNothing) {
  tool_->m_pSourceGraphic = letter_;
  const int modules = Runs().GetModuleCount();
  // An unchanged position shows that no undo step was recorded either.
  const int steps = History().GetPosition();
  tool_->RemoveCenterline();
  EXPECT_EQ(tool_->m_pLetter, letter_);
  EXPECT_EQ(Runs().GetModuleCount(), modules);
  EXPECT_EQ(History().GetPosition(), steps);
}

TEST_F(FreehandChannelEditsTest, RemoveCenterlinePutsTheModulesBackOnTheSource) {
  // The U stands for the centre-line letter made from the other letter.
  const int modules = Runs().GetModuleCount();
  const CLEDModule* first = Runs().GetAt(0)->GetFirstModule();
  ASSERT_NE(first, nullptr);
  // Kept as a value in layout coordinates, because the letter and its modules are deleted from the
  // layout and the source has its own coordinates.
  const FPOINT anchor = CBaseGraphic::GetLayoutPoint(letter_, FPOINT(first->x, first->y));
  // Differs from the 4.5 of the bar, so finding 6.5 on the source shows that it came from this
  // letter.
  letter_->LEDParams.CanDepth = 6.5f;
  tool_->m_pSourceGraphic = other_;
  const int steps = History().GetPosition();

  tool_->RemoveCenterline();
  EXPECT_EQ(tool_->m_pLetter, other_);
  EXPECT_EQ(tool_->m_DensityDisplay.m_pLetter, other_);
  CLEDRuns& runs = *other_->LEDParams.Runs;
  EXPECT_EQ(runs.GetModuleCount(), modules);
  EXPECT_FLOAT_EQ(other_->LEDParams.CanDepth, 6.5f);
  const CLEDModule* moved = runs.GetAt(0)->GetFirstModule();
  ASSERT_NE(moved, nullptr);
  const FPOINT at = CBaseGraphic::GetLayoutPoint(other_, FPOINT(moved->x, moved->y));
  EXPECT_NEAR(at.x, anchor.x, 1e-3);
  EXPECT_NEAR(at.y, anchor.y, 1e-3);
  // Comparing with the whole mask requires both bits, 0x1000000 and 0x800000; a plain non-zero
  // test would pass with one.
  EXPECT_EQ(other_->Flags3 & 0x1800000u, 0x1800000u);
  bool present = false;
  // The walk compares addresses only and does not follow letter_, which is no longer part of the
  // layout.
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) present |= g == letter_;
  EXPECT_FALSE(present) << "the centre-line letter is deleted";
  EXPECT_EQ(History().GetPosition(), steps + 2) << "the copy step and the deletion";
}

// ---- The teardown.

TEST_F(FreehandChannelEditsTest, EndingTheToolLeavesTheLayoutClean) {
  CLEDPowerSupply record;
  record.Watts = 60;
  std::strcpy(record.Part_Number, "PS-60");
  CGraphic* supply = CreatePowerSupplyGraphic(Editor(), record, nullptr);
  ASSERT_NE(supply, nullptr);
  EXPECT_NE(Editor().GetCurrentObject(), nullptr);
  EXPECT_TRUE(CGraphic::IsValidGraphic(Editor().GetCurPart()) || !Editor().GetCurPart())
      << "a supply placed while the tool runs leaves no stale current graphic";
  SelectPowerSupplyGraphic(Editor(), supply);
  ASSERT_TRUE(supply->LEDParams.PowerSupply.IsSelected());
  // Set on a letter the tool is not working on, so the loop below proves that the teardown clears
  // the flag across the layout and not just on its own letter.
  other_->SetFlag(7, PF7_FREEHAND_CHANNEL, true);
  // A run split by a start mark: renumbering makes two of it.
  const int runs = Runs().GetCount();
  CLEDRun* split = nullptr;
  for (int i = 0; i < Runs().GetCount() && !split; ++i)
    if (Runs().GetAt(i)->GetModuleCount() >= 2) split = Runs().GetAt(i);
  ASSERT_NE(split, nullptr);
  // A start mark on the second module cuts the run after its first: five modules become runs of
  // one and four, hence one run more after the teardown.
  split->GetModule(1)->ChangeFlags(LED_MOD_START, true);

  // Sent while the tool is running, the command ends it. From here on tool_ must not be used.
  Command(kCmdLayoutTool);
  EXPECT_EQ(GetCurrentFreehandTool(), nullptr);
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position))
    EXPECT_EQ(g->Flags7 & PF7_FREEHAND_CHANNEL, 0u) << g->Name;
  EXPECT_FALSE(supply->LEDParams.PowerSupply.IsSelected());
  EXPECT_EQ(Runs().GetCount(), runs + 1);
  // The teardown writes the bar's values into the letter, so these are the numbers set in FakeBar;
  // the whole number 3 arrives as the float 3.0.
  EXPECT_FLOAT_EQ(letter_->LEDParams.Clearance, 0.4f);
  EXPECT_FLOAT_EQ(letter_->LEDParams.RunGap, 1.25f);
  EXPECT_FLOAT_EQ(letter_->LEDParams.RunCount, 3.0f);
  EXPECT_FLOAT_EQ(letter_->LEDParams.CanDepth, 4.5f);
  EXPECT_EQ(bar_.timerStops, 1);
  EXPECT_EQ(Editor().GetLastGraphic(), letter_);
}

}  // namespace


// ---- The editor's question for commands that need the tool ended.

TEST_F(FreehandChannelEditsTest, CommandsAskForTheToolToBeEndedWhileItRuns) {
  EXPECT_EQ(Editor().GetCurrentToolId(), 93);
  MessageBoxScript::Clear();
  EXPECT_TRUE(Editor().WarnIfRudevUvedToolActive());
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text,
            "Please exit the RudevUved tool before using this command.");
  // The test ends the tool itself, in the same order as TearDown, which then finds no tool to
  // destroy.
  CEditTool* tool = Editor().GetTool();
  Editor().SetTool(nullptr);
  DestroyEditTool(tool, &Editor());
  MessageBoxScript::Clear();
  EXPECT_EQ(Editor().GetCurrentToolId(), 0);
  // With no tool the id is 0, and the call must return false without showing a message.
  EXPECT_FALSE(Editor().WarnIfRudevUvedToolActive());
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(FreehandChannelEditsTest, TheEditorsLEDGraphicsAndTheSelectedOutlines) {
  std::vector<CGraphic*> leds;
  int expected = 0;
  void* position = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(position)) expected += g->IsLED() ? 1 : 0;
  // The returned count is checked against a separate walk over all graphics, and the list is then
  // searched for the letter known to be an LED graphic.
  EXPECT_EQ(CollectLEDGraphicsStrict(Editor(), leds), expected);
  EXPECT_NE(std::find(leds.begin(), leds.end(), letter_), leds.end());
}
