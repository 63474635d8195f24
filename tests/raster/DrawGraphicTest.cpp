// Drawing one graphic through the raster engine: the letter "B" filled
// anti-aliased, the order of stroke and fill, the outline of an unfilled
// graphic and of a rubber-band drag, the GDI fallback of oversized
// graphics, and partial regeneration keeping the cached nodes while the
// clip state and the effect rectangle stay the same.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/blends/Blender.h"
#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/UserInterrupt.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/groups/Group.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/AGGEngine2.h"
#include "render/DIBRenderSurface.h"
#include "render/DrawFlags.h"
#include "render/OutputRendering.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/graphics/MappingHost.h"

namespace {

// The layout 0..20 x 0..10 at 10 pixels per unit, with view flags of its
// own.
class FlagHost : public MappingHost {
 public:
  FlagHost() : MappingHost(0, 0, 20, 10, 200, 100) {}
  WORD GetViewFlags() const override { return flags; }
  WORD flags = kViewShowColors | kViewShowStrokes;
};

constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

class DrawGraphicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Globals;
    Globals.PreCalcMode = 0;
    Globals.OptimizedRendering = 0;
    ASSERT_TRUE(display.Create(200, 100, 0, "display"));
    Push();
    engine.target = &display;
    g.Create(nullptr, &host, false);
    g.Editor = &host;
    g.scale = 1;
    g.xScale = 1;
    g.Rotation = 0;
    g.Italic = 0;
    g.Shear = 0;
    g.Org = FPOINT(0, 0);
    g.FillColor.InitFromCOLORREF(kRed);
  }
  void TearDown() override { Globals = saved_; }

  // The clip of a paint of the whole window, with the world moved by dx
  // layout units.
  void Push(float dx = 0) {
    const float world[4] = {dx, 10, 20 + dx, 0};
    const int device[4] = {0, 0, 200, 100};
    const int clip[4] = {0, 0, 200, 100};
    engine.PushClip(world, device, clip, 0);
  }
  LetterShape LetterB(FPOINT at = FPOINT(2, 2)) {
    const LetterShape shape = AddLetterB(*g.Vecs, FPOINT(0, 0));
    g.CalcBoundsFromVectors();
    // Twice the letter's own size, its origin at the given point.
    g.scale = 2;
    g.Org = at;
    return shape;
  }
  // The pixel (0x00BBGGRR, a COLORREF) under the layout point of the
  // letter, placed as LetterB places it.
  COLORREF At(FPOINT letterPoint, FPOINT at = FPOINT(2, 2)) {
    double x, y;
    engine.state.ToDevice(at.x + 2 * letterPoint.x, at.y + 2 * letterPoint.y, x, y);
    return PixelAt(static_cast<int>(x), static_cast<int>(y));
  }
  COLORREF PixelAt(int x, int y) {
    const DWORD p = *display.GetPixelPtr(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Equal within one level per channel (a full cover blends to 254 of 255).
  static bool Near(COLORREF a, COLORREF b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) <= 1 && d(GetGValue(a), GetGValue(b)) <= 1 &&
           d(GetBValue(a), GetBValue(b)) <= 1;
  }
  std::vector<DWORD> Pixels() {
    std::vector<DWORD> out;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) out.push_back(*display.GetPixelPtr(x, y) & 0xFFFFFF);
    return out;
  }
  std::set<COLORREF> Colours() {
    std::set<COLORREF> out;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) out.insert(PixelAt(x, y));
    return out;
  }

  GlobalSettingsRecord saved_;
  FlagHost host;
  CDIBRenderSurface display;
  CAGGEngine2 engine;
  CGraphic g;
};

}  // namespace

