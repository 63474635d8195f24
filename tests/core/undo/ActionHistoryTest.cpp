// The undo history: steps, groups, undo and redo, stop-at, purge, clear,
// menu texts and saved marks.
#include "core/undo/ActionHistory.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/undo/Action.h"
#include "core/undo/ActionGroup.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "core/undo/UndoHooks.h"
#include "tests/core/undo/UndoTestActions.h"

namespace {

// Each test gets its own history, which the free functions such as AddAction find without being
// handed it. The count of live actions before and after the test shows any that leaked or were
// deleted twice.
class ActionHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { liveBefore = CAction::LiveCount(); }
  void TearDown() override {
    // An open group is global state that would carry over into the next test, so it is closed
    // while the history still exists.
    CloseAllActionGroups();
    // Members are destroyed in reverse order, which would end the journal before the history. The
    // reset here deletes the history and its actions while the journal they point to is still
    // alive.
    history.reset();
    EXPECT_EQ(CAction::LiveCount(), liveBefore) << "actions leaked or deleted twice";
  }
  std::unique_ptr<CActionHistory> history = std::make_unique<CActionHistory>();
  Journal journal;
  std::size_t liveBefore = 0;
};

TEST_F(ActionHistoryTest, GroupOfTwoIsOneStepUndoneLastFirstAndRedoneFirstLast) {
  StartActionGroup("Move", 10, "cmd.cpp");
  auto* a = new JournalAction("a", &journal);
  auto* b = new JournalAction("b", &journal);
  AddAction(a, 1, "x.cpp");
  AddAction(b, 2, "x.cpp");
  // Depth counts the groups around an action: 1 for a member of an outermost group, 0 for the
  // finished step checked below.
  EXPECT_EQ(a->GetDepth(), 1);
  EXPECT_EQ(a->addedCalls, 1);
  // Nothing reaches the history until the outermost group is closed.
  EXPECT_EQ(history->GetSize(), 0);
  // The result tells whether a group is still open afterwards: false here, true when an inner
  // group closes inside an outer one.
  EXPECT_FALSE(StopActionGroup(11, "cmd.cpp", true));

  ASSERT_EQ(history->GetSize(), 1);
  CAction* step = history->GetCurrentAction();
  EXPECT_STREQ(step->GetName(), "Move");
  // The step takes its line from the stop call, 11, not from the start call, 10.
  EXPECT_EQ(step->GetAddLine(), 11);
  EXPECT_STREQ(step->GetAddFile(), "cmd.cpp");
  EXPECT_EQ(step->GetDepth(), 0);

  EXPECT_EQ(history->Undo(), ACTION_DONE);
  EXPECT_EQ(history->GetPosition(), 0);
  // The pointer is still valid because an undone step stays in the history until a new step
  // replaces it.
  EXPECT_FALSE(step->IsDone());
  EXPECT_EQ(history->Redo(), ACTION_DONE);
  EXPECT_TRUE(step->IsDone());
  EXPECT_EQ(journal, (Journal{"undo b", "undo a", "redo a", "redo b"}));
}

TEST_F(ActionHistoryTest, ForcedEmptyGroupIsAStepUnforcedIsDropped) {
  StartActionGroup("Nothing", 1, "f");
  // The last argument decides what becomes of an empty group: false drops it, true keeps it as a
  // step.
  StopActionGroup(2, "f", false);
  EXPECT_EQ(history->GetSize(), 0);
  StartActionGroup("Empty step", 1, "f");
  StopActionGroup(2, "f", true);
  EXPECT_EQ(history->GetSize(), 1);
  EXPECT_EQ(GetBatchNestingCount(), 0);
}

