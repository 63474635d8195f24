// Full regeneration of a graphic's node array from its vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/logs/FunctionTimings.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/AGG2DrawingEngine.h"
#include "raster/AGGEngine2.h"
#include "tests/graphics/MappingHost.h"
#include "text/ParaText.h"

namespace {

class FullOVRegen : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Create(nullptr, nullptr, false);
    g.scale = 1;
    g.xScale = 1;
    g.Rotation = 0;
    g.Italic = 0;
    g.Shear = 0;
    g.Org = FPOINT(0, 0);
    if (!g.Nodes) g.Nodes = new CNodeArray;
  }

  void Add(DWORD flags, float x, float y) { g.Vecs->AddVec(VEC(flags, x, y)); }
  // A square loop from (x, y) of side 10, its last element ending at the
  // given distance short of the start.
  void Square(float x, float y, float shortBy) {
    Add(VT_START | VT_CW, x, y);
    Add(VT_LINE, x + 10, y);
    Add(VT_LINE, x + 10, y + 10);
    Add(VT_LINE, x, y + 10);
    Add(VT_LINE | VT_END, x, y + shortBy);
  }
  void Regen() {
    PlacementParams placement;
    MakePlacementParams(placement, g);
    engine.FullOVRegen(&g, placement);
  }
  std::vector<DWORD> Flags() const {
    std::vector<DWORD> out;
    for (const NODE& n : g.Nodes->Nodes) out.push_back(n.flags);
    return out;
  }

  CGraphic g;
  CAGGEngine2 engine;
};

}  // namespace

TEST_F(FullOVRegen, ClosedSquareGivesStartLinesAndEnd) {
  Square(0, 0, 0);
  Regen();
  EXPECT_EQ(Flags(), (std::vector<DWORD>{0x41, 0x2, 0x2, 0x2, 0x12}));
  EXPECT_EQ(engine.fullRegenCount, 1);
  EXPECT_FLOAT_EQ(g.Nodes->Bounds.right, 10);
  EXPECT_FALSE(g.Type & EO_REGEN);
}

TEST_F(FullOVRegen, OpenLoopAndTwoLoops) {
  Square(0, 0, 1);
  Square(20, 0, 0);
  Regen();
  const std::vector<DWORD> flags = Flags();
  ASSERT_EQ(flags.size(), 10u);
  EXPECT_EQ(flags[0], 0x841u);  // ends 1 unit short of its start
  EXPECT_EQ(flags[4], 0x12u);   // marked when the second loop starts
  EXPECT_EQ(flags[5], 0x41u);
  EXPECT_EQ(flags[9], 0x12u);
}

TEST_F(FullOVRegen, StartWithEndAddsNothingAndCurvesAreFlattened) {
  Add(VT_START | VT_END, 5, 5);
  Add(VT_START | VT_CCW, 10, 0);
  VEC arc(VT_ARC, 0, 10);
  arc.SetCentre(FPOINT(0, 0));
  arc.SetSweep(3.14159265358979323846 / 2);
  g.Vecs->AddVec(arc);
  VEC bez(VT_BEZIER | VT_END, 10, 0);
  bez.SetCP1(FPOINT(0, 0));
  bez.SetCP2(FPOINT(10, 10));
  g.Vecs->AddVec(bez);
  Regen();
  const std::vector<NODE>& nodes = g.Nodes->Nodes;
  ASSERT_GT(nodes.size(), 4u);
  EXPECT_EQ(nodes[0].flags, 0x21u);
  EXPECT_DOUBLE_EQ(nodes[0].x, 10);
  // The arc's chords lie on its circle and end exactly at its end point;
  // every node after the start is a line end.
  size_t arcEnd = 0;
  for (size_t i = 1; i < nodes.size() && !arcEnd; ++i) {
    EXPECT_NEAR(std::hypot(nodes[i].x, nodes[i].y), 10, 0.01) << i;
    if (nodes[i].x == 0 && nodes[i].y == 10) arcEnd = i;
  }
  for (size_t i = 1; i < nodes.size(); ++i) EXPECT_TRUE(nodes[i].flags & NODE_LINE) << i;
  const bool sawArcEnd = arcEnd > 1;
  EXPECT_TRUE(sawArcEnd);
  EXPECT_EQ(nodes.back().flags, 0x12u);
  EXPECT_DOUBLE_EQ(nodes.back().x, 10);
  EXPECT_DOUBLE_EQ(nodes.back().y, 0);
}

TEST_F(FullOVRegen, NewColourStartsASectionAndPlacementApplies) {
  VEC first(VT_START | VT_NEWCOLOR, 0, 0);
  first.SetColor(0xFF0000);
  g.Vecs->AddVec(first);
  Add(VT_LINE | VT_END, 10, 0);
  g.Org = FPOINT(100, 50);
  g.scale = 2;
  Regen();
  ASSERT_EQ(g.Nodes->Sections.size(), 1u);
  EXPECT_EQ(g.Nodes->Sections[0].colour, 0xFF0000u);
  EXPECT_EQ(g.Nodes->Sections[0].firstNode, 0);
  ASSERT_EQ(g.Nodes->Nodes.size(), 2u);
  EXPECT_DOUBLE_EQ(g.Nodes->Nodes[1].x, 120);
  EXPECT_DOUBLE_EQ(g.Nodes->Nodes[1].y, 50);
}