TEST_F(DrawGraphicTest, TheLetterIsFilledAntiAliasedAndASecondPaintChangesNothing) {
  const LetterShape b = LetterB();
  ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
  EXPECT_EQ(engine.screenRegenCount, 1);
  for (const FPOINT& p : b.ink) EXPECT_TRUE(Near(At(p), kRed)) << p.x << "," << p.y;
  for (const FPOINT& p : b.inHoles) EXPECT_EQ(At(p), RGB(255, 255, 255)) << p.x << "," << p.y;
  for (const FPOINT& p : b.outside) EXPECT_EQ(At(p), RGB(255, 255, 255)) << p.x << "," << p.y;
  // The edges are smooth: many levels between the red and the white.
  EXPECT_GT(Colours().size(), 20u);

  // The next paint starts from the background again.
  const std::vector<DWORD> first = Pixels();
  display.FillPixels(0xFFFFFFFFu);
  ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
  EXPECT_EQ(Pixels(), first);
  EXPECT_EQ(engine.screenRegenCount, 1);
  EXPECT_EQ(engine.partialRegenCount, 0);
}

TEST_F(DrawGraphicTest, WhatIsNotDrawnAndWhatGoesToGDI) {
  LetterB();
  g.Type |= EO_NODRAW;
  EXPECT_EQ(engine.DrawGraphic(&g, 0), 0);
  g.Type &= ~EO_NODRAW;
  EXPECT_EQ(Colours().size(), 1u) << "nothing drawn";

  // At x = -40000 device pixels the letter is drawn by GDI: the GDI
  // drawing's own device nodes are made, and the raster engine's surface is
  // untouched.
  g.Org = FPOINT(-4000, 2);
  EXPECT_EQ(g.GetGeneratedVectorCount(), 0);
  engine.DrawGraphic(&g, 0, display.GetMemDC());
  EXPECT_GT(g.GetGeneratedVectorCount(), 0);
  EXPECT_EQ(Colours().size(), 1u);
}

TEST_F(DrawGraphicTest, ATallGraphicGoesToGDIAndTheEscapeKeyStopsADraw) {
  // Only the bottom edge lies beyond 32000 device pixels (top 0, bottom
  // 40000): GDI draws it, with device nodes of its own.
  g.AddRectLoop(2, 10, 7, -3990);
  g.CalcBoundsFromVectors();
  EXPECT_EQ(g.GetGeneratedVectorCount(), 0);
  engine.DrawGraphic(&g, 0, display.GetMemDC());
  EXPECT_GT(g.GetGeneratedVectorCount(), 0);
  display.FillPixels(0xFFFFFFFFu);

  // A pending Escape key stops the draw only while the display is
  // interruptable; the key stays queued for the paint's caller.
  CGraphic square;
  square.Create(nullptr, &host, false);
  square.Editor = &host;
  square.AddRectLoop(2, 7, 7, 2);
  square.CalcBoundsFromVectors();
  square.FillColor.InitFromCOLORREF(kRed);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  PostMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
  Globals.InterruptableDisplay = 1;
  EXPECT_EQ(engine.DrawGraphic(&square, 0), 0);
  EXPECT_EQ(Colours().size(), 1u);
  EXPECT_TRUE(CheckUserInterrupt(VK_ESCAPE, 0, WM_KEYDOWN, false));
  Globals.InterruptableDisplay = 0;
  EXPECT_EQ(engine.DrawGraphic(&square, 0), 1);
  EXPECT_TRUE(Near(PixelAt(45, 55), kRed));
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

TEST_F(DrawGraphicTest, DrawFlagsLeaveOutContourPathsAndFillsUnderNodeHandles) {
  const LetterShape b = LetterB();
  // Under node handles the letter shows as its outline, without its fill.
  ASSERT_EQ(engine.DrawGraphic(&g, DE_SHOWVECHANDLES), 1);
  EXPECT_GT(Colours().size(), 1u);
  for (const FPOINT& p : b.ink) EXPECT_EQ(At(p), RGB(255, 255, 255));

  // A bare contour-cut path shows as its dashed path unless the flags
  // leave contour paths out.
  CGraphic contour;
  contour.Create(nullptr, &host, false);
  contour.Editor = &host;
  contour.AddRectLoop(2, 7, 7, 2);
  contour.CalcBoundsFromVectors();
  contour.FillColor = CColor6();
  contour.Flags4 |= PF4_CONTOURCUTPATH;
  const struct {
    DWORD flags;
    bool drawn;
  } cases[] = {{0, true}, {DE_NOCONTOURPATHS, false}};
  for (const auto& c : cases) {
    display.FillPixels(0xFFFFFFFFu);
    ASSERT_EQ(engine.DrawGraphic(&contour, c.flags), 1);
    EXPECT_EQ(Colours().size() > 1, c.drawn) << std::hex << c.flags;
  }
}

TEST_F(DrawGraphicTest, UnderANodeToolAnOutlineIsLeftToGDI) {
  // Without fills the square is an outline: the engine draws it, unless a
  // node-editing tool is current (GDI, here with no device context, draws
  // it then, and the engine's surface stays blank).
  struct NodeTool : CEditTool {
    bool NeedsDeviceNodes() const override { return true; }
  } tool;
  CPartEditor editor;
  editor.CreateLists();
  CPartEditor::SetCurrent(&editor);
  host.flags = 0;
  g.AddRectLoop(2, 7, 7, 2);
  g.CalcBoundsFromVectors();
  const struct {
    bool nodeTool;
    bool engineDraws;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& c : cases) {
    editor.SetEditTool(c.nodeTool ? &tool : nullptr);
    display.FillPixels(0xFFFFFFFFu);
    ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
    EXPECT_EQ(Colours().size() > 1, c.engineDraws) << c.nodeTool;
  }
  editor.SetEditTool(nullptr);
  CPartEditor::SetCurrent(nullptr);
  editor.Close();
}

TEST_F(DrawGraphicTest, ARubberBandDragDrawsTheOutlineInBlackOnly) {
  const LetterShape b = LetterB();
  ASSERT_EQ(engine.DrawGraphic(&g, DE_RUBBER), 1);
  int dark = 0;
  for (COLORREF c : Colours()) {
    EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c)) << std::hex << c;
    dark += GetRValue(c) < 128;
  }
  EXPECT_GT(dark, 0);
  for (const FPOINT& p : b.ink) EXPECT_EQ(At(p), RGB(255, 255, 255));
}