TEST_F(ActionHistoryTest, NestedGroupsCloseIntoTheOuterOne) {
  StartActionGroup("Outer", 1, "f");
  AddAction(new JournalAction("a", &journal), 0, nullptr);
  StartActionGroup("Inner", 2, "f");
  EXPECT_EQ(GetBatchNestingCount(), 2);
  auto* b = new JournalAction("b", &journal);
  AddAction(b, 0, nullptr);
  EXPECT_EQ(b->GetDepth(), 2);
  EXPECT_TRUE(StopActionGroup(3, "f", true));
  EXPECT_EQ(GetBatchNestingCount(), 1);
  EXPECT_EQ(history->GetSize(), 0);
  EXPECT_FALSE(StopActionGroup(4, "f", true));
  EXPECT_EQ(GetBatchNestingCount(), 0);

  ASSERT_EQ(history->GetSize(), 1);
  auto* outer = static_cast<CActionGroup*>(history->GetCurrentAction());
  // The outer group holds "a" and the inner group as a single member, so "b" is not counted here.
  // Undo takes the members from the last back, entering the inner group first.
  ASSERT_EQ(outer->GetMembers().size(), 2u);
  EXPECT_STREQ(outer->GetMembers()[1]->GetName(), "Inner");
  history->Undo();
  EXPECT_EQ(journal, (Journal{"undo b", "undo a"}));
}

TEST_F(ActionHistoryTest, OutermostStopStoresSmallLayoutsToTheActiveStore) {
  // Static variables can be used by the hook lambdas without a capture.
  static int graphics = 0;
  static std::vector<bool> stores;
  stores.clear();
  GetUndoHooks().layoutGraphicCount = [] { return graphics; };
  GetUndoHooks().storeLayoutToActiveStore = [](bool force) { stores.push_back(force); };
  // The two counts sit on either side of the limit: 499 graphics are stored, 500 are not.
  for (int count : {499, 500}) {
    graphics = count;
    StartActionGroup("Outer", 1, "f");
    StartActionGroup("Inner", 2, "f");
    // Taken anew on each pass, since the store from the 499 pass stays in the list.
    std::size_t before = stores.size();
    StopActionGroup(3, "f", true);
    EXPECT_EQ(stores.size(), before) << "held back while a batch is open";
    StopActionGroup(4, "f", true);
  }
  EXPECT_EQ(stores, (std::vector<bool>{false})) << "once, not forced, and not at 500 graphics";
  // The hooks are global, so the lambdas would otherwise still be called in later tests.
  GetUndoHooks() = UndoHooks{};
}

TEST_F(ActionHistoryTest, HelperModeRecordsNothing) {
  GetUndoHooks().isHelperMode = [] { return true; };
  // Counted before the action is created, so an equal count afterwards means it was deleted again.
  std::size_t live = CAction::LiveCount();
  AddJournalAction("ignored", &journal);
  EXPECT_EQ(history->GetSize(), 0);
  EXPECT_EQ(CAction::LiveCount(), live) << "the unrecorded action is not leaked";
  GetUndoHooks() = UndoHooks{};
}

TEST_F(ActionHistoryTest, StopWithoutGroupKeepsBatchCountAtZero) {
  EXPECT_FALSE(StopActionGroup(1, "f", true));
  EXPECT_EQ(GetBatchNestingCount(), 0);
  EXPECT_FALSE(CloseActionGroup(1, "f", true));
}

TEST_F(ActionHistoryTest, NewStepAfterUndoDeletesTheUndoneActions) {
  AddJournalAction("a", &journal);
  AddJournalAction("b", &journal);
  AddJournalAction("c", &journal);
  history->Undo();
  history->Undo();
  // The position is the number of steps still done: three were added and two undone, leaving 1.
  EXPECT_EQ(history->GetPosition(), 1);
  EXPECT_TRUE(history->CanRedo());
  std::size_t live = CAction::LiveCount();

  JournalAction* d = AddJournalAction("d", &journal);
  // One more for "d", two fewer for the undone "b" and "c", which can no longer be redone.
  EXPECT_EQ(CAction::LiveCount(), live + 1 - 2);
  EXPECT_EQ(history->GetSize(), 2);
  EXPECT_EQ(history->GetCurrentAction(), d);
  EXPECT_FALSE(history->CanRedo());
  EXPECT_STREQ(history->GetAt(0)->GetName(), "a");
}