TEST_F(FullOVRegen, ParagraphLettersTakeThePlaceOfTheVectors) {
  Square(0, 0, 0);
  g.ParaText = new CParaText;
  // Without letter vectors the vector list is regenerated.
  Regen();
  EXPECT_EQ(g.Nodes->Nodes.size(), 5u);
  g.ParaText->LetterVectors = {VEC(VT_START | VT_CW, 1, 1), VEC(VT_LINE | VT_END, 2, 1)};
  Regen();
  // The letter loop ends away from its start: open.
  EXPECT_EQ(Flags(), (std::vector<DWORD>{0x841, 0x12}));
}

TEST_F(FullOVRegen, WithoutNodeArrayNothingChangesButTheCallIsTimed) {
  delete g.Nodes;
  g.Nodes = nullptr;
  Square(0, 0, 0);
  const auto before = CFunctionTimings::Global().Get("CAGGEngine2::FullOVRegen").calls;
  Regen();
  EXPECT_EQ(engine.fullRegenCount, 0);
  EXPECT_EQ(g.Nodes, nullptr);
  EXPECT_EQ(CFunctionTimings::Global().Get("CAGGEngine2::FullOVRegen").calls, before + 1);
}

TEST_F(FullOVRegen, DrawingEngineRegeneratesThroughTheGlobalEngine) {
  Square(0, 0, 0);
  CAGGEngine2& global = TheAGGEngine2();
  const int before = global.fullRegenCount;
  TheFirstAGG2DrawingEngine().RegenGraphic(&g, 0);
  EXPECT_EQ(global.fullRegenCount, before + 1);
  EXPECT_EQ(g.Nodes->Nodes.size(), 5u);
  FRECT bounds;
  TheFirstAGG2DrawingEngine().CalcTrueDistortedRWBounds(bounds, &g);
  EXPECT_FLOAT_EQ(bounds.right, 10);
  EXPECT_FLOAT_EQ(bounds.top, 10);
}

TEST_F(FullOVRegen, DrawGraphicAndRefreshThroughTheEngine) {
  Square(0, 0, 0);
  CAGG2DrawingEngine& drawing = TheFirstAGG2DrawingEngine();
  DRAWREQUEST request;
  EXPECT_EQ(drawing.DrawGraphic(nullptr, nullptr, request, 0), 0);
  // The raster path handles the graphic; the node array stays as the
  // regeneration left it.
  drawing.RegenGraphic(&g, 0);
  EXPECT_EQ(drawing.DrawGraphic(&g, nullptr, request, 0), 1);
  EXPECT_EQ(g.Nodes->Nodes.size(), 5u);
  // A refresh regenerates and clears the regeneration flag.
  g.SetRegenFlag();
  EXPECT_EQ(drawing.RefreshGraphic(&g, 0), 1);
  EXPECT_FALSE(g.Type & EO_REGEN);
}

TEST_F(FullOVRegen, TrueBoundsTakeTheCacheOnlyWhenMarkedAndNotEmpty) {
  Square(0, 0, 0);
  FRECT cached, flat;
  cached.InitLBRT(1, 1, 5, 3);
  flat.InitLBRT(1, 1, 5, 1);
  const struct {
    DWORD flags7;
    FRECT cache;
    float right;
  } cases[] = {
      {0x80000000, cached, 5},  // marked and not empty: the cache
      {0, cached, 10},          // not marked: the nodes
      {0x80000000, flat, 10},   // no height: the nodes
  };
  for (const auto& c : cases) {
    // An empty node array is filled first, and the cache survives it.
    g.Nodes->Nodes.clear();
    g.Flags7 = c.flags7;
    g.CachedRWBounds = c.cache;
    FRECT bounds;
    TheFirstAGG2DrawingEngine().CalcTrueDistortedRWBounds(bounds, &g);
    EXPECT_FLOAT_EQ(bounds.right, c.right) << std::hex << c.flags7;
    EXPECT_EQ(g.Nodes->Nodes.size(), 5u);
  }
}

