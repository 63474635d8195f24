// The return tape dialog "CLR" on a hosted layout: OK lays the strips and
// moves the letter as one undo step, Cancel takes back only the dialog's
// own changes, and a material without a lane is reported and lays nothing.
#include "ui/dialogs/led/ChannelLetterReturnTapeDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/HostedLayoutView.h"

namespace {

// Puts two graphics in a hosted layout, a bystander at x 30 to 32 and the selected letter, 10 wide
// and 4 high, and opens the dialog on them. Tests call the dialog's methods directly instead of
// pressing its buttons.
class ReturnTapeDialogTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    CGraphic other;
    other.Create(nullptr, nullptr, false);
    other.AddRectLoop(30, 2, 32, 0);
    other.CalcBoundsFromVectors();
    // Added with an undo step, unlike the letter below. That step is what a Cancel going back too
    // far would undo, taking this graphic away.
    other_ = Editor().AddPart(other, true, false, 0);
    CGraphic letter;
    letter.Create(nullptr, nullptr, false);
    letter.SetName("Letter");
    letter.AddRectLoop(0, 4, 10, 0);
    letter.CalcBoundsFromVectors();
    letter_ = Editor().AddPart(letter, false, false, 0);
    ASSERT_NE(letter_, nullptr);
    // Must come before the dialog is made: the dialog is handed just the editor and finds its
    // letter through the selection.
    Editor().SelectGraphic(letter_);
    dialog_ = std::make_unique<CChannelLetterReturnTapeDlg>(Editor());
    ASSERT_TRUE(dialog_->Create(nullptr));
    Pump();
  }
  void TearDown() override {
    // The dialog works on the editor, so it has to go before the base class takes the layout down.
    dialog_.reset();
    HostedLayoutViewTest::TearDown();
  }
  // Walks the layout from a null position; each call moves the position on, and a null result ends
  // the count.
  int GraphicCount() {
    int n = 0;
    void* at = nullptr;
    while (Editor().GetNextGraphic(at)) ++n;
    return n;
  }

  CGraphic* other_ = nullptr;
  CGraphic* letter_ = nullptr;
  std::unique_ptr<CChannelLetterReturnTapeDlg> dialog_;
};

TEST_F(ReturnTapeDialogTest, OkLaysTheStripsAndMovesTheLetterAsOneStep) {
  CActionHistory* history = CActionHistory::GetCurrent();
  ASSERT_NE(history, nullptr);
  const int before = history->GetSize();
  ReturnTapeValues values = dialog_->Values();
  // Without an offset the outline keeps its size, so the strip can be worked out from it: the
  // perimeter is 2 * (10 + 4) = 28, and the strip expected below is half a unit longer, 28.5.
  values.offset = 0;
  dialog_->SetValues(values);
  dialog_->CreateOffset();
  ASSERT_TRUE(dialog_->Apply());
  ASSERT_EQ(dialog_->GetStrips().size(), 1u);
  const CGraphic* strip = dialog_->GetStrips()[0];
  EXPECT_NEAR(strip->Org.x, 1, 1e-4);
  EXPECT_NEAR(strip->Org.y, 0, 1e-4);
  EXPECT_NEAR(strip->Actual.right - strip->Actual.left, 28.5f, 1e-3);
  EXPECT_FLOAT_EQ(letter_->Org.y, 10.5f);
  // The strip and the letter's move share one step, so a single undo covers both.
  EXPECT_EQ(history->GetSize(), before + 1);
  EXPECT_EQ(GraphicCount(), 3);
}

TEST_F(ReturnTapeDialogTest, CancelTakesBackTheOffsetButNotTheStepBefore) {
  CActionHistory* history = CActionHistory::GetCurrent();
  const int size = history->GetSize();
  const int position = history->GetPosition();
  dialog_->CreateOffset();
  // The default offset has widened the letter past its 10 units, which proves there is something
  // for Cancel to take back.
  EXPECT_GT(letter_->Vecs->GetBounds().right, 10.01f);
  dialog_->Cancel();
  // Both numbers matter: an undo that left its step behind for redo would restore the position but
  // not the size.
  EXPECT_EQ(history->GetSize(), size);
  EXPECT_EQ(history->GetPosition(), position);
  EXPECT_TRUE(CBaseGraphic::IsValid(other_));
  const FRECT bounds = letter_->Vecs->GetBounds();
  EXPECT_NEAR(bounds.right - bounds.left, 10, 1e-4);
}

// With nothing of its own to undo, Cancel must not touch the step that added the other graphic;
// the count of 2 would show its loss.
TEST_F(ReturnTapeDialogTest, CancelWithoutChangesUndoesNothing) {
  CActionHistory* history = CActionHistory::GetCurrent();
  const int size = history->GetSize();
  const int position = history->GetPosition();
  dialog_->Cancel();
  EXPECT_EQ(history->GetSize(), size);
  EXPECT_EQ(history->GetPosition(), position);
  EXPECT_EQ(GraphicCount(), 2);
}

TEST_F(ReturnTapeDialogTest, AMaterialWithoutALaneIsReportedAndLaysNothing) {
  // Drops messages recorded earlier, so the one counted below comes from this Apply.
  MessageBoxScript::Clear();
  ReturnTapeValues values = dialog_->Values();
  values.materialWidth = 3;
  dialog_->SetValues(values);
  dialog_->CreateOffset();
  EXPECT_FALSE(dialog_->Apply());
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("narrower than the tape"), std::string::npos);
  EXPECT_EQ(GraphicCount(), 2);
  EXPECT_TRUE(dialog_->GetStrips().empty());
}

}  // namespace