TEST_F(ActionHistoryTest, StopAtUndoesBackToThePickedEntryAndRedoesUpToIt) {
  JournalAction* a = AddJournalAction("a", &journal);
  JournalAction* b = AddJournalAction("b", &journal);
  AddJournalAction("c", &journal);
  AddJournalAction("d", &journal);

  // Undo leaves the picked entry done: it takes back "d" and "c" and stops with "b" on top, at
  // position 2.
  CActionHistory::SetStopAtAction(b);
  EXPECT_EQ(history->Undo(), ACTION_DONE);
  EXPECT_EQ(history->GetPosition(), 2);
  EXPECT_TRUE(b->IsDone());
  // The walk clears the mark, which is static and would otherwise steer the next undo or redo as
  // well.
  EXPECT_EQ(CActionHistory::GetStopAtAction(), nullptr);
  EXPECT_EQ(journal, (Journal{"undo d", "undo c"}));

  journal.clear();
  CActionHistory::SetStopAtAction(a);
  history->Undo();
  // Only "b" lies above the picked entry, so this walk is one step long.
  EXPECT_EQ(history->GetPosition(), 1);

  journal.clear();
  CAction* d = history->GetAt(3);
  // Redo includes the picked entry, unlike undo, so it runs from "b" through "d" and ends at
  // position 4.
  CActionHistory::SetStopAtAction(d);
  EXPECT_EQ(history->Redo(), ACTION_DONE);
  EXPECT_EQ(history->GetPosition(), 4);
  EXPECT_EQ(journal, (Journal{"redo b", "redo c", "redo d"}));
  EXPECT_EQ(CActionHistory::GetStopAtAction(), nullptr);
}

TEST_F(ActionHistoryTest, RefusedUndoStaysDoneAndEndsAWalk) {
  AddJournalAction("a", &journal);
  JournalAction* b = AddJournalAction("b", &journal, ACTION_REFUSED);
  AddJournalAction("c", &journal);
  CActionHistory::SetStopAtAction(history->GetAt(0));
  // "c" is undone and "b" refuses, so the walk ends at position 2 and never reaches "a". The
  // journal still lists "undo b" because the action was asked before it refused.
  EXPECT_EQ(history->Undo(), ACTION_REFUSED);
  EXPECT_EQ(history->GetPosition(), 2);
  EXPECT_TRUE(b->IsDone());
  // The mark is cleared even though the walk did not reach its target.
  EXPECT_EQ(CActionHistory::GetStopAtAction(), nullptr);
  EXPECT_EQ(journal, (Journal{"undo c", "undo b"}));
}

TEST_F(ActionHistoryTest, UndoHandsBackTheUndoInfo) {
  AddJournalAction("a", &journal, ACTION_DONE, ACTION_DONE, 77);
  std::intptr_t info = 0;
  history->Undo(&info);
  EXPECT_EQ(info, 77);
  EXPECT_EQ(history->Undo(&info), 0) << "nothing left to undo";
  EXPECT_EQ(history->Redo(), ACTION_DONE);
  EXPECT_EQ(history->Redo(), 0);
}

TEST_F(ActionHistoryTest, ClearSkipsFreedAndCorruptActionsAndEmptiesTheHistory) {
  auto* freed = new JournalAction("freed", &journal);
  auto* noMagic = new JournalAction("no magic", &journal);
  // Push puts the pointer straight into the list, which lets the test plant a null entry and
  // entries that go bad later.
  history->Push(freed);
  history->Push(nullptr);
  history->Push(noMagic);
  AddJournalAction("valid", &journal);
  // The "valid" action was allocated before this delete, so it cannot have received the freed
  // address and made the dead entry look alive.
  delete freed;  // someone else freed it: the history must not touch it
  noMagic->ClearMagic();
  // Taken after the delete, so "freed" is already out of the count and Clear may lower it by one
  // only.
  std::size_t live = CAction::LiveCount();

  history->Clear();
  EXPECT_EQ(history->GetSize(), 0);
  EXPECT_EQ(history->GetPosition(), 0);
  EXPECT_EQ(CAction::LiveCount(), live - 1) << "only the valid action is deleted";
  // The object without its magic is still alive and was merely skipped, so the test has to delete
  // it to balance the count in TearDown.
  EXPECT_TRUE(CAction::IsReadable(noMagic));
  delete noMagic;
}

