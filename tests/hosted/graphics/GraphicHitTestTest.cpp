// Which graphic and which vector element a click hits: the polygon cache's
// even-odd test and its region, the nearest element searches, and hiding a graphic together with its dependants
// (cycles in damaged data included).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/PenCache.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "platform/gdi/GdiObjectRegistry.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "render/EditorPens.h"
#include "tests/graphics/MappingHost.h"

namespace {

std::unique_ptr<CIntPolygon> Polygon(std::vector<POINT> points) {
  auto p = std::make_unique<CIntPolygon>();
  p->Points = std::move(points);
  return p;
}

std::unique_ptr<CIntPolygon> Square(LONG l, LONG t, LONG r, LONG b) {
  return Polygon({{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
}

}  // namespace

TEST(PolyPolyCacheHit, EvenOddRulesDecideWhatAClickHits) {
  struct Case {
    const char* what;
    std::vector<POINT> polygon;
    POINT at;
    bool hit;
  };
  const std::vector<POINT> rect = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  const std::vector<POINT> diamond = {{0, -10}, {10, 0}, {0, 10}, {-10, 0}, {0, -10}};
  const Case cases[] = {
      {"inside", rect, {5, 5}, true},
      {"open polygon", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {5, 5}, false},
      // Along a horizontal edge only the two upright edges count.
      {"left of the lower edge", rect, {-5, 0}, false},
      {"on the lower edge", rect, {5, 0}, true},
      {"on the upper edge (half-open)", rect, {5, 10}, false},
      // The ray through both side vertices crosses each once.
      {"through two vertices, inside", diamond, {0, 0}, true},
      {"through two vertices, outside", diamond, {-20, 0}, false},
      {"past the right vertex", diamond, {11, 0}, false},
  };
  for (const Case& c : cases) {
    CPolyPolyCache cache("p");
    cache.AddPolygon() = *Polygon(c.polygon);
    EXPECT_EQ(cache.PtInPolys(c.at.x, c.at.y, nullptr), c.hit) << c.what;
  }
}

TEST(PolyPolyCacheHit, TheRegionCutsTheCounterThatTheHitTestKeeps) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.SetName("O");
  g.PolyPolyCache->AddPolygon() = *Square(0, 0, 100, 100);
  g.PolyPolyCache->AddPolygon() = *Square(30, 30, 70, 70);

  HRGN region = g.PolyPolyCache->ToRegion();
  ASSERT_NE(region, nullptr);
  EXPECT_TRUE(PtInRegion(region, 10, 10));
  EXPECT_FALSE(PtInRegion(region, 50, 50)) << "even-odd: the inner square is a hole";
  DeleteObject(region);
  EXPECT_TRUE(g.PolyPolyCache->PtInPolys(50, 50, nullptr)) << "the hit test keeps the counter";

  // The kept region is the same handle until a rebuild is asked for.
  HRGN kept = g.GetRegion(false);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(g.GetRegion(false), kept);
  const int regions = GdiObjectRegistry::Instance().Count(GdiKind::Region);
  g.GetRegion(true);
  EXPECT_EQ(GdiObjectRegistry::Instance().Count(GdiKind::Region), regions)
      << "the old region is deleted when it is rebuilt";
  g.Delete();
  EXPECT_EQ(GdiObjectRegistry::Instance().Count(GdiKind::Region), regions - 1)
      << "deleting the graphic releases its region";
}

TEST(PolyPolyCacheHit, AnEmptyCacheGivesNoRegion) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  EXPECT_EQ(g.PolyPolyCache->ToRegion(), nullptr);
  EXPECT_EQ(g.GetRegion(true), nullptr);
  g.Delete();
}

namespace {

// Two parallel lines one unit either side of y = 0, in separate loops.
void AddTwoLines(VECLIST& list) {
  list.AddVec(VEC(VT_START, 0, 1));
  list.AddVec(VEC(VT_LINE | VT_END, 10, 1));
  list.AddVec(VEC(VT_START, 0, -1));
  list.AddVec(VEC(VT_LINE | VT_END, 10, -1));
}

}  // namespace

TEST(VectorHitTest, ListSearchKeepsTheFirstOfEqualAndStopsAtTheEnd) {
  VECLIST list("VEC");
  AddTwoLines(list);
  VEC* upper = list.GetNext(list.GetFirst());

  // Nothing near: null, the starting distance and code 0.
  int code = -1;
  double distance = 0;
  std::vector<VEC*> candidates;
  EXPECT_EQ(
      HitTestVectorList(&list, FPOINT(50, 50), 1, &code, &distance, nullptr, 0, 0, &candidates),
      nullptr);
  EXPECT_EQ(code, 0);
  EXPECT_DOUBLE_EQ(distance, 1e7);
  EXPECT_TRUE(candidates.empty());

  // Both lines equally near: the first stays, and only it is a candidate.
  EXPECT_EQ(HitTestVectorList(&list, FPOINT(5, 0), 2, &code, &distance, nullptr, 0, 0, &candidates),
            upper);
  EXPECT_NE(code, 0);
  EXPECT_EQ(candidates, std::vector<VEC*>{upper});

  // Option 0x40: the walk ends at the first loop end, which does not count.
  EXPECT_EQ(
      HitTestVectorList(&list, FPOINT(5, 0.5f), 2, &code, &distance, nullptr, 0, 0x40, nullptr),
      nullptr);
  EXPECT_EQ(code, 0);
  // The skip mask passes the upper line over.
  EXPECT_EQ(
      HitTestVectorList(&list, FPOINT(5, 0), 2, nullptr, nullptr, nullptr, VT_END, 0, nullptr),
      nullptr);
}

TEST(VectorHitTest, ViewLimitOnlyForUnrotatedGraphics) {
  MappingHost host(0, 0, 1, 1, 100, 100);
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Editor = &host;
  g.Vecs->AddVec(VEC(VT_START, 50, 0));
  g.Vecs->AddVec(VEC(VT_LINE | VT_END, 60, 0));
  VEC* line = g.Vecs->GetLast();

  // Outside the editor's view: option 0x1 finds nothing on an upright
  // graphic, but a rotated one is searched without a limit.
  EXPECT_EQ(g.HitTestVector(FPOINT(55, 0), 1, nullptr, 0x1, nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(g.HitTestVector(FPOINT(55, 0), 1, nullptr, 0, nullptr, 0, nullptr), line);
  g.Rotation = 0.5f;
  const FPOINT onLine = g.LocalToLayoutPoint(55, 0);
  EXPECT_EQ(g.HitTestVector(onLine, 1, nullptr, 0x1, nullptr, 0, nullptr), line);
  g.Rotation = 0;
  g.Delete();
}

TEST(PenCacheTest, SameColourAndWidthShareAPenAndEntriesAreReleased) {
  const int pens = GdiObjectRegistry::Instance().Count(GdiKind::Pen);
  {
    CPenCache cache;
    CColor6 red;
    red.SetRGB(0x0000FF);
    CColor6 blue;
    blue.SetRGB(0xFF0000);
    HPEN a = SelectCachedPen(cache, red, 2);
    EXPECT_EQ(SelectCachedPen(cache, red, 2), a);
    HPEN wider = SelectCachedPen(cache, red, 3);
    EXPECT_NE(wider, a);
    SelectCachedPen(cache, blue, 2);
    EXPECT_EQ(cache.GetCount(), 3);
    // An earlier entry becomes current again.
    EXPECT_EQ(SelectCachedPen(cache, red, 2), a);
    EXPECT_EQ(cache.GetCurrentIndex(), 0);
    EXPECT_EQ(GdiObjectRegistry::Instance().Count(GdiKind::Pen), pens + 3);
  }
  EXPECT_EQ(GdiObjectRegistry::Instance().Count(GdiKind::Pen), pens);
}

namespace {

class NoDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
  }
  void TearDown() override {
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  CGraphic* Part(const char* name) {
    CGraphic* g = editor.EmplaceGraphic<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->SetName(name);
    g->AddRectLoop(0, 1, 1, 0);
    return g;
  }
  static void Link(CGraphic* dependant, const CGraphic* source) {
    dependant->SetSourceLinkId(source->LinkID.Id1, source->LinkID.Id2);
  }
  static bool Hidden(const CGraphic* g) { return (g->Type & EO_NODRAW) != 0; }
  CPartEditor editor;
};

}  // namespace

TEST_F(NoDrawTest, DependantsFollowWithOption1AndACycleEnds) {
  CGraphic* a = Part("a");
  CGraphic* b = Part("b");
  CGraphic* outline = Part("outline");
  a->DependantLinks.pDO1 = outline;
  // A cycle of source links, as damaged data may hold.
  Link(b, a);
  Link(a, b);

  a->SetNoDraw(0);
  EXPECT_TRUE(Hidden(a));
  EXPECT_TRUE(Hidden(outline)) << "dependant links are always followed";
  EXPECT_FALSE(Hidden(b)) << "source links only with option 0x1";

  a->SetNoDraw(1);
  EXPECT_TRUE(Hidden(a));
  EXPECT_TRUE(Hidden(b));

  a->ClearNoDraw(1);
  EXPECT_FALSE(Hidden(a));
  EXPECT_FALSE(Hidden(b));
  EXPECT_FALSE(Hidden(outline));

  a->SetNoDrawOnDependants(1);
  EXPECT_FALSE(Hidden(a));
  EXPECT_TRUE(Hidden(b));
}

TEST_F(NoDrawTest, ElementPensFollowTheViewFlags) {
  CEditorPens& pens = CEditorPens::Global();
  CColor6 none;
  CColor6 green;
  green.SetRGB(0x00FF00);
  editor.SetViewFlags(kViewShowLoopDir, false);
  EXPECT_EQ(GetDirectionPen(VT_CW, green, 1), pens.GetXorPen(kXorPenBlack));
  editor.SetViewFlags(kViewShowLoopDir, true);
  editor.SetViewFlags(kViewShowStrokes, false);
  EXPECT_EQ(GetDirectionPen(VT_CW, green, 1), pens.GetXorPen(kXorPenBlue));
  EXPECT_EQ(GetDirectionPen(VT_CCW, green, 1), pens.GetXorPen(kXorPenRed));
  EXPECT_EQ(GetDirectionPen(0, green, 1), pens.GetXorPen(kXorPenBlack));
  editor.SetViewFlags(kViewShowStrokes, true);
  HPEN coloured = GetDirectionPen(VT_CW, green, 2);
  EXPECT_EQ(coloured, SelectCachedPen(CPenCache::Global(), green, 2));
  EXPECT_EQ(GetDirectionPen(VT_CW, none, 2), pens.GetXorPen(kXorPenBlue)) << "no colour set";
}

namespace {

TEST(PolyPolyCacheHit, DeviceDataOfAnEarlierPlaceMakesNoRegion) {
  // A copy moved off its source, or a graphic waiting to be rebuilt, still
  // holds the window data of where it was drawn: a region made from it
  // would put the graphic there (and a group contour take it for hidden
  // under its source).
  MappingHost host(0, 0, 10, 10, 100, 100);
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.Editor = &host;
  g.PolyPolyCache->AddPolygon() = *Square(0, 0, 20, 20);
  ASSERT_NE(g.GetRegion(true), nullptr);
  g.Translate(5, 0, 0);
  EXPECT_EQ(g.GetRegion(true), nullptr) << "the captured polygons lie where it was";

  delete g.Nodes;
  g.Nodes = new CNodeArray;
  g.Nodes->AddNode(NODE(1, 1, NODE_START | NODE_CW));
  g.Nodes->AddNode(NODE(3, 1, NODE_LINE | NODE_CW));
  g.Nodes->AddNode(NODE(3, 3, NODE_LINE | NODE_CW));
  g.Nodes->AddNode(NODE(1, 3, NODE_LINE | NODE_CW | NODE_END));
  ASSERT_NE(g.GetRegion(true), nullptr);
  g.Nodes->Invalid = 1;
  EXPECT_EQ(g.GetRegion(true), nullptr) << "nodes waiting for their rebuild";
  g.Editor = nullptr;
  g.Delete();
}

}  // namespace
