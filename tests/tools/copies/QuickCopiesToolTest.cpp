// The quick copies tool over a layout view with its bar: typed counts keep
// total, columns and rows in step and preview at once, Done leaves one undo
// step with the copies counted in the bounds, Remove switches them off as
// one step, a grid drag spans columns and rows, and no columns and no rows
// change nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/undo/Action.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/tools/cutting/CuttingTestSupport.h"
#include "tools/copies/QuickCopiesTool.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/copies/QuickCopiesPropBar.h"

namespace {

using namespace cutting_test;

class QuickCopiesToolTest : public CuttingToolTest<CQuickCopiesPropBar> {
 protected:
  UINT BarCreationId() const override { return 1241; }
  void SetUp() override {
    CuttingToolTest::SetUp();
    InstallQuickCopiesTool();
    square_ = AddShapePart(Editor(), "square", Rect(0, 0, 2, 2));
  }
  CQuickCopiesTool* Start() {
    Select(square_);
    Command(kCmdQuickCopiesTool);
    return GetQuickCopiesTool();
  }
  void Type(int id, const char* text) {
    CEditBox* box = bar_->GetItem(id);
    ASSERT_NE(box, nullptr);
    box->SetWindowText(text);
    Pump();
  }
  int Shown(int id) { return bar_->GetItemInt(id); }
  std::string LastStep() {
    CAction* step = history_->GetAt(history_->GetPosition() - 1);
    return step ? step->GetName() : std::string();
  }
  CGraphic* square_ = nullptr;
};

TEST_F(QuickCopiesToolTest, TypedColumnsPreviewAndDoneLeavesOneStepCountedInTheBounds) {
  const int steps = history_->GetPosition();
  CQuickCopiesTool* tool = Start();
  ASSERT_NE(tool, nullptr);
  // The steps start 10% wider than the graphic.
  EXPECT_FLOAT_EQ(tool->GapX(), 2.2f);
  EXPECT_FLOAT_EQ(tool->GapY(), 2.2f);
  EXPECT_EQ(Shown(kQcTotal), 1);

  Type(kQcColumns, "3");
  EXPECT_EQ(Shown(kQcTotal), 3);
  // The preview is in the record at once, without an undo step.
  const QUICKCOPIES& q = square_->QuickCopies;
  EXPECT_TRUE(q.IsActive());
  EXPECT_EQ(q.Count, 3);
  EXPECT_FLOAT_EQ(q.Point.x, 3);
  EXPECT_EQ(history_->GetPosition(), steps);

  bar_->OnBarCommand(kQcDone);
  Pump();
  EXPECT_EQ(GetQuickCopiesTool(), nullptr);
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_EQ(LastStep(), "Quick Copies");
  // The copies at 2.2 and 4.4 reach 6.4.
  const FRECT bounds = square_->ComputeTrueBounds(false, false, true);
  EXPECT_NEAR(bounds.right, 6.4f, 1e-3f);
  EXPECT_NEAR(bounds.top, 2.0f, 1e-3f);

  history_->Undo();
  EXPECT_FALSE(square_->QuickCopies.IsActive());
  EXPECT_NEAR(square_->ComputeTrueBounds(false, false, true).right, 2.0f, 1e-3f);
  history_->Redo();
  EXPECT_TRUE(square_->QuickCopies.IsActive());
  EXPECT_EQ(square_->QuickCopies.Count, 3);
}

TEST_F(QuickCopiesToolTest, TheTotalSetsTheColumnsAndAFixedTotalKeepsIt) {
  ASSERT_NE(Start(), nullptr);
  Type(kQcRows, "3");
  EXPECT_EQ(Shown(kQcTotal), 3);
  Type(kQcTotal, "7");
  EXPECT_EQ(Shown(kQcColumns), 3);
  EXPECT_EQ(square_->QuickCopies.Count, 7);
  // With the total fixed, columns change without touching it.
  bar_->SetItemCheck(kQcFixedTotal, true);
  SendMessage(bar_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kQcFixedTotal, BN_CLICKED), 0);
  Type(kQcColumns, "5");
  EXPECT_EQ(Shown(kQcTotal), 7);
}

TEST_F(QuickCopiesToolTest, RemoveIsOneStepAndKeepsTheCounts) {
  ASSERT_NE(Start(), nullptr);
  Type(kQcColumns, "2");
  bar_->OnBarCommand(kQcDone);
  Pump();
  ASSERT_TRUE(square_->QuickCopies.IsActive());
  const int steps = history_->GetPosition();
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(Shown(kQcColumns), 2);
  bar_->OnBarCommand(kQcRemove);
  EXPECT_FALSE(square_->QuickCopies.IsActive());
  EXPECT_EQ(square_->QuickCopies.Count, 2);
  EXPECT_EQ(history_->GetPosition(), steps + 1);
  EXPECT_EQ(LastStep(), "Remove Quick Copies");
  history_->Undo();
  EXPECT_TRUE(square_->QuickCopies.IsActive());
}

TEST_F(QuickCopiesToolTest, TheGridDragSpansCellsAndTheStepLinesMoveTheSteps) {
  CQuickCopiesTool* tool = Start();
  ASSERT_NE(tool, nullptr);
  // Inside the third column and the second row.
  tool->PressAt(FPOINT(5.0f, 3.0f), 0.05f);
  EXPECT_EQ(tool->GetDragMode(), 0);
  tool->DragTo(FPOINT(5.0f, 3.0f));
  tool->ReleaseAt();
  EXPECT_EQ(tool->Columns(), 3);
  EXPECT_EQ(tool->Rows(), 2);
  EXPECT_EQ(Shown(kQcTotal), 6);
  EXPECT_EQ(square_->QuickCopies.Count, 6);
  // On the x step line: the step follows the mouse.
  tool->PressAt(FPOINT(2.21f, 1.0f), 0.05f);
  EXPECT_EQ(tool->GetDragMode(), 2);
  tool->DragTo(FPOINT(3.0f, 1.0f));
  tool->ReleaseAt();
  EXPECT_FLOAT_EQ(square_->QuickCopies.SpacingX, 3.0f);
}

TEST_F(QuickCopiesToolTest, NoColumnsAndNoRowsBeepAndChangeNothing) {
  CQuickCopiesTool* tool = Start();
  ASSERT_NE(tool, nullptr);
  Type(kQcColumns, "0");
  const unsigned beeps = GetMessageBeepCount();
  Type(kQcRows, "0");
  EXPECT_GT(GetMessageBeepCount(), beeps);
  const int steps = history_->GetPosition();
  EXPECT_EQ(tool->Process(1), 0);
  EXPECT_EQ(history_->GetPosition(), steps);
}

}  // namespace
