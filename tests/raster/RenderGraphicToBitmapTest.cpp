// A graphic rendered by the raster engine into a bitmap of its own: the
// size follows the bounds' proportions, uncovered pixels stay white with
// alpha 0, the graphic becomes a bitmap graphic where it lay, and the undo
// step is recorded only when asked.
#include <gtest/gtest.h>

#include <utility>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/LeadBitmap.h"
#include "core/undo/ActionHistory.h"
#include "editor/PartEditor.h"
#include "editor/drawing/NumberLabelList.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/RenderGraphicToBitmap.h"
#include "render/DrawingEngineSelection.h"
#include "tests/geometry/LetterShapes.h"

namespace {

constexpr COLORREF kRed = RGB(220, 0, 0);

class RenderGraphicToBitmapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Globals;
    Globals.PreCalcMode = 0;
    editor.CreateLists();
    editor.m_pHistory = &history;
    CPartEditor::SetCurrent(&editor);
  }
  void TearDown() override {
    history.Clear();
    editor.m_pHistory = nullptr;
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
    Globals = saved_;
  }
  CGraphic* Part(const char* name, FPOINT at) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(name);
    g->FillColor.InitFromCOLORREF(kRed);
    g->Org = at;
    return g;
  }
  static const CLeadBitmap* BitmapOf(const CGraphic& g) {
    return g.Blender && g.Blender->Kind == BLEND_KIND_BITMAP ? g.Blender->GetLeadBitmap() : nullptr;
  }

  CPartEditor editor;
  CActionHistory history;

 private:
  decltype(Globals) saved_;
};

TEST_F(RenderGraphicToBitmapTest, TheLetterOBecomesItsPictureWithClearCornersAndHole) {
  CGraphic* o = Part("O", FPOINT(5, 5));
  const LetterShape shape = AddLetterO(*o->Vecs);
  o->CalcBoundsFromVectors();
  o->RecalcBoundsAndOrigin(0, 0, nullptr);
  const FRECT before = o->GetRotatedBounds();

  ASSERT_TRUE(RenderGraphicToBitmap(o, 100, false, 1));
  EXPECT_EQ(history.GetSize(), 0);
  const CLeadBitmap* bitmap = BitmapOf(*o);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_EQ(bitmap->GetWidth(), 100);
  ASSERT_EQ(bitmap->GetHeight(), 100);
  // Shape point (x, y), y up over 0.5..2.5, to its pixel (rows top-down).
  auto pixel = [&](FPOINT p) {
    const int x = static_cast<int>((p.x - 0) / 2 * 100);
    const int y = static_cast<int>((2.5f - p.y) / 2 * 100);
    return bitmap->GetPixel(x, y);
  };
  for (FPOINT p : shape.ink) {
    const unsigned argb = pixel(p);
    // A full cover blends to 254 of 255.
    EXPECT_GE(argb >> 24, 254u) << p.x << "," << p.y;
    EXPECT_GT((argb >> 16) & 0xFF, 200u);
    EXPECT_LT(argb & 0xFF, 30u);
  }
  for (FPOINT p : shape.inHoles) EXPECT_EQ(pixel(p), 0x00FFFFFFu) << p.x << "," << p.y;
  EXPECT_EQ(bitmap->GetPixel(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(bitmap->GetPixel(99, 99), 0x00FFFFFFu);

  // The picture lies where the letter lay, at its size and unturned.
  const FRECT after = o->GetRotatedBounds();
  EXPECT_NEAR(after.left, before.left, 1e-3);
  EXPECT_NEAR(after.bottom, before.bottom, 1e-3);
  EXPECT_NEAR(after.right - after.left, 2, 1e-3);
  EXPECT_NEAR(after.top - after.bottom, 2, 1e-3);
}

TEST_F(RenderGraphicToBitmapTest, WidthFollowsTheBoundsAndUndoGivesTheOutlineBack) {
  CGraphic* bar = Part("bar", FPOINT(1, 1));
  bar->AddRectLoop(0, 1, 2, 0);
  bar->CalcBoundsFromVectors();
  bar->Rotation = 0;
  const int vectors = bar->GetVectorCount();

  ASSERT_TRUE(RenderGraphicToBitmap(bar, 100, true, 1));
  const CLeadBitmap* bitmap = BitmapOf(*bar);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetWidth(), 200);
  EXPECT_EQ(bitmap->GetHeight(), 100);
  EXPECT_GE(bitmap->GetPixel(100, 50) >> 24, 254u);
  ASSERT_EQ(history.GetSize(), 1);

  history.Undo();
  EXPECT_EQ(BitmapOf(*bar), nullptr);
  EXPECT_EQ(bar->GetVectorCount(), vectors);
}

// The render draws a copy of its own: the layout's run and tube numbers,
// its graphics and its undo history are left as they were.
TEST_F(RenderGraphicToBitmapTest, RenderingLeavesTheLayoutsLabelsAndGraphics) {
  CGraphic* bar = Part("bar", FPOINT(1, 1));
  bar->AddRectLoop(0, 1, 2, 0);
  bar->CalcBoundsFromVectors();
  GetLEDRunNumberLabels().Add(1, 1, 7, bar);
  GetNeonTubeNumberLabels().Add(2, 1, 3, bar);

  CLeadBitmap pixels;
  ASSERT_TRUE(RenderGraphicPixels(bar, 40, 20, pixels));
  EXPECT_GE(pixels.GetPixel(20, 10) >> 24, 254u);
  EXPECT_EQ(GetLEDRunNumberLabels().GetCount(), 1);
  EXPECT_EQ(GetNeonTubeNumberLabels().GetCount(), 1);
  EXPECT_EQ(editor.GetGraphicCount(), 1);
  EXPECT_EQ(history.GetSize(), 0);
  GetLEDRunNumberLabels().Clear();
  GetNeonTubeNumberLabels().Clear();
}

TEST_F(RenderGraphicToBitmapTest, NoAreaRendersNothing) {
  CGraphic* line = Part("line", FPOINT(0, 0));
  line->AddRectLoop(0, 0, 2, 0);
  line->CalcBoundsFromVectors();
  EXPECT_FALSE(RenderGraphicToBitmap(line, 100, true, 1));
  EXPECT_EQ(BitmapOf(*line), nullptr);
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_FALSE(RenderGraphicToBitmap(nullptr, 100, false, 1));
}

}  // namespace
