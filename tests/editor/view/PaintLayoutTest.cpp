// The layout painter: the grid of an empty layout, the stop flag set while
// drawing, the isolation of the current group, and a golden picture of a
// page with its grid, three graphics and two guides.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/PartEditor.h"
#include "editor/guides/Guideline.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/gdi/GdiDrawing.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/RecordingDrawingEngine.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestPaths.h"

namespace {

constexpr int kW = 200;
constexpr int kH = 100;

// An engine that sets the stop flag while it draws the graphic named.
class StoppingEngine : public CRecordingDrawingEngine {
 public:
  int DrawGraphic(CGraphic* graphic, HDC dc, const DRAWREQUEST& request, DWORD flags) override {
    if (graphic == stopAt && editor) editor->SetViewFlags(kViewStopPaint, true);
    return CRecordingDrawingEngine::DrawGraphic(graphic, dc, request, flags);
  }
  CGraphic* stopAt = nullptr;
  CPartEditor* editor = nullptr;
};

// The page 0..20 x 0..10 at ten pixels per unit on a 200 x 100 surface.
class PaintLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    editor.SetLayerList(&layers);
    layer = layers.GetAt(0);
    ASSERT_TRUE(surface.Create(kW, kH, 0, "paint"));
    surface.FillPixels(0xFFFFFFFF);
    REALWNDSETUP setup;
    setup.dc = surface.GetMemDC();
    setup.world.InitLBRT(0, 0, 20, 10);
    setup.device = RECT{0, 0, kW, kH};
    editor.Setup(setup);
    editor.m_PageWidth = 20;
    editor.m_PageHeight = 10;
    editor.GetGrid() = CGrid{5, 5, 0};
    editor.SetViewFlags(kViewShowGuides | kViewShowLoopDir | kViewShowColors, false);
  }
  void TearDown() override {
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
  }
  CGraphic* Square(float x, float y, float size) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->AddRectLoop(0, size, size, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(x, y);
    g->LayerID = layer->GetId();
    return g;
  }
  COLORREF Pixel(int x, int y) { return GetPixel(surface.GetMemDC(), x, y) & 0x00FFFFFF; }
  RECT All() const { return RECT{0, 0, kW, kH}; }

  CLayerList layers;
  CLayer* layer = nullptr;
  CPartEditor editor;
  CDIBRenderSurface surface;
};

}  // namespace

TEST_F(PaintLayoutTest, EmptyLayoutStillDrawsTheGrid) {
  CRecordingDrawingEngine engine;
  ScopedRasterEngine current(&engine);
  editor.GetGrid().flags = kGridShown;
  EXPECT_EQ(editor.PaintLayout3(All(), false, 0), 1);
  EXPECT_TRUE(engine.drawn.empty());
  // The grid point (5, 5) is the window point (50, 50): it and its left
  // neighbour are black, the pixels around them are not.
  EXPECT_EQ(Pixel(50, 50), 0u);
  EXPECT_EQ(Pixel(49, 50), 0u);
  EXPECT_EQ(Pixel(51, 50), 0x00FFFFFFu);
  EXPECT_EQ(Pixel(50, 49), 0x00FFFFFFu);
  // The page's own edges at 0 are grid lines; its far edges are not.
  EXPECT_EQ(Pixel(0, 100 - 1), 0x00FFFFFFu);
  // A suspended paint draws nothing unless forced.
  surface.FillPixels(0xFFFFFFFF);
  editor.SetPaintSuspended(true);
  EXPECT_EQ(editor.PaintLayout3(All(), false, 0), 1);
  EXPECT_EQ(Pixel(50, 50), 0x00FFFFFFu);
  EXPECT_EQ(editor.PaintLayout3(All(), true, 0), 1);
  EXPECT_EQ(Pixel(50, 50), 0u);
}