TEST_F(FullOVRegen, NearestPathPointSearchesTheNodesInLayoutUnits) {
  // A square, then an open quarter arc of radius 10 about (30, 0) from
  // (40, 0) to (30, 10), placed at (100, 50) twice the size.
  Square(0, 0, 0);
  Add(VT_START | VT_CCW, 40, 0);
  VEC arc(VT_ARC | VT_END, 30, 10);
  arc.SetCentre(FPOINT(30, 0));
  arc.SetSweep(3.14159265358979323846 / 2);
  g.Vecs->AddVec(arc);
  g.Org = FPOINT(100, 50);
  g.scale = 2;
  Regen();
  CAGG2DrawingEngine& drawing = TheFirstAGG2DrawingEngine();

  double distance = 0;
  PATHHIT hit;
  FPOINT point;
  ASSERT_TRUE(drawing.FindNearestPathPoint(&g, 110, 49.6f, 1, &distance, &hit, &point));
  EXPECT_NEAR(distance, 0.4, 1e-5);
  EXPECT_FLOAT_EQ(point.x, 110);
  EXPECT_FLOAT_EQ(point.y, 50);
  // The segment's ends in the graphic's own units.
  EXPECT_FLOAT_EQ(hit.start.x, 0);
  EXPECT_FLOAT_EQ(hit.end.x, 10);
  EXPECT_FLOAT_EQ(hit.end.y, 0);
  EXPECT_EQ(hit.element, -1);

  // The arc's chords are searched (the vectors' search passes arcs by);
  // the point lies off the middle of a chord, not off a chord's end.
  const double r = 20.05, a = 44 * 3.14159265358979323846 / 180;
  const float ax = static_cast<float>(160 + r * std::cos(a));
  const float ay = static_cast<float>(50 + r * std::sin(a));
  EXPECT_FALSE(
      drawing.CDrawingEngine::FindNearestPathPoint(&g, ax, ay, 0.5, nullptr, nullptr, nullptr));
  ASSERT_TRUE(drawing.FindNearestPathPoint(&g, ax, ay, 0.5, &distance, nullptr, nullptr));
  EXPECT_LT(distance, 0.1);

  // No edge runs from the square's last node to the arc's start, and a
  // point beyond the tolerance is no hit.
  EXPECT_FALSE(drawing.FindNearestPathPoint(&g, 150, 50.2f, 1, nullptr, nullptr, nullptr));
  EXPECT_FALSE(drawing.FindNearestPathPoint(&g, 110, 48.5f, 1, nullptr, nullptr, nullptr));
}

TEST_F(FullOVRegen, StrokePathForStrokedGraphicsOrUnderTheGlobalSwitch) {
  Square(0, 0, 0);
  g.Stroke.Width = 0;
  Regen();
  EXPECT_EQ(g.Nodes->StrokePath.total_vertices(), 0u);
  g_bStrokeAllPaths = true;
  Regen();
  g_bStrokeAllPaths = false;
  EXPECT_GT(g.Nodes->StrokePath.total_vertices(), 0u);
  // Once it is no longer stroked, the next regeneration leaves no stroke.
  Regen();
  EXPECT_EQ(g.Nodes->StrokePath.total_vertices(), 0u);
  EXPECT_TRUE(g.Nodes->StrokeNodes.empty());
}

TEST_F(FullOVRegen, DeviceRectangleIsTheDrawingWindowsMappingOfTheBounds) {
  // 2 pixels a unit on a 200 x 100 device, y down.
  MappingHost host(0, 0, 100, 50, 200, 100);
  g.Editor = &host;
  Square(10, 5, 0);
  g.CalcBoundsFromVectors();
  Regen();
  EXPECT_EQ(g.DeviceRect.left, 20);
  EXPECT_EQ(g.DeviceRect.right, 40);
  EXPECT_EQ(g.DeviceRect.top, 70);
  EXPECT_EQ(g.DeviceRect.bottom, 90);
  g.Editor = nullptr;
}

TEST_F(FullOVRegen, ShadowLinksInARingRegenerateEachGraphicOnceAndFreeEachOnce) {
  // Loaded data may link soft shadows in a ring: g's shadow is the next
  // graphic, the last one's shadow g again.
  for (const int ring : {2, 3}) {
    SCOPED_TRACE(ring);
    g.Vecs->RemoveAll();
    Square(0, 0, 0);
    std::vector<CGraphic*> shadows;
    CGraphic* previous = &g;
    for (int i = 1; i < ring; ++i) {
      auto* shadow = new CGraphic(g, 0);
      if (!shadow->Nodes) shadow->Nodes = new CNodeArray;
      previous->SoftShadow.Shadow = shadow;
      shadows.push_back(shadow);
      previous = shadow;
    }
    previous->SoftShadow.Shadow = &g;
    const int before = engine.fullRegenCount;
    Regen();
    EXPECT_EQ(engine.fullRegenCount, before + ring);
    for (CGraphic* shadow : shadows) EXPECT_EQ(shadow->Nodes->Nodes.size(), 5u);
    // The ring is cut where it comes back to g; freeing g frees the
    // chain, each graphic once.
    shadows.back()->SoftShadow.Shadow = nullptr;
    CGraphic* heap = new CGraphic(g, 0);
    heap->SoftShadow.Shadow = shadows.front();
    shadows.back()->SoftShadow.Shadow = heap;
    g.SoftShadow.Shadow = nullptr;
    delete heap;
  }
}