TEST_F(ActionHistoryTest, UndoStopsAtAnEntryWhoseObjectIsGone) {
  AddJournalAction("a", &journal);
  JournalAction* b = AddJournalAction("b", &journal);
  auto* c = new JournalAction("c", &journal);  // made first, so it cannot reuse b's memory
  delete b;
  history->Undo();
  // The dead entry is passed over, taking the position from 2 to 1, but the walk does not go on to
  // undo "a".
  EXPECT_EQ(history->GetPosition(), 1);
  EXPECT_TRUE(journal.empty());
  // The next step removes the dead entry with the undone ones.
  AddAction(c, 0, nullptr);
  EXPECT_EQ(history->GetSize(), 2);
  EXPECT_EQ(history->GetCurrentAction(), c);
}

TEST_F(ActionHistoryTest, GroupDestructorSkipsMembersWithoutMagic) {
  auto* group = new CActionGroup("g", 1, "f");
  auto* kept = new JournalAction("kept", &journal);
  group->Add(nullptr);
  group->Add(kept);
  group->Add(new JournalAction("deleted", &journal));
  kept->ClearMagic();
  std::size_t live = CAction::LiveCount();
  delete group;
  // The two are the group, which is an action itself, and its valid member. The member without
  // magic survives and is deleted by the test.
  EXPECT_EQ(CAction::LiveCount(), live - 2);
  EXPECT_TRUE(CAction::IsReadable(kept));
  delete kept;
}

TEST_F(ActionHistoryTest, GroupOfNullMembersIsANoOp) {
  CActionGroup group("g", 1, "f");
  group.Add(nullptr);
  group.Add(nullptr);
  EXPECT_EQ(group.Undo(), ACTION_DONE);
  EXPECT_EQ(group.Redo(), ACTION_DONE);
}

TEST_F(ActionHistoryTest, SavedMarks) {
  // With nothing done and nothing saved, the opening state counts as the saved one.
  EXPECT_TRUE(history->IsAtSavedAction());
  JournalAction* a = AddJournalAction("a", &journal);
  JournalAction* b = AddJournalAction("b", &journal);
  EXPECT_FALSE(history->IsAtSavedAction());
  // Without any save there is no saved entry to be at or before, so even the first action gives
  // false.
  EXPECT_FALSE(history->IsAtOrBeforeSaved(a));
  history->MarkSaved();
  EXPECT_TRUE(history->IsAtSavedAction());
  EXPECT_TRUE(history->IsAtOrBeforeSaved(a));
  EXPECT_TRUE(history->IsAtOrBeforeSaved(b));
  history->Undo();
  EXPECT_FALSE(history->IsAtSavedAction());
  // An undone entry keeps its index: "b" is still found at 1 although the position is also 1.
  EXPECT_EQ(history->IndexOf(b), 1);
  EXPECT_EQ(history->IndexOf(nullptr), -1);
}

// Exactly one position is the saved one: a save undone past, more changes,
// or a saved state replaced by a new step all count as modified.
TEST_F(ActionHistoryTest, OneSavedPositionOnly) {
  struct Case {
    const char* steps;  // d: do a step, u: undo, r: redo, s: save
    bool saved;
  };
  // The opening state counts as saved only until the first real save. In "dsdu" the save is at
  // position 1, the next step moves to 2 and the undo returns to 1, so it is saved again. In
  // "ddsuud" the save at position 2 is undone to 0, and the new step deletes the marked entry.
  const Case cases[] = {
      {"", true},          // opened or new, unchanged
      {"d", false},        // changed
      {"du", true},        // changed and undone back to the opening state
      {"ds", true},        // saved
      {"dsu", false},      // save undone
      {"dsur", true},      // and redone
      {"dsdsu", false},    // the second save undone: the first save does not count
      {"dsdsuu", false},   // nor back at the start of a saved layout
      {"ddsuud", false},   // saved state undone and replaced by a new step
      {"ddsuudu", false},  // the saved state cannot come back
      {"dsdu", true},      // a step after the save undone
      {"dsdud", false},
  };
  for (const Case& c : cases) {
    // Without this the steps left by the row before would shift every position in the next one.
    history->Clear();
    for (const char* p = c.steps; *p; ++p) {
      if (*p == 'd') AddJournalAction("x", &journal);
      if (*p == 'u') history->Undo();
      if (*p == 'r') history->Redo();
      if (*p == 's') history->MarkSaved();
    }
    EXPECT_EQ(history->IsAtSavedAction(), c.saved) << c.steps;
    int marked = 0;
    // Undone entries are counted too, so a second save as in "dsds" must have taken the mark off
    // the first entry.
    for (int i = 0; i < history->GetSize(); ++i) marked += history->GetAt(i)->IsSaved() ? 1 : 0;
    EXPECT_LE(marked, 1) << c.steps;
  }
}