TEST_F(DrawGraphicTest, TheStrokeIsDrawnAfterTheFillUnlessItGoesBehind) {
  // A 5 x 5 square with a stroke 1 unit (10 pixels) wide: half of it lies
  // over the fill, and the pixel 0.3 inside the edge shows which came last.
  g.AddRectLoop(2, 7, 7, 2);
  g.CalcBoundsFromVectors();
  g.Stroke.Width = 1;
  g.Stroke.Color.InitFromCOLORREF(kBlue);
  const struct {
    DWORD pf3;
    COLORREF inside;
  } cases[] = {{0, kBlue}, {0x1000, kRed}};
  for (const auto& c : cases) {
    display.FillPixels(0xFFFFFFFFu);
    g.Flags3 = (g.Flags3 & ~0x1000u) | c.pf3;
    ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
    double x, y;
    engine.state.ToDevice(2.3, 4.5, x, y);
    EXPECT_TRUE(Near(PixelAt(static_cast<int>(x), static_cast<int>(y)), c.inside)) << c.pf3;
    engine.state.ToDevice(1.7, 4.5, x, y);
    EXPECT_TRUE(Near(PixelAt(static_cast<int>(x), static_cast<int>(y)), kBlue)) << "outside half";
    engine.state.ToDevice(4.5, 4.5, x, y);
    EXPECT_TRUE(Near(PixelAt(static_cast<int>(x), static_cast<int>(y)), kRed)) << "the middle";
  }
}

