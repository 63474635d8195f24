// The undo history pane over a hosted layout view: clicks undo and redo to
// the clicked step through the view's Undo and Redo commands, undone steps
// turn grey and leave the list with the next step, the saved marker, and
// Enter and Escape leave the pane open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "tests/core/undo/UndoTestActions.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/TestParentWindow.h"
#include "ui/HistoryDlg.h"

namespace {

class HistoryListBoxTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    parent_ = MakeTestParentWindow(200, 400);
    pane_ = std::make_unique<CHistoryDlg>(parent_);
    ASSERT_NE(pane_->GetSafeHwnd(), nullptr);
    ASSERT_EQ(CHistoryListBox::GetRegistered(), &pane_->GetList());
  }
  void TearDown() override {
    CloseAllActionGroups();
    pane_.reset();
    if (parent_) DestroyWindow(parent_);
    HostedLayoutViewTest::TearDown();
  }
  CHistoryListBox& List() { return pane_->GetList(); }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int i = 0; i < List().GetCount(); ++i) rows.push_back(List().GetText(i));
    return rows;
  }
  // A click on the row: the caret moves there and the pane's posted
  // command runs in the view.
  void Click(int row) {
    List().SetCurSel(row);
    List().ClickCaretRow();
    Pump();
  }
  // The steps recorded as the editor records them.
  void Add(const char* name) { AddJournalAction(name, &journal_); }

  Journal journal_;
  HWND parent_ = nullptr;
  std::unique_ptr<CHistoryDlg> pane_;
};

TEST_F(HistoryListBoxTest, AClickUndoesOrRedoesToTheClickedStep) {
  const int base = List().GetCount();
  Add("A");
  Add("B");
  Add("C");
  ASSERT_EQ(List().GetCount(), base + 3);
  EXPECT_EQ(List().GetText(base), "A");

  Click(base);
  EXPECT_EQ(journal_, (Journal{"undo C", "undo B"}));
  EXPECT_TRUE(List().IsRowApplied(base)) << "the clicked step stays applied";
  EXPECT_FALSE(List().IsRowApplied(base + 1));
  EXPECT_FALSE(List().IsRowApplied(base + 2));
  EXPECT_EQ(List().GetCount(), base + 3) << "undone steps stay listed until the next step";

  journal_.clear();
  Click(base + 2);
  EXPECT_EQ(journal_, (Journal{"redo B", "redo C"}));
  for (int i = base; i < base + 3; ++i) EXPECT_TRUE(List().IsRowApplied(i)) << i;
}

TEST_F(HistoryListBoxTest, ANewStepReplacesTheUndoneOnes) {
  const int base = List().GetCount();
  Add("A");
  Add("B");
  Add("C");
  Click(base + 1);
  ASSERT_FALSE(List().IsRowApplied(base + 2));
  Add("D");
  const std::vector<std::string> rows = Rows();
  EXPECT_EQ(std::vector<std::string>(rows.begin() + base, rows.end()),
            (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_EQ(List().GetCurSel(), base + 2) << "the newest step is selected";
}

TEST_F(HistoryListBoxTest, TheStepsOfTheSavedStateCarryTheMarker) {
  const int base = List().GetCount();
  Add("A");
  Add("B");
  CActionHistory::GetCurrent()->MarkSaved();
  Add("C");
  EXPECT_TRUE(List().HasSavedMark(base));
  EXPECT_TRUE(List().HasSavedMark(base + 1));
  EXPECT_FALSE(List().HasSavedMark(base + 2));
}

TEST_F(HistoryListBoxTest, EnterAndEscapeLeaveThePaneOpenAndEmptyClicksDoNothing) {
  HWND pane = pane_->GetSafeHwnd();
  for (WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_ESCAPE}}) {
    SendMessage(List().GetSafeHwnd(), WM_KEYDOWN, key, 0);
    SendMessage(pane, WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
    Pump();
    EXPECT_TRUE(IsWindow(pane)) << key;
  }
  CActionHistory::GetCurrent()->Clear();
  EXPECT_EQ(List().GetCount(), 0) << "a cleared history empties the list";
  List().ClickCaretRow();
  Pump();
  EXPECT_TRUE(journal_.empty());
}

}  // namespace
