// The editor's undo and redo commands: continue codes and brackets make one
// step of several actions.
#include "core/undo/UndoLoops.h"

#include <gtest/gtest.h>

#include "core/undo/ActionHistory.h"
#include "tests/core/undo/UndoTestActions.h"

namespace {

class UndoLoopsTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseAllActionGroups(); }
  // AddJournalAction names no history; the tests rely on its actions landing in this one.
  CActionHistory history;
  Journal journal;
};

TEST_F(UndoLoopsTest, BracketIsUndoneAndRedoneAsOneStep) {
  // Done in this order: a, the bracket start, b, c, the bracket end, d.
  AddJournalAction("a", &journal);
  // The first code answers an undo, the second a redo. An undo meets the end first, so there the
  // END code opens the bracket and the START code closes it.
  AddJournalAction("start", &journal, ACTION_BRACKET_START, ACTION_BRACKET_START);
  AddJournalAction("b", &journal);
  AddJournalAction("c", &journal);
  AddJournalAction("end", &journal, ACTION_BRACKET_END, ACTION_BRACKET_END);
  AddJournalAction("d", &journal);

  EXPECT_EQ(RunUndoLoop(history), 1);
  // The position goes from 6 to 5 with d, then to 1 with the four actions of the bracket.
  EXPECT_EQ(RunUndoLoop(history), 4);
  EXPECT_EQ(history.GetPosition(), 1);
  EXPECT_EQ(journal, (Journal{"undo d", "undo end", "undo c", "undo b", "undo start"}));

  journal.clear();
  EXPECT_EQ(RunRedoLoop(history), 4);
  EXPECT_EQ(journal, (Journal{"redo start", "redo b", "redo c", "redo end"}));
  EXPECT_EQ(RunRedoLoop(history), 1);
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoLoopsTest, ContinueCodesJoinTheNextAction) {
  // Undo starts at c: c and b answer CONTINUE, and a's DONE ends the step. Redo starts at a, and
  // c's DONE ends it.
  AddJournalAction("a", &journal, ACTION_DONE, ACTION_CONTINUE);
  AddJournalAction("b", &journal, ACTION_CONTINUE, ACTION_CONTINUE);
  AddJournalAction("c", &journal, ACTION_CONTINUE, ACTION_DONE);
  EXPECT_EQ(RunUndoLoop(history), 3);
  EXPECT_EQ(RunRedoLoop(history), 3);
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoLoopsTest, MarkedBracketEndsTheRedoAtItsOwnClose) {
  AddJournalAction("outer", &journal, ACTION_DONE, ACTION_BRACKET_START);
  // The outer bracket has no end of its own, so waiting for it would carry the redo on to y. The
  // marked start ends it at the fourth action.
  AddJournalAction("inner", &journal, ACTION_DONE, ACTION_BRACKET_START_MARKED);
  AddJournalAction("x", &journal);
  AddJournalAction("inner end", &journal, ACTION_DONE, ACTION_BRACKET_END);
  AddJournalAction("y", &journal);
  while (history.CanUndo()) history.Undo();
  journal.clear();
  EXPECT_EQ(RunRedoLoop(history), 4);
  EXPECT_EQ(journal.back(), "redo inner end");
}

TEST_F(UndoLoopsTest, UndoUntilInfoAndRefusal) {
  AddJournalAction("a", &journal, ACTION_DONE, ACTION_DONE, 5);
  AddJournalAction("b", &journal);
  AddJournalAction("c", &journal);
  // With a target info of 5, a DONE no longer ends the loop: c, b and a are undone, the matching
  // action included.
  EXPECT_EQ(RunUndoLoop(history, 5), 3);
  EXPECT_EQ(history.GetPosition(), 0);

  while (history.CanRedo()) history.Redo();
  // Index 1 is b. The cast holds because this test adds nothing but JournalActions.
  static_cast<JournalAction*>(history.GetAt(1))->SetUndoResult(ACTION_REFUSED);
  EXPECT_EQ(RunUndoLoop(history, 5), 1) << "b refuses and the loop ends there";
  // From 3, only c was undone. The refused b is neither counted nor stepped over.
  EXPECT_EQ(history.GetPosition(), 2);
}

TEST_F(UndoLoopsTest, GroupOfTenIsOneUndoAndOneRedo) {
  AddJournalAction("before", &journal);
  StartActionGroup("Ten", 1, "test.cpp");
  // All members answer DONE, so it is the group and not their codes that keeps them together.
  for (int i = 0; i < 10; ++i) AddJournalAction("member", &journal);
  StopActionGroup(2, "test.cpp", true);

  RunUndoLoop(history);
  EXPECT_EQ(journal.size(), 10u) << "the ten members undone, the action before kept";
  EXPECT_TRUE(history.CanUndo());
  journal.clear();
  RunRedoLoop(history);
  EXPECT_EQ(journal.size(), 10u);
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoLoopsTest, UnknownResultEndsBothLoops) {
  // Inside an open bracket an unknown answer would otherwise keep the loop
  // going; it stops at the action that gave it.
  AddJournalAction("a", &journal);
  AddJournalAction("start", &journal, ACTION_BRACKET_START, ACTION_BRACKET_START);
  AddJournalAction("odd", &journal, 77, 77);
  AddJournalAction("b", &journal);
  AddJournalAction("end", &journal, ACTION_BRACKET_END, ACTION_BRACKET_END);
  EXPECT_EQ(RunUndoLoop(history), 3) << "end, b, then odd stops it";
  // The action with the unknown answer still counts as undone: 5 - 3 = 2, leaving a and start.
  EXPECT_EQ(history.GetPosition(), 2);
  while (history.CanUndo()) history.Undo();
  EXPECT_EQ(RunRedoLoop(history), 1) << "a is a step of its own";
  EXPECT_EQ(RunRedoLoop(history), 2) << "start, then odd stops it";
  EXPECT_EQ(history.GetPosition(), 3);
}

}  // namespace