TEST_F(DrawGraphicTest, WithoutFillsTheOutlineShowsTheLoopDirections) {
  // A half-pixel outline: clockwise loops are tinted red, counter-clockwise
  // ones blue, once the view shows loop directions; grey otherwise. The
  // inside stays white.
  g.AddRectLoop(2, 7, 7, 2);
  g.CalcBoundsFromVectors();
  g.CalcAllLoopDirections();
  const bool clockwise = (g.Vecs->GetFirst()->flags & VT_CW) != 0;
  enum Tint { kGrey, kRedTint, kBlueTint };
  const struct {
    WORD view;
    Tint tint;
  } cases[] = {{0, kGrey}, {kViewShowLoopDir, clockwise ? kRedTint : kBlueTint}};
  for (const auto& c : cases) {
    host.flags = c.view;
    display.FillPixels(0xFFFFFFFFu);
    ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
    // The strongest pixel about the left edge.
    double x, y;
    engine.state.ToDevice(2, 4.5, x, y);
    COLORREF darkest = RGB(255, 255, 255);
    auto sum = [](COLORREF p) { return GetRValue(p) + GetGValue(p) + GetBValue(p); };
    for (int dx = -1; dx <= 1; ++dx) {
      const COLORREF p = PixelAt(static_cast<int>(x) + dx, static_cast<int>(y));
      if (sum(p) < sum(darkest)) darkest = p;
    }
    const int r = GetRValue(darkest), gr = GetGValue(darkest), b = GetBValue(darkest);
    EXPECT_LT(sum(darkest), 3 * 255) << c.view;
    switch (c.tint) {
      case kGrey:
        EXPECT_TRUE(r == gr && gr == b) << std::hex << darkest;
        break;
      case kRedTint:
        EXPECT_TRUE(r == 255 && gr == b && gr < 255) << std::hex << darkest;
        break;
      case kBlueTint:
        EXPECT_TRUE(b == 255 && r == gr && r < 255) << std::hex << darkest;
        break;
    }
    engine.state.ToDevice(4.5, 4.5, x, y);
    EXPECT_EQ(PixelAt(static_cast<int>(x), static_cast<int>(y)), RGB(255, 255, 255));
  }
}

TEST_F(DrawGraphicTest, PartialRegenerationKeepsTheNodesWhileNothingChanged) {
  LetterB();
  CNodeArray& nodes = *g.Nodes;
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  // The screen cuts and draws an array of its own, and the clip state goes
  // there; the nodes geometry reads are made when geometry reads them.
  ASSERT_EQ(engine.screenRegenCount, 1);
  ASSERT_EQ(engine.fullRegenCount, 0);
  CNodeArray& drawn = *ScreenDrawNodes(g);
  ASSERT_NE(&drawn, &nodes);
  EXPECT_TRUE(nodes.Nodes.empty());
  engine.UpdateGeometryNodes(g);
  ASSERT_EQ(engine.fullRegenCount, 1);
  // Made from the vectors the screen's chords were cut from: those stay.
  ASSERT_EQ(ScreenDrawNodes(g), &drawn);
  g.DeviceRect = RECT{0, 0, 1, 1};  // as a draw leaves it
  // Unchanged clip state and effect rectangle: nothing is regenerated or
  // stored again.
  drawn.TargetForce = 0;
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  EXPECT_EQ(engine.fullRegenCount, 1);
  EXPECT_EQ(engine.screenRegenCount, 1);
  EXPECT_EQ(drawn.TargetForce, 0);

  // A scrolled view: the new clip state is stored, the nodes stay.
  Push(1);
  const FRECT before = nodes.CalcBounds();
  const FRECT drawnBefore = drawn.CalcBounds();
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  EXPECT_EQ(engine.fullRegenCount, 1);
  EXPECT_EQ(engine.screenRegenCount, 1);
  EXPECT_EQ(drawn.TargetForce, 1);
  EXPECT_TRUE(SameClipState(drawn.TargetView, engine.state));
  EXPECT_FALSE(nodes.TargetSet);

  // A moved graphic: the screen's array follows in place, and the nodes
  // geometry reads when geometry reads them; with
  // "Globals.OptimizedRendering" the nodes are regenerated.
  g.Org = FPOINT(3, 2);
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  EXPECT_EQ(engine.screenRegenCount, 1);
  EXPECT_NEAR(drawn.CalcBounds().left, drawnBefore.left + 1, 1e-3);
  EXPECT_NEAR(nodes.CalcBounds().left, before.left, 1e-3);
  engine.UpdateGeometryNodes(g);
  EXPECT_EQ(engine.fullRegenCount, 1);
  EXPECT_NEAR(nodes.CalcBounds().left, before.left + 1, 1e-3);
  Globals.OptimizedRendering = 1;
  g.Org = FPOINT(4, 2);
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  EXPECT_EQ(engine.fullRegenCount, 2);
  EXPECT_NEAR(nodes.CalcBounds().left, before.left + 2, 1e-3);
  EXPECT_EQ(engine.partialRegenCount, 0);

  // Marked for regeneration with fast full regeneration: the nodes are
  // kept and the regeneration is counted as partial.
  g.Type |= EO_REGEN;
  g.Type2 |= EO2_FAST_FULL_REGEN;
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  EXPECT_EQ(engine.fullRegenCount, 2);
  EXPECT_EQ(engine.partialRegenCount, 1);
}

