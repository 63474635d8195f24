// The raster drawing engine made current for a screen paint of a test
// editor: the paint pushes its clip into the global engine and pops it, and
// graphics with node arrays are regenerated through the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/AGGEngine2.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/RenderSurface.h"
#include "render/ScreenDrawingEngine.h"
#include "render/ViewFlags.h"
#include "services/settings/GlobalSettings.h"
#include "tests/graphics/MappingHost.h"
#include "tests/support/RecordingDrawingEngine.h"
#include "tests/support/ScopedGlobal.h"

namespace {

// The layout 0..20 x 0..10 at 10 pixels per unit on a 200 x 100 display.
class AGG2ScreenPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    editor.SetLayerList(&layers);
    ASSERT_TRUE(display.Create(200, 100, 0, "g_Display"));
    REALWNDSETUP setup;
    setup.dc = display.GetMemDC();
    setup.world.InitLBRT(0, 0, 20, 10);
    setup.device = RECT{0, 0, 200, 100};
    editor.Setup(setup);
  }
  void TearDown() override {
    CPartEditor::SetCurrent(nullptr);
    editor.Close();
  }
  // A square half a unit wide, its own corner (0, 0) placed at (5, 5), on
  // the first layer, with an empty node array.
  CGraphic* AddSquare() {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &host, false);
    g->Editor = &host;
    g->AddRectLoop(0, 0.5f, 0.5f, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(5, 5);
    g->LayerID = layers.GetAt(0)->GetId();
    if (!g->Nodes) g->Nodes = new CNodeArray;
    return g;
  }

  // A square of the given side with its bottom-left corner at (x, y), filled
  // with the colour, on the first layer.
  CGraphic* AddFilled(float x, float y, float side, COLORREF colour) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &host, false);
    g->Editor = &host;
    g->AddRectLoop(0, side, side, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(x, y);
    g->LayerID = layers.GetAt(0)->GetId();
    if (!g->Nodes) g->Nodes = new CNodeArray;
    g->FillColor = CColor6(nullptr, nullptr, colour);
    g->Type |= EO_REGEN;
    return g;
  }
  // A paint of the whole display, first made white, through the raster
  // engine.
  void PaintWhite() {
    display.FillPixels(0xFFFFFFFFu);
    display.MakeCurrent();
    {
      ScopedRasterEngine current(&TheFirstAGG2DrawingEngine());
      DRAWREQUEST request;
      request.rect = RECT{0, 0, 200, 100};
      EXPECT_EQ(DrawToScreen(&editor, request), 1);
    }
    display.RestorePrevious();
  }
  COLORREF At(int x, int y) {
    const DWORD p = *display.GetPixelPtr(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

  CLayerList layers;
  CPartEditor editor;
  MappingHost host{0, 0, 20, 10, 200, 100};
  CDIBRenderSurface display;
};

}  // namespace

TEST_F(AGG2ScreenPaint, PaintPushesAndPopsTheClipAndRegenerates) {
  CGraphic* g = AddSquare();

  CAGGEngine2& engine = TheAGGEngine2();
  const int generation = engine.clipGeneration;
  const int depth = engine.GetClipDepth();
  {
    ScopedRasterEngine current(&TheFirstAGG2DrawingEngine());
    ASSERT_TRUE(IsAGG2DrawingEngine());
    DRAWREQUEST request;
    request.rect = RECT{0, 0, 200, 100};
    EXPECT_EQ(DrawToScreen(&editor, request), 1);
  }
  EXPECT_EQ(engine.clipGeneration, generation + 1);
  EXPECT_EQ(engine.GetClipDepth(), depth);
  // The paint counts its own regenerations from 0.
  EXPECT_EQ(engine.screenRegenCount, 1);
  const CNodeArray* drawn = ScreenDrawNodes(*g);
  ASSERT_FALSE(drawn->Nodes.empty());
  // The nodes are placed: the loop lies at the graphic's position.
  EXPECT_GE(drawn->Bounds.left, 4.4f);
  EXPECT_LE(drawn->Bounds.right, 5.6f);
}