TEST_F(ActionHistoryTest, NamesAreCutTo49Characters) {
  std::string longName(60, 'n');
  JournalAction action(longName.c_str(), &journal);
  EXPECT_EQ(std::string(action.GetName()), std::string(49, 'n'));
  // A null name is stored as an empty text, so GetName can still be read as a string.
  action.SetName(nullptr);
  EXPECT_STREQ(action.GetName(), "");
  // A number in place of the name picks the text from a table, and its placeholder is left
  // unfilled.
  CAction fromTable(50200u, 1, "f");
  EXPECT_STREQ(fromTable.GetName(), "Undo %s");
}

TEST_F(ActionHistoryTest, GroupScopeClosesTheGroupWhenTheCommandThrows) {
  try {
    // The scope must live inside the try block: unwinding destroys it, and its destructor closes
    // the group before the handler runs.
    CActionGroupScope scope("Failing command", 1, "cmd.cpp");
    AddAction(new JournalAction("half done", &journal), 0, nullptr);
    throw std::runtime_error("command failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(IsActionGroupOpen());
  EXPECT_EQ(GetBatchNestingCount(), 0);
  // The action recorded before the exception is kept as a step, so the half-done work can still be
  // undone.
  ASSERT_EQ(history->GetSize(), 1);
  EXPECT_STREQ(history->GetCurrentAction()->GetName(), "Failing command");

  // A later action is a step of its own, not a member of the failed group.
  AddJournalAction("next", &journal);
  EXPECT_EQ(history->GetSize(), 2);
}

// A scope that drops an empty group: nothing recorded leaves no step, on a
// stop as on an exception; what was recorded stays one step.
TEST_F(ActionHistoryTest, GroupScopeDroppingEmptyGroupsKeepsOnlyStepsWithActions) {
  {
    CActionGroupScope scope("Nothing done", 1, "cmd.cpp");
    scope.DropIfEmpty();
    // False, because no group is left open. The destructor that follows has nothing more to close.
    EXPECT_FALSE(scope.Stop(2, "cmd.cpp"));
  }
  try {
    CActionGroupScope scope("Failing at once", 1, "cmd.cpp");
    scope.DropIfEmpty();
    throw std::runtime_error("command failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(IsActionGroupOpen());
  EXPECT_EQ(GetBatchNestingCount(), 0);
  EXPECT_EQ(history->GetSize(), 0);
  try {
    CActionGroupScope scope("Failing half way", 1, "cmd.cpp");
    scope.DropIfEmpty();
    // One recorded action is enough to keep the group, even with DropIfEmpty set.
    AddAction(new JournalAction("half done", &journal), 0, nullptr);
    throw std::runtime_error("command failed");
  } catch (const std::runtime_error&) {
  }
  ASSERT_EQ(history->GetSize(), 1);
  EXPECT_STREQ(history->GetCurrentAction()->GetName(), "Failing half way");
}

TEST_F(ActionHistoryTest, GroupScopeStoppedEarlyDoesNotCloseTwice) {
  StartActionGroup("Outer", 1, "f");
  {
    CActionGroupScope scope("Inner", 2, "f");
    // True, because "Outer" is still open. If the destructor closed a group again after this, it
    // would close "Outer" by mistake.
    EXPECT_TRUE(scope.Stop(3, "f"));
  }
  EXPECT_TRUE(IsActionGroupOpen()) << "the outer group stays open";
  StopActionGroup(4, "f", true);
}

}  // namespace