TEST_F(DrawGraphicTest, UnderOptimizedRenderingAZoomCutsTheNodesOnceAndAScrollNotAtAll) {
  ScopedGeometrySetting optimized("Globals.OptimizedRendering", "1");
  Globals.OptimizedRendering = 1;
  // An editor window that scrolls and zooms: 10 pixels per unit, then 40.
  class ViewHost : public CGraphicHost {
   public:
    CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override {
      return nullptr;
    }
    const CRealWnd* GetMappingWindow() const override { return &window; }
    void Show(float left, float pixelsPerUnit) {
      window.m_World.InitLBRT(left, 0, left + 200 / pixelsPerUnit, 100 / pixelsPerUnit);
      window.m_DevWidth = 200;
      window.m_DevHeight = 100;
      window.m_DevRect = RECT{0, 0, 200, 100};
      window.UpdateMapping();
    }
    CRealWnd window;
  } view;
  view.Show(0, 10);
  g.Editor = &view;
  LetterB();
  CNodeArray& nodes = *g.Nodes;
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  ASSERT_EQ(engine.fullRegenCount, 1);
  const std::size_t near = nodes.Nodes.size();
  g.DeviceRect = RECT{0, 0, 1, 1};  // as a draw leaves it

  // A scroll moves the effect rectangle: the cells are made again, the
  // nodes stay.
  view.Show(1, 10);
  Push(1);
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  EXPECT_EQ(engine.fullRegenCount, 1);
  EXPECT_EQ(nodes.TargetForce, 1);

  // A zoom cuts the curves again, once, with more chords for the larger
  // device size.
  view.Show(0, 40);
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  EXPECT_EQ(engine.fullRegenCount, 2);
  EXPECT_GT(nodes.Nodes.size(), near);

  // A change of the graphic: marked, or moved, it is made again.
  g.Type |= EO_REGEN;
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  EXPECT_EQ(engine.fullRegenCount, 3);
  g.Org = FPOINT(3, 2);
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  ASSERT_EQ(engine.PartialRegen(&g, 0), 1);
  EXPECT_EQ(engine.fullRegenCount, 4);
  g.Editor = &host;
}

TEST_F(DrawGraphicTest, AMemberOfAClippingGroupIsDrawnInsideItsClipPath) {
  // The engine draws the member through its group's clip mask.
  CPartEditor editor;
  editor.CreateLists();
  CPartEditor::SetCurrent(&editor);
  editor.SetHasClipGroups(true);
  auto part = [&](float l, float t, float r, float b) {
    CGraphic* p = editor.EmplaceGraphic<CGraphic>();
    p->Create(nullptr, &host, false);
    p->Editor = &host;
    p->Stroke.Init();
    for (STROKE& s : p->Strokes) s.Init();
    p->AddRectLoop(l, t, r, b);
    p->CalcBoundsFromVectors();
    return p;
  };
  CGraphic* member = part(1, 9, 19, 1);
  member->FillColor.InitFromCOLORREF(kRed);
  CGraphic* clip = part(2, 8, 12, 2);
  clip->FillColor = CColor6();
  clip->SetClipPath(true);
  CGroup* group = editor.AddNewGroup(false);
  CBaseGraphic::SetOwner(member, group, false, false);
  CBaseGraphic::SetOwner(clip, group, false, false);
  group->Rebuild(true);

  EXPECT_FALSE(CAGG2DrawingEngine::IsDrawnByGDI(*member));
  EXPECT_FALSE(CAGG2DrawingEngine::IsDrawnByGDI(*clip));
  member->Type |= EO_REGEN;
  CAGGEngine2& global = TheAGGEngine2();
  const float world[4] = {0, 10, 20, 0};
  const int device[4] = {0, 0, 200, 100};
  global.PushClip(world, device, device, 0);
  global.target = &display;
  TheFirstAGG2DrawingEngine().DrawGraphic(member, display.GetMemDC(), DRAWREQUEST{}, 0);
  global.PopClip();
  global.target = nullptr;
  EXPECT_TRUE(Near(PixelAt(50, 50), kRed)) << "inside the clip path";
  EXPECT_EQ(PixelAt(150, 50), RGB(255, 255, 255)) << "outside it";
  CPartEditor::SetCurrent(nullptr);
  editor.Close();
}

