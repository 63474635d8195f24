// Rasterizing in the main frame: the bitmap's pixel size follows the
// resolution and the margin (a negative resolution asks for a height in
// pixels), its pixels are the graphic's rendering, it stands beside the
// source; a region larger than the raster engine renders is refused before
// anything is made. The tool started by its command shows the Rasterize
// bar, a typed pixel width sets the resolution, and Done replaces the
// graphic in one undo step (or keeps it beside the bitmap with Replace
// off).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "bitmaps/LeadBitmap.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "raster/RenderGraphicToBitmap.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "tools/raster/RasterizeTool.h"
#include "ui/propbars/bitmap/RasterizePropBar.h"

namespace {

// The view's transparent background on for a test, and off again.
struct ScopedTransparentBackground {
  int was = Globals.TransBG;
  ScopedTransparentBackground() { Globals.TransBG = 1; }
  ~ScopedTransparentBackground() { Globals.TransBG = was; }
};

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

class RasterizeGraphicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    InstallRasterizeTool();
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, 1159));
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
  // A 2 x 1 rectangle at (3, 4) without stroke.
  CGraphic* Shape() {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("shape");
    g.AddRectLoop(0, 1, 2, 0);
    g.CalcBoundsFromVectors();
    g.Org = FPOINT(3, 4);
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    part->ClearStroke();
    return part;
  }
  void StartTool(CGraphic* shape) {
    Editor().SelectGraphic(shape);
    Editor().DispatchLayoutCommand(nullptr, kCmdRasterizeTool, 0);
    Pump();
    ASSERT_NE(CRasterizeTool::GetRunning(), nullptr);
  }
  bool Has(CGraphic* graphic) {
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at))
      if (g == graphic) return true;
    return false;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CRasterizePropBar* bar_ = nullptr;
};

TEST_F(RasterizeGraphicTest, ThePixelSizeFollowsTheResolutionAndTheMargin) {
  CGraphic* shape = Shape();
  struct Case {
    float resolution, margin;
    int width, height;
  };
  const Case cases[] = {{72, 0.05f, 151, 79}, {-200, 0.05f, 381, 200}, {36, 0, 72, 36}};
  for (const Case& c : cases) {
    std::unique_ptr<CGraphic> made(
        Editor().RasterizeGraphic(shape, c.resolution, 1, false, c.margin, nullptr));
    ASSERT_NE(made, nullptr) << c.resolution;
    const CLeadBitmap* bitmap = made->GetLeadBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), c.width) << c.resolution;
    EXPECT_EQ(bitmap->GetHeight(), c.height) << c.resolution;
    // Beside the source at the region's height, bottoms level.
    const FRECT placed = made->GetRotatedBounds();
    EXPECT_NEAR(placed.top - placed.bottom, 1 + 2 * c.margin, 1e-3);
    EXPECT_NEAR(placed.left, shape->GetRotatedBounds().right, 1e-3);
    EXPECT_NEAR(placed.bottom, shape->GetRotatedBottom(), 1e-3);
  }
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(RasterizeGraphicTest, TheBitmapsPixelsAreTheGraphicsRendering) {
  CGraphic* shape = Shape();
  // A hole off the centre: a wrong mapping or a flipped image moves it.
  shape->AddCircleLoop(1.6f, 0.65f, 0.25f);
  shape->CalcBoundsFromVectors();
  std::unique_ptr<CGraphic> made(Editor().RasterizeGraphic(shape, 36, 1, false, 0, nullptr));
  ASSERT_NE(made, nullptr);
  const CLeadBitmap* bitmap = made->GetLeadBitmap();
  ASSERT_NE(bitmap, nullptr);
  CLeadBitmap expected;
  ASSERT_TRUE(RenderGraphicPixels(shape, bitmap->GetWidth(), bitmap->GetHeight(), expected));
  // The reference's colours are over white where it is uncovered; an
  // edge pixel may be drawn without smoothing here, so a pixel matches when
  // the reference has its colour within one pixel of it.
  const auto near = [](unsigned a, unsigned b) {
    const unsigned want = (b >> 24) == 0 ? 0xFFFFFFu : (b & 0xFFFFFFu);
    for (int k = 0; k < 24; k += 8)
      if (std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((want >> k) & 0xFF)) > 64)
        return false;
    return true;
  };
  const int w = bitmap->GetWidth(), h = bitmap->GetHeight();
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int u = x + dx, v = y + dy;
          found = u >= 0 && v >= 0 && u < w && v < h &&
                  near(bitmap->GetPixel(x, y), expected.GetPixel(u, v));
        }
      differing += found ? 0 : 1;
    }
  EXPECT_EQ(differing, 0);
}