TEST_F(AGG2ScreenPaint, AThumbnailBetweenTwoPaintsLeavesTheScreenEnginesClipState) {
  CGraphic* g = AddSquare();
  const auto paint = [&] {
    ScopedRasterEngine current(&TheFirstAGG2DrawingEngine());
    DRAWREQUEST request;
    request.rect = RECT{0, 0, 200, 100};
    EXPECT_EQ(DrawToScreen(&editor, request), 1);
  };
  struct ClipState {
    int generation, cachedGeneration, depth;
    const void* cachedGroup;
    RECT clip;
    int stateClip[4];
    bool operator==(const ClipState& o) const {
      return generation == o.generation && cachedGeneration == o.cachedGeneration &&
             depth == o.depth && cachedGroup == o.cachedGroup &&
             std::memcmp(&clip, &o.clip, sizeof clip) == 0 &&
             std::memcmp(stateClip, o.stateClip, sizeof stateClip) == 0;
    }
  };
  CAGGEngine2& screen = TheAGGEngine2();
  const auto clipState = [&] {
    ClipState s{screen.clipGeneration, screen.cachedClipGeneration, screen.GetClipDepth(),
                screen.cachedClipGroup, screen.clip, {}};
    std::memcpy(s.stateClip, screen.state.clip, sizeof s.stateClip);
    return s;
  };

  paint();
  const ClipState before = clipState();
  // The thumbnail: an engine of its own draws the graphic into its surface.
  CDIBRenderSurface thumbnail;
  ASSERT_TRUE(thumbnail.Create(40, 20, 0, "thumbnail"));
  thumbnail.FillPixels(0xFFFFFFFFu);
  {
    CAGGEngine2 engine(&thumbnail);
    const float world[4] = {0, 10, 20, 0};
    const int device[4] = {0, 0, 40, 20};
    engine.PushClip(world, device, device, 0);
    engine.target = &thumbnail;
    engine.PartialRegen(g, DE_FULLREGEN);
    engine.DrawGraphic(g, 0, nullptr);
    engine.PopClip();
    EXPECT_EQ(engine.clipGeneration, 1);
  }
  EXPECT_TRUE(clipState() == before) << "the screen engine's clip generation "
                                     << screen.clipGeneration << ", before "
                                     << before.generation;
  paint();
  EXPECT_EQ(screen.clipGeneration, before.generation + 1);
}

// With "Globals.GPath" on, every graphic's raster path is made as it is
// drawn: the engine keeps the path's device transform (the graphic's own
// units to 1/256 pixel of the display) and tells a change of it, and a
// graphic drawn afresh gives the pixels it gives with the switch off, after
// the paint's regeneration that the switch leaves out.
TEST_F(AGG2ScreenPaint, TheRasterPathSwitchKeepsThePixelsAndTheDeviceTransform) {
  CAGG2DrawingEngine& drawing = TheFirstAGG2DrawingEngine();
  CAGGEngine2& engine = TheAGGEngine2();
  const std::int32_t saved = Globals.GPath;
  const auto draw = [&](CGraphic* g, bool path) {
    Globals.GPath = path ? 1 : 0;
    display.FillPixels(0xFFFFFFFFu);
    const float world[4] = {0, 10, 20, 0};
    const int device[4] = {0, 0, 200, 100};
    engine.PushClip(world, device, device, 0);
    engine.target = &display;
    // Without the switch the paint regenerates the graphic before it draws.
    if (!path) engine.RegenForDraw(g, 0);
    EXPECT_EQ(drawing.DrawGraphic(g, nullptr, DRAWREQUEST{}, 0), 1);
    engine.target = nullptr;
    engine.PopClip();
    const BYTE* bits = display.GetBits();
    return std::vector<BYTE>(bits, bits + 200 * 100 * 4);
  };
  CGraphic* g = AddSquare();
  const std::vector<BYTE> withPath = draw(g, true);
  EXPECT_TRUE(drawing.PathTransformChanged());
  // The graphic's own (0, 0) at (5, 5) in the layout: pixel (50, 50).
  double x = 0, y = 0;
  drawing.GetPathReference().transform(&x, &y);
  EXPECT_NEAR(x, 50 * 256, 1e-6);
  EXPECT_NEAR(y, 50 * 256, 1e-6);
  draw(g, true);
  EXPECT_FALSE(drawing.PathTransformChanged());

  const std::vector<BYTE> withoutPath = draw(AddSquare(), false);
  Globals.GPath = saved;
  EXPECT_NE(std::count(withoutPath.begin(), withoutPath.end(), 0xFF),
            static_cast<std::ptrdiff_t>(withoutPath.size()))
      << "the square was drawn";
  EXPECT_TRUE(withPath == withoutPath);
}