namespace {

// An editor window that zooms: 200 x 100 pixels over the layout from the
// origin at the given pixels per unit.
class ZoomHost : public CGraphicHost {
 public:
  CGraphic* DuplicateGraphic(CGraphic*, float, float, DWORD, int, int) override { return nullptr; }
  const CRealWnd* GetMappingWindow() const override { return &window; }
  WORD GetViewFlags() const override { return kViewShowColors | kViewShowStrokes; }
  void Show(float pixelsPerUnit) {
    window.m_World.InitLBRT(0, 0, 200 / pixelsPerUnit, 100 / pixelsPerUnit);
    window.m_DevWidth = 200;
    window.m_DevHeight = 100;
    window.m_DevRect = RECT{0, 0, 200, 100};
    window.UpdateMapping();
  }
  CRealWnd window;
};

// What geometry reads of a graphic through the raster engine: the nodes
// themselves (which the tools walk), the bounds, and the nearest outline
// point, inside test and edge test at fixed layout points.
struct GeometryReading {
  std::vector<std::uint64_t> nodes;  // x and y bit patterns and flags of each
  FRECT engineBounds, distortedBounds;
  std::vector<double> nearest;  // distance, x, y per probe
  std::vector<int> inside, onEdge;
};

const FPOINT kProbes[] = {{2.1f, 2.1f}, {3.3f, 4.0f}, {4.9f, 7.3f},
                          {3.0f, 5.6f}, {6.5f, 3.1f}, {2.6f, 9.9f}};

GeometryReading ReadGeometry(CGraphic& g) {
  GeometryReading r;
  CAGG2DrawingEngine& engine = TheFirstAGG2DrawingEngine();
  g.InvalidateCachedRWBounds();
  engine.CalcTrueDistortedRWBounds(r.engineBounds, &g);
  r.distortedBounds = g.GetDistortedRWBounds();
  for (const NODE& n : g.Nodes->Nodes) {
    r.nodes.insert(r.nodes.end(),
                   {std::bit_cast<std::uint64_t>(n.x), std::bit_cast<std::uint64_t>(n.y), n.flags});
  }
  for (const FPOINT& p : kProbes) {
    double distance = 0;
    PATHHIT hit;
    FPOINT point(0, 0);
    engine.FindNearestPathPoint(&g, p.x, p.y, 100, &distance, &hit, &point);
    r.nearest.insert(r.nearest.end(), {distance, point.x, point.y});
    r.inside.push_back(g.Nodes->ContainsPoint(p.x, p.y) ? 1 : 0);
    r.onEdge.push_back(g.Nodes->HitTestEdge(p, 0.2f) ? 1 : 0);
  }
  return r;
}

void ExpectSameGeometry(const GeometryReading& a, const GeometryReading& b, const char* when) {
  EXPECT_EQ(a.nodes, b.nodes) << when;
  EXPECT_TRUE(a.engineBounds == b.engineBounds) << when;
  EXPECT_TRUE(a.distortedBounds == b.distortedBounds) << when;
  EXPECT_EQ(a.nearest, b.nearest) << when;
  EXPECT_EQ(a.inside, b.inside) << when;
  EXPECT_EQ(a.onEdge, b.onEdge) << when;
}

}  // namespace