TEST_F(RasterizeGraphicTest, ARegionTooLargeIsRefusedWithAMessageAndNothingMade) {
  CGraphic* shape = Shape();
  const int count = Editor().GetGraphicCount();
  EXPECT_EQ(Editor().RasterizeGraphic(shape, 100000, 1, false, 0, nullptr), nullptr);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(Editor().GetGraphicCount(), count);
  // The quick route leaves the shape and no empty undo step.
  History().Clear();
  EXPECT_EQ(Editor().QuickRasterize(shape, 100000, false, nullptr), nullptr);
  EXPECT_EQ(MessageBoxScript::Shown().size(), 2u);
  EXPECT_TRUE(Has(shape));
  EXPECT_EQ(History().GetSize(), 0);
}

TEST_F(RasterizeGraphicTest, TheBarsPixelWidthSetsTheResolutionAndDoneReplacesInOneStep) {
  CGraphic* shape = Shape();
  ASSERT_NO_FATAL_FAILURE(StartTool(shape));
  EXPECT_TRUE(IsWindowVisible(bar_->GetSafeHwnd()));
  EXPECT_EQ(bar_->GetGraphic(), shape);
  EXPECT_TRUE(bar_->IsItemChecked(kRzReplace));
  bar_->SetItemValue(kRzWidth, 144, 1);
  bar_->Apply(bar_->FindItemControl(kRzWidth), 0);
  EXPECT_FLOAT_EQ(bar_->GetResolution(), 72);
  EXPECT_EQ(bar_->GetItemInt(kRzHeight), 72);

  bar_->ShowItemValue(kRzDpi, 36, 1, 0, 0, 0);
  bar_->Apply(bar_->FindItemControl(kRzDpi), 0);
  const int steps = History().GetSize();
  EXPECT_TRUE(bar_->OnBarCommand(kRzDone));
  Pump();
  // The bitmap alone, where the shape was.
  ASSERT_EQ(Editor().GetGraphicCount(), 1);
  void* at = nullptr;
  CGraphic* made = Editor().GetNextGraphic(at);
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made->GetLeadBitmap(), nullptr);
  EXPECT_EQ(made->GetLeadBitmap()->GetHeight(), static_cast<int>(1.1f * 36));
  EXPECT_NEAR(made->GetRotatedBounds().left, 3 - 0.05f, 1e-3);
  EXPECT_NEAR(made->GetRotatedBottom(), 4 - 0.05f, 1e-3);
  ASSERT_EQ(History().GetSize(), steps + 1);
  EXPECT_STREQ(History().GetAt(steps)->GetName(), "Rasterize");
  History().Undo();
  ASSERT_EQ(Editor().GetGraphicCount(), 1);
  at = nullptr;
  CGraphic* back = Editor().GetNextGraphic(at);
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->NeedsTransparency(0));
  EXPECT_NE(CurrentSettingsStore->GetIntDefault("RasterizeDPI", 0), 0);
}

TEST_F(RasterizeGraphicTest, ReplaceOffKeepsTheSourceBesideTheBitmap) {
  CGraphic* shape = Shape();
  ASSERT_NO_FATAL_FAILURE(StartTool(shape));
  bar_->SetItemCheck(kRzReplace, false);
  EXPECT_TRUE(bar_->OnBarCommand(kRzDone));
  Pump();
  EXPECT_TRUE(Has(shape));
  EXPECT_EQ(Editor().GetGraphicCount(), 2);
  CGraphic* made = Editor().GetCurPart();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, shape);
  EXPECT_NEAR(made->GetRotatedBounds().left, shape->GetRotatedBounds().right, 1e-3);
}

