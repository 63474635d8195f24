// Quick vectorizing in the main frame: command 24611 on a bitmap shows the
// Quick Vectorize bar; Preview traces the bitmap at its pixels per unit
// into a group beside it without an undo step, a second Preview with the
// same values traces nothing again, and other values replace the preview;
// Done keeps the trace as one undo step "Quick Vectorize"; leaving the
// tool removes the preview; a bitmap without black pixels gives no group
// and says so.
#include <gtest/gtest.h>

#include <memory>

#include "bitmaps/BitmapPool.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "tools/raster/QuickVectorizeTool.h"
#include "ui/propbars/bitmap/QuickVectorizePropBar.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

constexpr int kWidth = 1000, kHeight = 500;

class QuickVectorizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    InstallQuickVectorizeTool();
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1267));
    HookBarRequests(*frame_, *bar_);
    Pump();
    Editor().m_PageWidth = 20;
    Editor().m_PageHeight = 20;
  }
  void TearDown() override {
    Editor().ResetEditTool(true);
    UnhookBarRequests();
    frame_.reset();
    Pump();
    MessageBoxScript::Clear();
    CurrentSettingsStore = saved_;
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  CActionHistory& History() { return *Editor().m_pHistory; }
  // A bitmap of 1000 x 500 pixels shown 4 x 2 units at (2, 2): white, with
  // a black disc of radius 150 pixels about pixel (500, 250) when asked.
  CGraphic* AddBitmap(bool disc) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("disc.png");
    g.AddRectLoop(0, 1, 1, 0);
    g.CalcBoundsFromVectors();
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    CLeadBitmap* bitmap = CBitmapPool::Get().NewBitmap();
    EXPECT_EQ(bitmap->Create(kWidth, kHeight, 32), LEAD_SUCCESS);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const int dx = x - 500, dy = y - 250;
        bitmap->SetPixel(x, y, disc && dx * dx + dy * dy < 150 * 150 ? 0xFF000000u : 0xFFFFFFFFu);
      }
    part->Blender->SetBitmap(bitmap);
    part->SetBitmapDimensions(4, 2, true, false);
    part->Translate(2 - part->Org.x, 2 - part->Org.y, 0);
    part->Update(0, 0);
    Editor().SelectGraphic(part);
    return part;
  }
  void StartTool() {
    Editor().DispatchLayoutCommand(nullptr, kCmdQuickVectorize, 0);
    Pump();
    ASSERT_NE(CQuickVectorizeTool::GetRunning(), nullptr);
  }
  int CountParts() {
    int n = 0;
    void* at = nullptr;
    while (Editor().GetNextGraphic(at)) ++n;
    return n;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CQuickVectorizePropBar* bar_ = nullptr;
};

TEST_F(QuickVectorizeTest, PreviewTracesBesideTheBitmapOnceAndDoneKeepsItInOneStep) {
  CGraphic* bitmap = AddBitmap(true);
  ASSERT_NO_FATAL_FAILURE(StartTool());
  EXPECT_TRUE(IsWindowVisible(bar_->GetSafeHwnd()));
  EXPECT_EQ(bar_->GetSource(), bitmap);
  const int steps = History().GetSize();

  EXPECT_TRUE(bar_->OnBarCommand(kQvPreview));
  EXPECT_DOUBLE_EQ(bar_->GetResolution(), 250);
  CBaseGraphic* first = bar_->GetResult();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(History().GetSize(), steps);
  EXPECT_EQ(CountParts(), 2);
  // The disc's pixels, columns 351 to 649 and rows 101 to 399 of the
  // bitmap at (2, 2) to (6, 4), stand 4.2 to the right: the bitmap's frame
  // moved by its width and 5 % more.
  const FRECT box = first->GetRotatedBounds();
  const float pixel = 1.0f / 250;
  EXPECT_NEAR(box.left, 2 + 351 * pixel + 4.2f, pixel);
  EXPECT_NEAR(box.right, 2 + 650 * pixel + 4.2f, pixel);
  EXPECT_NEAR(box.top, 4 - 101 * pixel, pixel);
  EXPECT_NEAR(box.bottom, 4 - 400 * pixel, pixel);
  EXPECT_EQ(store_.GetIntDefault("QVecSpecSize", -1), 2);

  // The same values again: the same preview.
  EXPECT_TRUE(bar_->OnBarCommand(kQvPreview));
  EXPECT_EQ(bar_->GetResult(), first);
  EXPECT_EQ(CountParts(), 2);
  // Another black level: the preview replaced.
  bar_->ShowItemValue(kQvBlackLevel, 0.9f, 1, 0, 0, 0);
  EXPECT_TRUE(bar_->OnBarCommand(kQvPreview));
  EXPECT_EQ(CountParts(), 2);
  EXPECT_FLOAT_EQ(bar_->GetSettings().blackLevel, 0.9f);
  EXPECT_EQ(History().GetSize(), steps);

  EXPECT_TRUE(bar_->OnBarCommand(kQvDone));
  Pump();
  EXPECT_EQ(CQuickVectorizeTool::GetRunning(), nullptr);
  EXPECT_EQ(CountParts(), 2);
  ASSERT_EQ(History().GetSize(), steps + 1);
  EXPECT_STREQ(History().GetAt(steps)->GetName(), "Quick Vectorize");
  History().Undo();
  EXPECT_EQ(CountParts(), 1);
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(QuickVectorizeTest, LeavingTheToolRemovesThePreview) {
  AddBitmap(true);
  ASSERT_NO_FATAL_FAILURE(StartTool());
  const int steps = History().GetSize();
  EXPECT_TRUE(bar_->OnBarCommand(kQvPreview));
  EXPECT_EQ(CountParts(), 2);
  Editor().ResetEditTool(true);
  Pump();
  EXPECT_EQ(CQuickVectorizeTool::GetRunning(), nullptr);
  EXPECT_EQ(CountParts(), 1);
  EXPECT_EQ(History().GetSize(), steps);
}

TEST_F(QuickVectorizeTest, ABitmapWithoutBlackPixelsGivesNoGroupAndSaysSo) {
  AddBitmap(false);
  ASSERT_NO_FATAL_FAILURE(StartTool());
  const int steps = History().GetSize();
  EXPECT_TRUE(bar_->OnBarCommand(kQvDone));
  Pump();
  EXPECT_EQ(CountParts(), 1);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  // The empty undo group leaves no step.
  EXPECT_EQ(History().GetSize(), steps);
}

TEST_F(QuickVectorizeTest, TheCommandNeedsABitmap) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.AddRectLoop(0, 1, 1, 0);
  g.CalcBoundsFromVectors();
  CGraphic* shape = Editor().AddPart(g, false, false, 0);
  Editor().SelectGraphic(shape);
  Editor().DispatchLayoutCommand(nullptr, kCmdQuickVectorize, 0);
  Pump();
  EXPECT_EQ(CQuickVectorizeTool::GetRunning(), nullptr);
}

}  // namespace
