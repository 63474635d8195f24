// The photomask bar over the running photomask tool in the main frame: the
// tool shows the bar with the photomask's values; a typed shift, scale or
// feather is one undo step of its own, a scale of 0 none; Detach leaves no
// step of the tool behind.
#include "ui/propbars/bitmap/PhotomaskPropBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/PhotomaskTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"

namespace {

// Empties the thread's message queue, so that work posted by the frame or the tool has run before
// a test looks at the result. The bound of 10000 messages ends the loop even when handling one
// message keeps posting the next.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

class PhotomaskPropBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store is swapped before the frame is made, so whatever reads CurrentSettingsStore while
    // the frame is built finds the fixture's own store.
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    // A fatal assertion inside the helper returns only from the helper; the wrapper also ends
    // SetUp, before the next line dereferences frame_ and bar_.
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1266));
    HookBarRequests(*frame_, *bar_);
    Pump();
    Editor().m_PageWidth = 20;
    Editor().m_PageHeight = 20;
    part_ = Photomask();
    Editor().SelectGraphic(part_);
    ASSERT_EQ(Editor().OnContourCommands(nullptr, kCmdPhotomaskTool, 0), 1);
    Pump();
    // After a fatal failure in SetUp gtest skips the test body, so the tests use the running tool
    // without a null check of their own.
    ASSERT_NE(CPhotomaskTool::GetRunning(), nullptr);
  }
  void TearDown() override {
    // The order matters: the editor is reached through view_, so the tool ends while the frame
    // still lives, and the old store comes back only once the frame and its last messages are
    // gone.
    Editor().ResetEditTool(true);
    UnhookBarRequests();
    frame_.reset();
    Pump();
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  CActionHistory& History() { return *Editor().m_pHistory; }
  // A 4 x 2 rectangle at (5, 5) carrying an 8 x 4 image, made a photomask.
  CGraphic* Photomask() {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("mask");
    g.AddRectLoop(0, 2, 4, 0);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(5, 5);
    // g is only a pattern and dies with this function. The bitmap and the flags go onto the part
    // AddPart returns, which is the one the tests keep.
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    CLeadBitmap* bitmap = part->ResetBitmap(8, 4);
    EXPECT_NE(bitmap, nullptr);
    std::vector<unsigned char> row(8 * 4, 0x80);
    for (int y = 0; y < 4; ++y) bitmap->PutRow(y, row.data(), row.size());
    part->Flags4 |= PF4_PHOTOMASK;
    return part;
  }
  // The value typed into the item and the box left, as the user does.
  void Type(int id, float value) {
    // Limits of 0 and 0 leave the value unclamped, and a last argument of 0 means no value reads
    // as not applicable, so even a scale of 0 is shown as typed. Reason 0 is the one a box gives
    // when it loses the focus.
    bar_->ShowItemValue(id, value, 1, 0, 0, 0);
    bar_->Apply(bar_->FindItemControl(id), 0);
  }
  std::size_t Steps() { return History().GetSize(); }
  // Needs at least one step in the history: with none the index would be -1.
  const char* LastStep() { return History().GetAt(static_cast<int>(Steps()) - 1)->GetName(); }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  // The only owner among these pointers; TearDown resets it and deletes none of the others.
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CPhotomaskPropBar* bar_ = nullptr;
  CGraphic* part_ = nullptr;
};

TEST_F(PhotomaskPropBarTest, TheToolShowsTheBarAndADragRefreshesItsShift) {
  EXPECT_TRUE(IsWindowVisible(bar_->GetSafeHwnd()));
  EXPECT_EQ(bar_->GetShown(), part_);
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kPmScale, -100, 100), 1);
  CPhotomaskTool::GetRunning()->DragBy(1, 0);
  CPhotomaskTool::GetRunning()->UpdatePropBar();
  EXPECT_NEAR(bar_->GetItemValue(kPmShiftX, -100, 100), part_->Blender->ImageOffset.x, 1e-3);
  // Without this, a drag that moved nothing would pass the comparison above with 0 on both sides.
  EXPECT_NE(part_->Blender->ImageOffset.x, 0);
}

TEST_F(PhotomaskPropBarTest, EachTypedValueIsOneNamedStepAndAZeroScaleIsIgnored) {
  struct Case {
    int id;
    float value;
    const char* step;
  };
  // The feather stays last: the single Undo below takes back the newest step and expects the scale
  // of 2 to remain.
  const Case cases[] = {{kPmShiftX, 0.5f, "Photomask Shift"},
                        {kPmShiftY, -0.25f, "Photomask Shift"},
                        {kPmScale, 2, "Photomask Scale"},
                        {kPmFeather, 0.1f, "Feather"}};
  for (const Case& c : cases) {
    const std::size_t before = Steps();
    Type(c.id, c.value);
    ASSERT_EQ(Steps(), before + 1) << c.id;
    EXPECT_STREQ(LastStep(), c.step);
  }
  // Lengths pass through the unit shown, rounded to its decimals.
  EXPECT_NEAR(part_->Blender->ImageOffset.x, 0.5f, 0.005);
  EXPECT_NEAR(part_->Blender->ImageOffset.y, -0.25f, 0.005);
  EXPECT_FLOAT_EQ(part_->Blender->ImageScale, 2);
  EXPECT_FLOAT_EQ(part_->Blender->GetFeather(), 0.1f);

  const std::size_t before = Steps();
  Type(kPmScale, 0);
  EXPECT_EQ(Steps(), before);
  EXPECT_FLOAT_EQ(part_->Blender->ImageScale, 2);

  // The feather undone gives the blend back as it was.
  History().Undo();
  EXPECT_FLOAT_EQ(part_->Blender->GetFeather(), 0);
  EXPECT_FLOAT_EQ(part_->Blender->ImageScale, 2);
}

TEST_F(PhotomaskPropBarTest, ATypedShiftIsShownWhenTheBarIsOpenedAgain) {
  Type(kPmShiftY, 0.75f);
  // Ends the tool and starts it again by the same steps as SetUp, so the shift has to come back
  // through a fresh start of the tool.
  Editor().ResetEditTool(true);
  Pump();
  Editor().SelectGraphic(part_);
  ASSERT_EQ(Editor().OnContourCommands(nullptr, kCmdPhotomaskTool, 0), 1);
  Pump();
  EXPECT_EQ(bar_->GetShown(), part_);
  EXPECT_NEAR(bar_->GetItemValue(kPmShiftY, -100, 100), 0.75f, 0.005);
  EXPECT_NEAR(part_->Blender->ImageOffset.y, 0.75f, 0.005);
}

TEST_F(PhotomaskPropBarTest, DetachSplitsThePhotomaskAndLeavesNoStepOfTheTool) {
  const std::size_t before = Steps();
  EXPECT_TRUE(bar_->OnBarCommand(kPmDetach));
  Pump();
  EXPECT_FALSE(part_->IsPhotoMask());
  // The names are checked before the count, whose failure would end the test, so a leftover step
  // of the tool is still reported.
  for (std::size_t i = before; i < Steps(); ++i)
    EXPECT_STRNE(History().GetAt(static_cast<int>(i))->GetName(), "Photomask");
  ASSERT_EQ(Steps(), before + 1);
  EXPECT_STREQ(LastStep(), "Detach Photomask");
}

}  // namespace