TEST_F(RasterizeGraphicTest, TheQuickCommandsRasterizeAtTheirResolutionAndReplaceInOneStep) {
  // The 2 x 1 shape with the stored margin .05 of its height on every
  // side: 2.1 x 1.1 inches.
  const struct {
    UINT command;
    float dpi;
  } cases[] = {{24524, 75}, {24526, 100}, {24527, 150}, {24525, 200}, {24528, 300}};
  for (const auto& c : cases) {
    CGraphic* shape = Shape();
    Editor().SelectGraphic(shape);
    History().Clear();
    EXPECT_EQ(Editor().DispatchLayoutCommand(nullptr, c.command, 0), 1) << c.dpi;
    Pump();
    ASSERT_EQ(Editor().GetGraphicCount(), 1) << c.dpi;
    CGraphic* made = Editor().GetCurPart();
    ASSERT_NE(made, nullptr) << c.dpi;
    ASSERT_NE(made->GetLeadBitmap(), nullptr) << c.dpi;
    // Whole pixels of the region, truncated.
    EXPECT_NEAR(made->GetLeadBitmap()->GetWidth(), c.dpi * 2.1, 1) << c.dpi;
    EXPECT_NEAR(made->GetLeadBitmap()->GetHeight(), c.dpi * 1.1, 1) << c.dpi;
    EXPECT_NEAR(made->GetRotatedBounds().left, 3 - 0.05f, 1e-3) << c.dpi;
    ASSERT_EQ(History().GetSize(), 1) << c.dpi;
    EXPECT_STREQ(History().GetAt(0)->GetName(), "QuickRasterize");
    History().Undo();
    ASSERT_EQ(Editor().GetGraphicCount(), 1) << c.dpi;
    void* at = nullptr;
    CGraphic* back = Editor().GetNextGraphic(at);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->NeedsTransparency(0)) << c.dpi;
    Editor().DeleteGraphic(back, false, false);
  }
}

TEST_F(RasterizeGraphicTest, TheBackgroundColourFillsAnOpaqueBitmapAndTheViewsStateComesBack) {
  CGraphic* shape = Shape();
  ASSERT_NO_FATAL_FAILURE(StartTool(shape));
  ScopedTransparentBackground transparent;
  bar_->SetItemCheck(kRzReplace, false);
  bar_->SetItemCheck(kRzTransparent, false);
  CColor6 red;
  red.InitFromCOLORREF(RGB(255, 0, 0));
  // The colour picked while the tool runs goes to the well, not to the
  // shape.
  SendMessage(Editor().GetWorkWindow(), kToolMsgColorPicked, 1, reinterpret_cast<LPARAM>(&red));
  EXPECT_EQ(bar_->BackgroundWell().GetColor().ToCOLORREF(), RGB(255, 0, 0));
  const CColor6 page = Editor().GetLayoutPage().Background;
  EXPECT_TRUE(bar_->OnBarCommand(kRzDone));
  Pump();
  CGraphic* made = Editor().GetCurPart();
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made, shape);
  const CLeadBitmap* bitmap = made->GetLeadBitmap();
  ASSERT_NE(bitmap, nullptr);
  // The margin's corner pixel is the background, opaque.
  EXPECT_EQ(bitmap->GetPixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(bitmap->GetPixel(0, 0) >> 24, 0xFFu);
  EXPECT_EQ(Globals.TransBG, 1);
  EXPECT_EQ(Editor().GetLayoutPage().Background.IsSet(), page.IsSet());
  if (page.IsSet())
    EXPECT_EQ(Editor().GetLayoutPage().Background.ToCOLORREF(), page.ToCOLORREF());
}

}  // namespace