TEST_F(PaintLayoutTest, StopFlagEndsTheLayerPassButNotTheOverlays) {
  StoppingEngine engine;
  ScopedRasterEngine current(&engine);
  ScopedGlobal above(Globals.GuidesAreAbove, 1);
  std::vector<CGraphic*> all;
  for (int i = 0; i < 5; ++i) all.push_back(Square(static_cast<float>(i * 3), 1, 2));
  engine.stopAt = all[1];
  engine.editor = &editor;
  editor.GetGrid().flags = kGridShown;
  editor.SetViewFlags(kViewShowGuides, true);
  Guideline guide;
  guide.Set(0, 8, kGuideHorizontal | kGuideSolid);
  editor.AddGuide(guide, false);
  EXPECT_EQ(editor.PaintLayout3(All(), false, 0), 1);
  const std::vector<CGraphic*> expected = {all[0], all[1]};
  EXPECT_EQ(engine.drawn, expected);
  EXPECT_EQ(editor.GetDrawnObjectCount(), 2);
  EXPECT_EQ(Pixel(50, 50), 0u);            // the grid
  EXPECT_EQ(Pixel(120, 20), 0x00FF0000u);  // the guide at y = 8, blue
  // The next paint clears the flag and draws everything.
  engine.drawn.clear();
  engine.stopAt = nullptr;
  editor.PaintLayout3(All(), false, 0);
  EXPECT_EQ(engine.drawn.size(), 5u);
}

TEST_F(PaintLayoutTest, IsolationShowsOnlyTheCurrentGroup) {
  CRecordingDrawingEngine engine;
  ScopedRasterEngine current(&engine);
  CGraphic* a = Square(1, 1, 1);
  CGraphic* b = Square(4, 1, 1);
  CGraphic* outside = Square(8, 1, 1);
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  editor.SimpleSelectGraphic(group);
  editor.PaintLayout3(All(), false, 0);
  EXPECT_EQ(engine.drawn.size(), 3u);
  engine.drawn.clear();
  editor.SetLayoutFlags(kLayoutCurrentGroupOnly, true);
  editor.PaintLayout3(All(), false, 0);
  const std::vector<CGraphic*> expected = {a, b};
  EXPECT_EQ(engine.drawn, expected);
  // A hidden graphic (PF3 0x800) is left out unless hidden ones are drawn.
  editor.SetLayoutFlags(kLayoutCurrentGroupOnly, false);
  outside->Flags3 |= 0x800;
  engine.drawn.clear();
  editor.PaintLayout3(All(), false, 0);
  EXPECT_EQ(engine.drawn.size(), 2u);
  editor.SetDrawHidden(true);
  engine.drawn.clear();
  editor.PaintLayout3(All(), false, 0);
  EXPECT_EQ(engine.drawn.size(), 3u);
}

TEST_F(PaintLayoutTest, GoldenPageWithGridGraphicsAndGuides) {
  ScopedGlobal mode(Globals.DrawingMode, kStandardDrawingMode);
  SelectDrawingEngine(kStandardDrawingMode, true);
  editor.SetLayoutFlags(kLayoutFixedPageSize, true);
  editor.m_PageWidth = 18;
  editor.m_PageHeight = 9;
  editor.GetGrid() = CGrid{2, 2, kGridShown};
  editor.SetViewFlags(kViewShowGuides, true);
  Square(1, 1, 3);
  Square(6, 2, 4);
  Square(12, 4, 2);
  editor.AddVerticalGuide(10, 0);
  editor.AddHorizontalGuide(7, kGuideSolid);
  editor.PaintBackground(All(), true);
  editor.PaintLayout3(All(), false, 0);

  const std::string path = FixturesFolder() + "/editor/paint-layout.png";
  QImage drawn(kW, kH, QImage::Format_RGB32);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const COLORREF c = Pixel(x, y);
      drawn.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
  const char* rewrite = std::getenv("LUMAFORM_REWRITE_GOLDENS");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(drawn.save(QString::fromStdString(path), "PNG")) << path;
    return;
  }
  QImage expected(QString::fromStdString(path));
  ASSERT_FALSE(expected.isNull()) << "missing golden image " << path;
  expected = expected.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(expected.size(), drawn.size());
  int differing = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) differing += expected.pixel(x, y) != drawn.pixel(x, y);
  EXPECT_EQ(differing, 0);
}