// The screen cuts the curves for the device into an array of its own:
// drawing at two zooms between geometry reads leaves every reading as it
// was with no draw at all, while the screen's array follows the zoom.
TEST_F(DrawGraphicTest, ScreenDrawsAtAnyZoomLeaveWhatGeometryReadsAsWithNoDraw) {
  ZoomHost view;
  view.Show(10);
  g.Editor = &view;
  LetterB();
  TheFirstAGG2DrawingEngine().RegenGraphic(&g, 0);
  const GeometryReading undrawn = ReadGeometry(g);
  ASSERT_FALSE(undrawn.nodes.empty());

  std::size_t previous = 0;
  for (const float pixelsPerUnit : {10.0f, 20.0f, 10.0f}) {
    view.Show(pixelsPerUnit);
    const float world[4] = {0, 100 / pixelsPerUnit, 200 / pixelsPerUnit, 0};
    const int device[4] = {0, 0, 200, 100};
    engine.PushClip(world, device, device, 0);
    display.FillPixels(0xFFFFFFFFu);
    ASSERT_EQ(engine.DrawGraphic(&g, 0, nullptr), 1);
    // The fill was drawn from the screen's own array, cut for this zoom.
    const CNodeArray* drawn = ScreenDrawNodes(g);
    ASSERT_NE(drawn, g.Nodes);
    EXPECT_NE(drawn->Nodes.size(), g.Nodes->Nodes.size());
    if (previous != 0) EXPECT_NE(drawn->Nodes.size(), previous) << pixelsPerUnit;
    previous = drawn->Nodes.size();
    EXPECT_EQ(At(FPOINT(0.1f, 1.0f)), kRed) << pixelsPerUnit;
    ExpectSameGeometry(undrawn, ReadGeometry(g), pixelsPerUnit == 20 ? "zoomed in" : "at 10");
    engine.PopClip();
  }

  // A copy of the graphic takes the screen's array with its nodes.
  CGraphic copy(g, 0);
  ASSERT_NE(ScreenDrawNodes(copy), copy.Nodes);
  EXPECT_EQ(ScreenDrawNodes(copy)->Nodes.size(), previous);
  // Printing and exports draw the nodes geometry reads.
  {
    COffscreenRenderScope output;
    EXPECT_EQ(ScreenDrawNodes(g), g.Nodes);
  }
  // A change of the nodes geometry reads leaves the screen's out of date.
  copy.Nodes->Reset(false);
  EXPECT_EQ(ScreenDrawNodes(copy), copy.Nodes);

  // An edit drawn before geometry reads it: the draw leaves the nodes as
  // they were, and the first read makes them as a regeneration would.
  g.scale = 2.5f;
  g.Type |= EO_REGEN;
  {
    const float world[4] = {0, 10, 20, 0};
    const int device[4] = {0, 0, 200, 100};
    view.Show(10);
    engine.PushClip(world, device, device, 0);
    ASSERT_EQ(engine.DrawGraphic(&g, 0, nullptr), 1);
    engine.PopClip();
  }
  {
    std::vector<std::uint64_t> untouched;
    for (const NODE& n : g.Nodes->Nodes)
      untouched.insert(untouched.end(), {std::bit_cast<std::uint64_t>(n.x),
                                         std::bit_cast<std::uint64_t>(n.y), n.flags});
    EXPECT_EQ(untouched, undrawn.nodes);
  }
  const GeometryReading edited = ReadGeometry(g);
  EXPECT_NE(edited.nodes, undrawn.nodes);
  TheFirstAGG2DrawingEngine().RegenGraphic(&g, 0);
  ExpectSameGeometry(ReadGeometry(g), edited, "after an edit");

  g.Editor = &host;
  copy.Editor = nullptr;
}