// A graphic clipped by its group's clip path is drawn through the clip
// path's cells of the same paint: moved between two paints, the clip path
// shows the member where it lies now and hides it where it lay. The member
// comes first in the drawing order, so its draw reads the clip path's cells
// before the clip path's own turn; with every graphic rasterized before any
// is drawn ("Globals.PreCalcMode", the default) they are those of its new
// place, where drawing each graphic in turn would leave the old ones.
TEST_F(AGG2ScreenPaint, AClipPathMovedBetweenPaintsClipsItsMemberWhereItLiesNow) {
  ScopedGlobal precalc(Globals.PreCalcMode, 1);
  editor.SetViewFlags(kViewShowColors | kViewShowStrokes, true);
  constexpr COLORREF kCyan = RGB(0, 200, 200);
  // Device columns 20 to 80 and rows 20 to 80; the clip path columns 20 to
  // 50 of the same rows, then 50 to 80.
  CGraphic* member = AddFilled(2, 2, 6, kCyan);
  CGraphic* clip = AddFilled(2, 2, 3, RGB(0, 0, 0));
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(member, group, false, false);
  CBaseGraphic::SetOwner(clip, group, false, false);
  group->Rebuild(true);
  clip->SetClipPath(true);
  ASSERT_TRUE(CBaseGraphic::ClipsWithinGroup(clip));
  PaintWhite();
  EXPECT_EQ(At(35, 50), kCyan) << "inside the clip path";
  EXPECT_EQ(At(65, 50), RGB(255, 255, 255)) << "outside the clip path";

  clip->Org = FPOINT(5, 2);
  clip->FlagRegen(0, 0, 0, 0);
  PaintWhite();
  EXPECT_EQ(At(35, 50), RGB(255, 255, 255)) << "where the clip path lay";
  EXPECT_EQ(At(65, 50), kCyan) << "where the clip path lies now";
}

// The paint's regeneration stage keeps in the node array it draws the effect
// rectangle and stroke test it placed the cells by: a graphic moved or given
// a stroke between two paints is drawn by what it is at the second paint,
// never by fields an earlier paint read (a record of them kept past its
// paint would leave both behind).
TEST_F(AGG2ScreenPaint, TheFieldsAPaintTakesOfAGraphicAreThoseOfThatPaint) {
  ScopedGlobal precalc(Globals.PreCalcMode, 1);
  editor.SetViewFlags(kViewShowColors | kViewShowStrokes, true);
  constexpr COLORREF kCyan = RGB(0, 200, 200);
  constexpr COLORREF kWhite = RGB(255, 255, 255);
  // Device columns 20 to 50, rows 50 to 80.
  CGraphic* g = AddFilled(2, 2, 3, kCyan);
  // What the regeneration stage stored is what the graphic answers now.
  const auto expectFieldsOfNow = [&](const char* step) {
    ScopedRasterEngine current(&TheFirstAGG2DrawingEngine());
    const CNodeArray* drawn = ScreenDrawNodes(*g);
    ASSERT_NE(drawn, nullptr) << step;
    RECT now;
    g->GetEffectDeviceRect(now, 0);
    EXPECT_TRUE(std::memcmp(&drawn->TargetDeviceRect, &now, sizeof now) == 0) << step;
    EXPECT_EQ(drawn->DrawStroke != 0, g->IsStroked(true)) << step;
  };
  PaintWhite();
  expectFieldsOfNow("first paint");
  EXPECT_EQ(At(35, 65), kCyan);

  // Moved by 10 units, not marked for regeneration: the cells follow the
  // placement by the rectangle of this paint.
  g->Org = FPOINT(12, 2);
  PaintWhite();
  expectFieldsOfNow("moved");
  EXPECT_EQ(At(35, 65), kWhite) << "where it lay";
  EXPECT_EQ(At(135, 65), kCyan) << "where it lies now";

  // A stroke of 0.6 units (6 pixels) grows the rectangle by its half and
  // three pixels; the stroke is drawn around the square.
  g->Stroke.Width = 0.6f;
  g->Stroke.Color.InitFromCOLORREF(RGB(0, 0, 255));
  g->FlagRegen(0, 0, 0, 0);
  PaintWhite();
  expectFieldsOfNow("stroked");
  EXPECT_EQ(At(135, 65), kCyan) << "the fill";
  EXPECT_EQ(At(119, 65), RGB(0, 0, 255)) << "the stroke's outer half";
}
