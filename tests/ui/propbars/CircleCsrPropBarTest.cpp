// The circle cursor bar in the main frame: attaching a cursor shows the bar
// with the cursor's radius, a size typed into it reaches the cursor, and
// detaching hides the bar unless it is pinned.
#include <gtest/gtest.h>

#include <memory>

#include "editor/view/LayoutView.h"
#include "platform/framework/View.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tools/CircleCursor.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/CircleCsrPropBar.h"

namespace {

// Dispatches what is waiting, but at most 10000 messages, so windows that keep posting to each
// other cannot hang the test.
void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

class CircleCsrPropBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 40, 40, 900, 600, SWP_NOZORDER);
    // The view is handed over to the frame; the fixture keeps no pointer to it and does not delete
    // it.
    auto* view = new CLayoutView();
    ASSERT_TRUE(view->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view);
    frame_->EnableDocking(CBRS_ALIGN_ANY);
    auto bar = std::make_unique<CCircleCsrPropBar>();
    // The plain pointer is taken before the move, since the frame owns the bar from AddBar on. It
    // is valid only until frame_ is reset.
    bar_ = bar.get();
    frame_->AddBar(std::move(bar));
    ASSERT_EQ(bar_->CreatePropBar(frame_.get(), 1069, "", true, false), 1);
    frame_->DockDefaultBars();
    frame_->ActivateFrame(SW_SHOW);
    // Starts hidden, so that a visible bar in the test can only come from attaching the cursor.
    frame_->ShowBar(bar_, false, false);
    Pump();
  }
  void TearDown() override {
    // The frame takes the bar with it, and the messages left over are dispatched while the test's
    // store is still current.
    frame_.reset();
    Pump();
    CurrentSettingsStore = saved_;
  }
  bool Shown() const { return IsWindowVisible(bar_->GetSafeHwnd()) != FALSE; }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CCircleCsrPropBar* bar_ = nullptr;
};

TEST_F(CircleCsrPropBarTest, TheBarShowsAndEditsTheAttachedCursorsSize) {
  EXPECT_EQ(GetCircleCsrPropBar(), bar_);
  CCircleCursor cursor;
  cursor.SetSize(1.5f);
  bar_->AttachCursor(&cursor);
  Pump();
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(bar_->GetItemValue(kCircleCsrSize, 0, 0), 1.5f);
  // Only fills the field; the cursor keeps 1.5 until Apply carries the 2.5 over.
  bar_->ShowItemValue(kCircleCsrSize, 2.5f, 1, 0, 0, 0);
  bar_->Apply(bar_->FindItemControl(kCircleCsrSize), 0);
  EXPECT_FLOAT_EQ(cursor.GetSize(), 2.5f);
  // The cursor is a local of the test, so it is detached while it still exists.
  bar_->DetachCursor();
  Pump();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(bar_->GetOwner(), nullptr);
  // Without a cursor an entry changes nothing.
  bar_->ShowItemValue(kCircleCsrSize, 4, 1, 0, 0, 0);
  // With no owner the 4 has nowhere to go, and the former cursor stays at 2.5.
  bar_->Apply(nullptr, 0);
  EXPECT_FLOAT_EQ(cursor.GetSize(), 2.5f);
}

}  // namespace