// A regeneration at the same device pixels per unit from the same vector
// elements takes the screen's chords as they were cut; the graphic moved
// or turned, an element changed or another zoom, the nodes are those of a
// graphic cut for the first time.
TEST_F(DrawGraphicTest, AScreenRegenerationGivesTheNodesOfAFirstCut) {
  ZoomHost view;
  g.Editor = &view;
  LetterB();
  auto draw = [&](CGraphic& graphic, float pixelsPerUnit) {
    view.Show(pixelsPerUnit);
    const float world[4] = {0, 100 / pixelsPerUnit, 200 / pixelsPerUnit, 0};
    const int device[4] = {0, 0, 200, 100};
    engine.PushClip(world, device, device, 0);
    graphic.Type |= EO_REGEN;
    EXPECT_EQ(engine.DrawGraphic(&graphic, 0, nullptr), 1);
    engine.PopClip();
  };
  auto screenNodes = [](const CGraphic& graphic) {
    std::vector<std::uint64_t> out;
    const CNodeArray* drawn = ScreenDrawNodes(graphic);
    for (const NODE& n : drawn->Nodes)
      out.insert(out.end(),
                 {std::bit_cast<std::uint64_t>(n.x), std::bit_cast<std::uint64_t>(n.y), n.flags});
    for (const NODESECTION& section : drawn->Sections)
      out.insert(out.end(), {section.colour, static_cast<std::uint64_t>(section.firstNode)});
    return out;
  };
  // A copy keeps no cut of its own: its first draw cuts the curves.
  auto firstCut = [&](float pixelsPerUnit) {
    CGraphic copy(g, 0);
    copy.Editor = &view;
    draw(copy, pixelsPerUnit);
    std::vector<std::uint64_t> nodes = screenNodes(copy);
    copy.Editor = nullptr;
    return nodes;
  };

  draw(g, 10);
  const std::vector<std::uint64_t> before = screenNodes(g);
  ASSERT_GT(before.size(), 60u);
  const long regenerations = engine.screenRegenCount;
  draw(g, 10);
  EXPECT_EQ(engine.screenRegenCount, regenerations + 1);
  EXPECT_EQ(screenNodes(g), before) << "marked only";

  g.Org = FPOINT(3, 2.5f);
  g.Rotation = 0.3f;
  draw(g, 10);
  EXPECT_NE(screenNodes(g), before);
  EXPECT_EQ(screenNodes(g), firstCut(10)) << "moved and turned";

  VEC* arc = g.Vecs->GetFirst();
  while (arc && !(arc->flags & VT_ARC)) arc = g.Vecs->GetNext(arc);
  ASSERT_NE(arc, nullptr);
  const std::vector<std::uint64_t> moved = screenNodes(g);
  arc->aux.x += 0.05f;
  draw(g, 10);
  EXPECT_NE(screenNodes(g), moved);
  EXPECT_EQ(screenNodes(g), firstCut(10)) << "an arc changed";

  draw(g, 20);
  EXPECT_EQ(screenNodes(g), firstCut(20)) << "zoomed in";
  g.Editor = &host;
}

TEST_F(DrawGraphicTest, ThePixelGridOfABitmapShowsOverItsDrawing) {
  // A 4 x 2 image over 2..18 by 2..8: one image pixel is 40 device pixels
  // wide, enough for "Globals.ShowPixelGrid" to draw the pixel edges on the
  // current editor's window (here the engine's own surface) after the
  // graphic: W + 1 vertical lines 40 pixels apart cross a row of the image.
  CPartEditor editor;
  editor.CreateLists();
  CPartEditor::SetCurrent(&editor);
  CRealWnd& window = *editor.GetRealWnd();
  window.m_World.InitLBRT(0, 0, 20, 10);
  window.m_DevWidth = 200;
  window.m_DevHeight = 100;
  window.m_DevRect = RECT{0, 0, 200, 100};
  window.UpdateMapping();
  window.m_hDC = display.GetMemDC();
  g.AddRectLoop(2, 8, 18, 2);
  g.CalcBoundsFromVectors();
  g.Blender->SetOwner(&g);
  const std::vector<DWORD> pixels(4 * 2, 0xFF20A020u);
  ASSERT_EQ(g.Blender->SetBitmapFromPixels(pixels.data(), 4, 2, false, false), 1);
  for (const int grid : {0, 1}) {
    Globals.ShowPixelGrid = grid;
    display.FillPixels(0xFFFFFFFFu);
    g.Type |= EO_REGEN;
    ASSERT_EQ(engine.DrawGraphic(&g, 0), 1);
    // The columns where a dark run starts on the row at y 35 (between the
    // horizontal lines at 20 and 50).
    std::vector<int> lines;
    for (int x = 0; x < 200; ++x) {
      const bool dark = PixelAt(x, 35) == RGB(0, 0, 0);
      if (dark && (x == 0 || PixelAt(x - 1, 35) != RGB(0, 0, 0))) lines.push_back(x);
    }
    if (!grid) {
      EXPECT_TRUE(lines.empty()) << lines.size();
      continue;
    }
    ASSERT_EQ(lines.size(), 5u);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i] - lines[i - 1], 40) << i;
  }
  CPartEditor::SetCurrent(nullptr);
  editor.Close();
}
