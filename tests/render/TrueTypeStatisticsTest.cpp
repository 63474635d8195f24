// A statistics label on the layout view: in the TrueType statistics mode
// its template-text object draws the text in the label's box, through the
// standard engine and through the raster engine; with the mode off the
// graphic shows its own outline, the text's rectangle.
#include "render/TrueTypeStatistics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/Color6.h"
#include "editor/LayoutDisplay.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/records/TTDrawObj.h"
#include "led/stats/RealTimeStats.h"
#include "led/stats/TrueTypeStatsMode.h"
#include "platform/framework/FrameWnd.h"
#include "raster/AGG2DrawingEngine.h"
#include "render/DrawingEngine.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/RecordingDrawingEngine.h"

namespace {

class TrueTypeStatisticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HostLayoutView(frame_, view_, 640, 400));
    CLayoutEditor& editor = view_->GetEditor();
    editor.SetLayoutSizeAndGrid(24, 15, 0.5f, 0.5f);
    editor.ZoomOut(true, true);
    const std::string templateText = "$TOTAL_MODULE_COUNT";
    label_ = CreateStatsTextObject(editor, "[label]", 4, 12, 2.0f, &templateText, false);
    ASSERT_NE(label_, nullptr);
    label_->SetFillColor(CColor6(), 0);
    label_->SetStrokeColor(CColor6());
    label_->TTDrawObj->SetText("8888 mods\r\n88.8 W", label_);
    label_->Update(0, 0);
  }
  void TearDown() override { frame_.reset(); }

  // Inked pixels of the display (not paper white; the outline is drawn in
  // the outline colour, the text in black): along the label's top edge,
  // where a line of text has no ink yet, and inside the box away from its
  // edges.
  struct Ink {
    int edge = 0, edgeSamples = 0;
    int inside = 0;
  };
  Ink Look() {
    CLayoutEditor& editor = view_->GetEditor();
    editor.DBUpdate(0, nullptr);
    const FRECT b = label_->GetRotatedBounds();
    const POINT topLeft = editor.RealToWindow(FPOINT(b.left, b.top));
    const POINT bottomRight = editor.RealToWindow(FPOINT(b.right, b.bottom));
    auto dark = [](int x, int y) {
      const DWORD* p = g_Display.GetPixelPtrChecked(x, y);
      if (!p) return false;
      return ((*p >> 16) & 0xFF) < 220 || ((*p >> 8) & 0xFF) < 220 || (*p & 0xFF) < 220;
    };
    Ink ink;
    for (int x = topLeft.x + 4; x < bottomRight.x - 4; ++x) {
      ++ink.edgeSamples;
      bool hit = false;
      for (int dy = -1; dy <= 1; ++dy) hit = hit || dark(x, topLeft.y + dy);
      if (hit) ++ink.edge;
    }
    for (int y = topLeft.y + 4; y < bottomRight.y - 4; ++y)
      for (int x = topLeft.x + 4; x < bottomRight.x - 4; ++x)
        if (dark(x, y)) ++ink.inside;
    return ink;
  }

  std::unique_ptr<CFrameWnd> frame_;
  CLayoutView* view_ = nullptr;
  CGraphic* label_ = nullptr;
};

TEST_F(TrueTypeStatisticsTest, TheLabelShowsItsTextInTheModeAndItsRectangleWithout) {
  CLayoutEditor& editor = view_->GetEditor();
  ASSERT_EQ(CPartEditor::GetCurrent(), &editor);
  struct Engine {
    const char* name;
    CDrawingEngine* engine;  // null: the standard engine
  };
  for (const Engine& e : {Engine{"standard", nullptr}, Engine{"raster", nullptr}}) {
    SCOPED_TRACE(e.name);
    std::unique_ptr<ScopedRasterEngine> raster;
    if (std::string(e.name) == "raster")
      raster = std::make_unique<ScopedRasterEngine>(&TheFirstAGG2DrawingEngine());

    editor.GetLayoutPage().TrueTypeStatsMode = true;
    ASSERT_TRUE(IsTrueTypeStatsMode());
    const Ink text = Look();
    // Glyph strokes fill a good part of the box; the row along its top
    // edge is blank paper, not a drawn line.
    EXPECT_GT(text.inside, 400);
    EXPECT_LT(text.edge, text.edgeSamples / 4);

    editor.GetLayoutPage().TrueTypeStatsMode = false;
    const Ink outline = Look();
    EXPECT_GT(outline.edge, outline.edgeSamples * 9 / 10) << "the rectangle's top side";
    EXPECT_LT(outline.inside, text.inside / 10) << "no text inside the rectangle";
  }
}

TEST_F(TrueTypeStatisticsTest, OnlyLabelsInTheModeDrawThemselves) {
  CLayoutEditor& editor = view_->GetEditor();
  editor.GetLayoutPage().TrueTypeStatsMode = true;
  CGraphic plain;
  plain.Create(nullptr, nullptr, false);
  plain.AddRectLoop(0, 1, 1, 0);
  plain.RecalcBoundsDefault();
  EXPECT_FALSE(DrawTrueTypeStatistics(plain, nullptr));
  EXPECT_TRUE(DrawTrueTypeStatistics(*label_, nullptr));
  // The object's box follows the graphic before it draws.
  label_->MoveTopLeftTo(5, 12);
  ASSERT_TRUE(DrawTrueTypeStatistics(*label_, nullptr));
  EXPECT_FLOAT_EQ(label_->TTDrawObj->Rect.left, label_->GetRotatedBounds().left);
  editor.GetLayoutPage().TrueTypeStatsMode = false;
  EXPECT_FALSE(DrawTrueTypeStatistics(*label_, nullptr));
}

}  // namespace
