// The GDI drawing of graphics: when the device nodes are reused, moved or
// regenerated; the nodes of arcs and Beziers; the stroke pens; the order of
// fill and strokes in the path painting; loops without an end node; and
// golden images drawn through the standard drawing engine. Every test ends
// with the GDI object counts where they started.
#include "tests/render/PartDrawFixture.h"

#include <cstring>
#include <memory>
#include <tuple>

#include "core/DeveloperMode.h"
#include "graphics/devicedata/PathCache.h"

namespace {

using namespace partdraw_test;


TEST_F(PartDrawTest, NodesAreReusedMovedOrRegeneratedAsTheViewAsks) {
  CGraphic& g = Make();
  g.AddRectLoop(2, 6, 6, 2);
  Done(g);
  PARTDRAWCOUNTERS& c = GetPartDrawCounters();
  ASSERT_EQ(Draw(g), 1);
  EXPECT_EQ(c.regenerations, 1);
  EXPECT_EQ(g.Type & EO_REGEN, 0u);
  const RECT first = g.DeviceRect;

  // Scrolling by whole pixels keeps the size: the nodes stay as they are.
  const std::vector<GENNODE> before = Nodes(g);
  host.Show(surface.GetMemDC(), -1, 0, 10, kW, kH);
  ASSERT_EQ(Draw(g), 1);
  EXPECT_EQ(c.regenerations, 1);
  EXPECT_EQ(c.recalculations, 0);
  EXPECT_EQ(c.reuses, 1);
  EXPECT_EQ(g.DeviceRect.left, first.left + 10);
  const std::vector<GENNODE> after = Nodes(g);
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].dx, before[i].dx);

  // Zooming computes the device points again, without regeneration.
  host.Show(surface.GetMemDC(), 0, 0, 20, kW, kH);
  ASSERT_EQ(Draw(g), 1);
  EXPECT_EQ(c.regenerations, 1);
  EXPECT_EQ(c.recalculations, 1);
  EXPECT_NE(g.DeviceRect.right - g.DeviceRect.left, first.right - first.left);
  // The rectangle corner drawn where the zoomed mapping puts it.
  EXPECT_EQ(Pixel(40, kH - 40), 0u);

  // EO_REGEN regenerates once.
  g.Type |= EO_REGEN;
  Draw(g);
  Draw(g);
  EXPECT_EQ(c.regenerations, 2);

  // Not drawable, or nothing to draw: 0, and the device data stays.
  const RECT kept = g.DeviceRect;
  const int nodes = g.GetGeneratedVectorCount();
  g.Type |= EO_NODRAW | EO_REGEN;
  EXPECT_EQ(g.DrawGDI(surface.GetMemDC(), DRAWREQUEST{}, 0), 0);
  EXPECT_EQ(g.DeviceRect.left, kept.left);
  EXPECT_EQ(g.GetGeneratedVectorCount(), nodes);
  EXPECT_EQ(c.regenerations, 2);
  CGraphic& empty = Make();
  EXPECT_EQ(Draw(empty), 0);
  EXPECT_EQ(empty.GetGeneratedVectorCount(), 0);
}

TEST_F(PartDrawTest, UnderOptimizedRenderingAZoomCutsTheCurvesOnceAndAScrollNotAtAll) {
  ScopedGeometrySetting optimized("Globals.OptimizedRendering", "1");
  CGraphic& g = Make();
  OneArcCircle(g, 10, 5, 2);
  Done(g);
  PARTDRAWCOUNTERS& c = GetPartDrawCounters();
  ASSERT_EQ(Draw(g), 1);
  ASSERT_EQ(c.regenerations, 1);
  const int chords = g.GetGeneratedVectorCount();

  // The same zoom, drawn again and scrolled: the nodes stay as they are.
  ASSERT_EQ(Draw(g), 1);
  host.Show(surface.GetMemDC(), -1, 0, 10, kW, kH);
  ASSERT_EQ(Draw(g), 1);
  EXPECT_EQ(c.regenerations, 1);
  EXPECT_EQ(c.reuses, 2);

  // A zoom cuts the curves again, once, for the new device size.
  host.Show(surface.GetMemDC(), 0, 0, 40, kW, kH);
  ASSERT_EQ(Draw(g), 1);
  ASSERT_EQ(Draw(g), 1);
  EXPECT_EQ(c.regenerations, 2);
  EXPECT_GT(g.GetGeneratedVectorCount(), chords);

  // A change of the graphic regenerates it, and so does a bounds query
  // only when the device scale changed.
  g.Type |= EO_REGEN;
  ASSERT_EQ(Draw(g), 1);
  EXPECT_EQ(c.regenerations, 3);
  g.CalcTrueDistortedRWBounds();
  EXPECT_EQ(c.regenerations, 3);
  host.Show(surface.GetMemDC(), 0, 0, 10, kW, kH);
  g.CalcTrueDistortedRWBounds();
  EXPECT_EQ(c.regenerations, 4);
  EXPECT_EQ(g.GetGeneratedVectorCount(), chords);
}

TEST_F(PartDrawTest, ArcsBecomeMarkedChordsAndBeziersTrueAndFlattenedPoints) {
  struct Case {
    DWORD pf3;
    float step;
    int chords;
  } cases[] = {{0, 0, 180}, {0, 0.05f, 126}, {PF3_LOWRESARCS, 0, 60}, {PF3_LOWRESARCS, 0.02f, 60}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.chords);
    CGraphic& g = Make();
    OneArcCircle(g, 5, 5, 2);
    g.Flags3 |= k.pf3;
    g.CalcBoundsFromVectors();
    g.Regenerate_A(k.step, 0, 0, true);
    const std::vector<GENNODE> nodes = Nodes(g);
    ASSERT_EQ(static_cast<int>(nodes.size()), k.chords + 1);
    EXPECT_EQ(nodes.front().flags & (VT_START | VT_ARC_START), VT_START | VT_ARC_START);
    for (std::size_t i = 1; i + 1 < nodes.size(); ++i)
      EXPECT_EQ(nodes[i].flags & (VT_ARC_START | VT_ARC_MID | VT_ARC_END), VT_ARC_MID);
    const DWORD last = nodes.back().flags;
    EXPECT_EQ(last & (VT_ARC_END | VT_ARC | VT_LINE | VT_END | VT_ARC_MID),
              VT_ARC_END | VT_ARC | VT_LINE | VT_END);
  }

  // With optimised rendering and step 0 the chords follow the radius on
  // the device: a small arc gets fewer than a large one.
  {
    ScopedGeometrySetting optimized("Globals.OptimizedRendering", "1");
    int chords[2];
    for (int i = 0; i < 2; ++i) {
      CGraphic& g = Make();
      OneArcCircle(g, 10, 5, i == 0 ? 0.5f : 4.0f);
      g.CalcBoundsFromVectors();
      g.Regenerate_A(0, 0, 0, true);
      chords[i] = g.GetGeneratedVectorCount() - 1;
    }
    EXPECT_LT(chords[0], chords[1]);
    EXPECT_LT(chords[1], 180);
  }

  // A Bezier: its two control points and end for PolyBezierTo, then the
  // flattened points the drawing skips.
  CGraphic& b = Make();
  b.AddVector(VEC(VT_START, 1, 1), false, false, true);
  VEC curve;
  curve.SetBezier(FPOINT(1, 5), FPOINT(5, 5), FPOINT(5, 1));
  curve.flags |= VT_END;
  b.AddVector(curve, false, false, true);
  b.CalcBoundsFromVectors();
  b.Regenerate_A(0, 0, 4, true);
  const std::vector<GENNODE> nodes = Nodes(b);
  ASSERT_EQ(nodes.size(), 1u + 3u + 4u);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(IsDrawableNode(nodes[static_cast<std::size_t>(i)]));
    EXPECT_EQ(NodeDrawType(nodes[static_cast<std::size_t>(i)].flags, false), PT_BEZIERTO);
  }
  EXPECT_NE(nodes[3].flags & VT_END, 0u);
  for (std::size_t i = 4; i < nodes.size(); ++i) EXPECT_FALSE(IsDrawableNode(nodes[i]));
  EXPECT_EQ(nodes.back().pt, FPOINT(5, 1));
}

// A draw's regeneration places the nodes on the draw's rectangle at once;
// it must leave exactly what a regeneration on the rotated bounds followed
// by the move of every device point onto that rectangle and a rebuild of
// the path cache left: node for node (colour nodes keep their device y),
// the device rectangle and both device paths. Every device point is also
// the window's own pixel of the graphic's general local-to-layout map,
// for plain, scaled, slanted and rotated graphics and far-away points
// whose pixels are clamped.
TEST_F(PartDrawTest, ADrawsRegenerationLeavesWhatARegenerationMovedOntoItsRectangleDid) {
  struct Case {
    const char* name;
    float rotation, italic, xScale, scale, orgX;
    int dx, dy;  // the draw's rectangle against the rotated bounds' one
  } cases[] = {
      {"plain", 0, 0, 1, 1, 0, -7, -5},
      {"plain, same corner", 0, 0, 1, 1, 0, 0, 0},
      {"plain, only the top moves", 0, 0, 1, 1, 0, 0, -3},
      {"scaled", 0, 0, 1, 1.75f, 0.3f, -4, -4},
      {"x scale", 0, 0, 0.6f, 1, 0, -2, -9},
      {"slanted", 0, 0.3f, 1, 1, 0, -3, -3},
      {"rotated", 0.7f, 0, 1, 1, 0, -6, -2},
      {"far away, clamped", 0, 0, 1, 1, 3e8f, -1, -1},
      {"beyond exact products", 0, 0, 1, 1, 1e15f, -1, -1},
  };
  auto build = [&](const Case& k) -> CGraphic& {
    CGraphic& g = Make();
    AddArcColoursAndCurve(g);
    g.Rotation = k.rotation;
    g.Italic = k.italic;
    g.xScale = k.xScale;
    g.scale = k.scale;
    g.Org.x += k.orgX;
    return g;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CGraphic& before = build(k);
    CGraphic& after = build(k);
    const RECT bounds = host.window.RealToWindowRect(before.GetRotatedBounds());
    const RECT rect{bounds.left + k.dx, bounds.top + k.dy, bounds.right, bounds.bottom};

    before.Regenerate_A(0, 0, 0, true);
    ASSERT_TRUE(before.DeviceRect.left == bounds.left && before.DeviceRect.top == bounds.top);
    const LONG moveX = rect.left - before.DeviceRect.left;
    const LONG moveY = rect.top - before.DeviceRect.top;
    before.DeviceRect = rect;
    if (moveX != 0 || moveY != 0) {
      for (void* i = before.PLNodes->GetFirst(); i; i = before.PLNodes->GetNext(i)) {
        auto* node = static_cast<GENNODE*>(i);
        if (node->flags == 0) continue;
        node->dx -= moveX;
        node->dy -= moveY;
      }
      before.RebuildDevicePathCache();
    }
    EXPECT_EQ(after.RegenerateOnDeviceRect(rect), moveX != 0 || moveY != 0);
    after.DeviceRect = rect;

    const std::vector<GENNODE> a = Nodes(before), b = Nodes(after);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Bit for bit, as a first cut gives them (a -0 is not a 0 here).
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
      EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(GENNODE)), 0) << "node " << i;
      if (b[i].flags == 0) continue;
      const POINT p = host.window.RealToWindow(after.LocalToLayoutPoint(b[i].pt.x, b[i].pt.y));
      EXPECT_EQ(b[i].dx, p.x - rect.left) << "node " << i;
      EXPECT_EQ(b[i].dy, p.y - rect.top) << "node " << i;
    }
    const PATHCACHE& x = *before.PathCache;
    const PATHCACHE& y = *after.PathCache;
    EXPECT_EQ(x.DevTypes, y.DevTypes);
    EXPECT_EQ(x.DevLoopStarts, y.DevLoopStarts);
    ASSERT_EQ(x.DevPoints.size(), y.DevPoints.size());
    for (std::size_t i = 0; i < x.DevPoints.size(); ++i)
      EXPECT_TRUE(x.DevPoints[i].x == y.DevPoints[i].x && x.DevPoints[i].y == y.DevPoints[i].y);
    EXPECT_TRUE(x.DevOrigin.x == y.DevOrigin.x && x.DevOrigin.y == y.DevOrigin.y);
    EXPECT_EQ(x.DeviceFromNodes, y.DeviceFromNodes);
    ExpectSameHitPaths(before.HitTestPath(), after.HitTestPath());
  }
}

// The hit tests' copy of the device path is made from the nodes at the
// first hit test after a rebuild. Whatever changes the nodes after the
// rebuild, a hit test then sees the path it would have seen straight after
// the rebuild: that of the rebuild's nodes, or the one the change made.
TEST_F(PartDrawTest, AHitTestAfterAChangeOfTheNodesSeesThePathOfARebuildsHitTest) {
  using Step = void (*)(CGraphic&, DrawHost&);
  const auto square = [](CGraphic& g, DrawHost&) {
    Polygon(g, {{2, 2}, {6, 2}, {6, 6}, {2, 6}});
    Done(g);
    g.Regenerate_A(0, 0, 0, true);
  };
  // An arc of many chords; with lines, more nodes than thinning removes.
  const auto fineArc = [](CGraphic& g, DrawHost&) {
    OneArcCircle(g, 5, 5, 3);
    Done(g);
    g.Regenerate_A(0.0005f, 0, 0, true);
  };
  const auto linesAndArc = [](CGraphic& g, DrawHost&) {
    std::vector<FPOINT> points;
    for (int i = 0; i < 4200; ++i) points.emplace_back(1 + i * 0.001f, i % 2 ? 1.0f : 1.5f);
    Polygon(g, points);
    OneArcCircle(g, 12, 5, 3);
    Done(g);
    g.Regenerate_A(0.02f, 0, 0, true);
  };
  const struct Case {
    const char* name;
    Step build;
    Step change;
    bool keepsPath;  // the path of the rebuild's nodes stays
  } cases[] = {
      {"generated nodes cleared", square, [](CGraphic& g, DrawHost&) { g.ClearGeneratedVectors(); },
       true},
      {"vectors set anew",
       square,
       [](CGraphic& g, DrawHost&) {
         std::unique_ptr<VECLIST> list(g.Vecs->Clone());
         g.SetVectors(list.get(), true, true, false);
       },
       true},
      {"regenerated without vectors",
       square,
       [](CGraphic& g, DrawHost&) {
         g.DeleteVecs();
         g.Regenerate_A(0, 0, 0, true);
       },
       true},
      {"chords thinned, still too many", linesAndArc,
       [](CGraphic& g, DrawHost&) { EXPECT_FALSE(g.DeresChords()); }, true},
      {"chords thinned below the target", fineArc,
       [](CGraphic& g, DrawHost&) { EXPECT_TRUE(g.DeresChords()); }, false},
      {"regenerated", square, [](CGraphic& g, DrawHost&) { g.Regenerate_A(0, 0, 0, true); },
       false},
      {"zoomed, the device data computed again",
       square,
       [](CGraphic& g, DrawHost& host) {
         host.Show(host.window.m_hDC, 0, 0, 20, kW, kH);
         g.RecalcDeviceData();
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    host.Show(surface.GetMemDC(), 0, 0, 10, kW, kH);
    CGraphic& straight = Make();
    CGraphic& later = Make();
    k.build(straight, host);
    k.build(later, host);
    straight.RebuildDevicePathCache();
    later.RebuildDevicePathCache();
    ASSERT_EQ(later.PathCache->DeviceFromNodes, 1);
    const DevicePathCache rebuilt = straight.HitTestPath();
    ASSERT_GT(rebuilt.Size(), 0u);
    const int nodes = later.GetGeneratedVectorCount();
    k.change(straight, host);
    k.change(later, host);
    if (k.keepsPath) {
      ExpectSameHitPaths(later.HitTestPath(), rebuilt);
      EXPECT_NE(later.GetGeneratedVectorCount(), nodes);
    } else {
      ExpectSameHitPaths(later.HitTestPath(), straight.HitTestPath());
    }
  }
}

// A regeneration of the same vector elements with the same cut settings
// places the nodes of the last cut again: they, and the device path, are
// those of a graphic cut for the first time where it now is; a changed
// element or another device scale under the setting cuts again.
TEST_F(PartDrawTest, ARegenerationGivesTheNodesOfAFirstCut) {
  const auto build = [](CGraphic& g) {
    AddArcColoursAndCurve(g);
  };
  const struct Case {
    const char* name;
    bool optimized;  // "Globals.OptimizedRendering"
    void (*change)(CGraphic&);
  } cases[] = {
      {"marked for regeneration", false, [](CGraphic&) {}},
      {"moved", false, [](CGraphic& g) { g.Org.x += 3.25f; g.Org.y -= 0.4f; }},
      {"turned and slanted", false, [](CGraphic& g) { g.Rotation = 0.5f; g.Italic = 0.2f; }},
      {"scaled", false, [](CGraphic& g) { g.scale = 1.5f; }},
      {"an element changed", false,
       [](CGraphic& g) {
         for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v))
           if (v->flags & VT_BEZIER) v->SetBezier(FPOINT(12, 9), FPOINT(17, 9), FPOINT(18, 2));
       }},
      {"scaled, the setting on", true, [](CGraphic& g) { g.scale = 1.5f; }},
      {"moved, the setting on", true, [](CGraphic& g) { g.Org.x += 2; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ScopedGeometrySetting setting("Globals.OptimizedRendering", k.optimized ? "1" : "0");
    CGraphic& kept = Make();
    CGraphic& fresh = Make();
    build(kept);
    build(fresh);
    kept.Type |= EO_REGEN;
    ASSERT_EQ(Draw(kept), 1);
    k.change(kept);
    k.change(fresh);
    kept.Type |= EO_REGEN;
    fresh.Type |= EO_REGEN;
    ASSERT_EQ(Draw(kept), 1);
    ASSERT_EQ(Draw(fresh), 1);
    EXPECT_TRUE(kept.DeviceRect.left == fresh.DeviceRect.left &&
                kept.DeviceRect.top == fresh.DeviceRect.top);
    // The loop directions and tangent marks too.
    ASSERT_EQ(kept.Vecs->GetCount(), fresh.Vecs->GetCount());
    for (VEC *v = kept.Vecs->GetFirst(), *w = fresh.Vecs->GetFirst(); v && w;
         v = kept.Vecs->GetNext(v), w = fresh.Vecs->GetNext(w))
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): bit for bit
      EXPECT_EQ(std::memcmp(v, w, sizeof(VEC)), 0);
    const std::vector<GENNODE> a = Nodes(kept), b = Nodes(fresh);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
      // Bit for bit, as a first cut gives them (a -0 is not a 0 here).
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
      EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(GENNODE)), 0) << "node " << i;
    EXPECT_EQ(kept.PathCache->DevTypes, fresh.PathCache->DevTypes);
    ASSERT_EQ(kept.PathCache->DevPoints.size(), fresh.PathCache->DevPoints.size());
    for (std::size_t i = 0; i < a.size() && i < kept.PathCache->DevPoints.size(); ++i)
      EXPECT_TRUE(kept.PathCache->DevPoints[i].x == fresh.PathCache->DevPoints[i].x &&
                  kept.PathCache->DevPoints[i].y == fresh.PathCache->DevPoints[i].y);
    ExpectSameHitPaths(kept.HitTestPath(), fresh.HitTestPath());
  }
}

TEST_F(PartDrawTest, PathLengthAndTrueBoundsComeFromTheGeometry) {
  CGraphic& circle = Make();
  OneArcCircle(circle, 0, 0, 1);
  circle.CalcBoundsFromVectors();
  EXPECT_NEAR(circle.CalcPathLength(), 2 * std::numbers::pi, 2 * std::numbers::pi * 1e-4);

  // A graphic without nodes answers its true bounds; with nodes at
  // positive coordinates the box does not reach the origin.
  CGraphic& g = Make();
  g.AddRectLoop(3, 8, 7, 4);
  g.CalcBoundsFromVectors();
  g.Org = FPOINT(2, 1);
  const FRECT plain = g.CalcTrueDistortedRWBounds();
  EXPECT_GT(plain.left, 0);
  g.Regenerate_A(0, 0, 0, true);
  g.Type &= ~EO_REGEN;
  const FRECT r = g.CalcTrueDistortedRWBounds();
  EXPECT_FLOAT_EQ(r.left, 5);
  EXPECT_FLOAT_EQ(r.bottom, 5);
  EXPECT_FLOAT_EQ(r.right, 9);
  EXPECT_FLOAT_EQ(r.top, 9);
}

TEST_F(PartDrawTest, PensFollowTheDeviceWidthDashStyleAndColour) {
  struct Case {
    float width;  // layout units; ten pixels each
    LONG style;
    bool geometric;
    int penStyle;  // the dash style of the pen made
    int penWidth;
  } cases[] = {
      {0, PS_SOLID, false, PS_SOLID, 1},   {0.1f, PS_SOLID, false, PS_SOLID, 1},
      {0.2f, PS_SOLID, true, PS_SOLID, 2}, {0.5f, PS_DASH, true, PS_DASH, 5},
      {0.5f, PS_DOT, false, PS_DOT, 1},    {0.5f, PS_DASHDOT, false, PS_DOT, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.width << " style " << k.style);
    CGraphic& g = Make();
    g.Stroke.Color.SetFromCOLORREF(kRed, true);
    g.Stroke.Width = k.width;
    g.Stroke.Style = k.style;
    g.Stroke.EndCap = STROKE_CAP_FLAT;
    g.Stroke.Join = STROKE_JOIN_BEVEL;
    HPEN pen = CreateStrokePen(&g, -1, true);
    ASSERT_NE(pen, nullptr);
    EXTLOGPEN ext{};
    LOGPEN plain{};
    if (GetObject(pen, sizeof(ext), &ext) == static_cast<int>(sizeof(ext))) {
      EXPECT_EQ((ext.elpPenStyle & PS_TYPE_MASK) == PS_GEOMETRIC, k.geometric);
      EXPECT_EQ(static_cast<int>(ext.elpPenStyle & PS_STYLE_MASK), k.penStyle);
      EXPECT_EQ(static_cast<int>(ext.elpWidth), k.penWidth);
      if (k.geometric) {
        EXPECT_EQ(ext.elpPenStyle & PS_ENDCAP_MASK, PS_ENDCAP_FLAT);
        EXPECT_EQ(ext.elpPenStyle & PS_JOIN_MASK, PS_JOIN_BEVEL);
      }
      EXPECT_EQ(ext.elpColor, kRed);
    } else {
      ASSERT_EQ(GetObject(pen, sizeof(plain), &plain), static_cast<int>(sizeof(plain)));
      EXPECT_FALSE(k.geometric);
      EXPECT_EQ(static_cast<int>(plain.lopnStyle), k.penStyle);
      EXPECT_LE(plain.lopnWidth.x, 1);
      EXPECT_EQ(plain.lopnColor, kRed);
    }
    DeleteObject(pen);
  }

  // No stroke colour: the null style, and nothing stroked unless the open
  // loops are asked for.
  CGraphic& none = Make();
  Polygon(none, {{1, 1}, {4, 1}, {4, 4}}, false);
  Done(none);
  EXPECT_EQ(none.GetPenStyle(-1), PS_NULL);
  surface.FillPixels(0xFF808080);
  EXPECT_EQ(none.StrokeGraphic(surface.GetMemDC(), true, 0, true, false), 0);
  EXPECT_EQ(Pixel(25, kH - 10), 0x00808080u);
  EXPECT_EQ(none.StrokeGraphic(surface.GetMemDC(), true, 0, true, true), 1);
  EXPECT_NE(Pixel(25, kH - 10), 0x00808080u);

  // The stroke list: widest first, equal widths in record order.
  CGraphic& s = Make();
  s.Stroke.Color.SetFromCOLORREF(kRed, true);
  s.Stroke.Width = 1;
  for (int i : {0, 2, 3}) {
    s.Strokes[i].Color.SetFromCOLORREF(kBlue, true);
    s.Strokes[i].Width = i == 3 ? 2.0f : 1.0f;
  }
  std::vector<STROKELISTENTRY> list;
  ASSERT_EQ(s.BuildStrokeList(list), 4);
  EXPECT_EQ(list[0].index, 4);
  EXPECT_EQ(list[1].index, 0);
  EXPECT_EQ(list[2].index, 1);
  EXPECT_EQ(list[3].index, 3);
  int index = -1;
  std::vector<int> present;
  while (s.NextStroke(index)) present.push_back(index);
  EXPECT_EQ(present, (std::vector<int>{0, 1, 3, 4}));

  // PostScript caps and joins.
  s.Stroke.Join = STROKE_JOIN_BEVEL;
  EXPECT_EQ(s.GetPSLineJoin(), 2);
  EXPECT_EQ(s.SetPSLineJoin(0), STROKE_JOIN_MITER);
  s.Stroke.EndCap = STROKE_CAP_SQUARE;
  EXPECT_EQ(s.GetPSLineCap(), 2);
}

TEST_F(PartDrawTest, StrokesPaintWidestFirstAndTheFillBeforeOrAfterThem) {
  // A square from x 40 to 120 (pixels), its left edge at x = 40.
  CGraphic& g = Make();
  g.AddRectLoop(4, 8, 12, 2);
  Done(g);
  g.Stroke.Color.SetFromCOLORREF(kRed, true);
  g.Stroke.Width = 0.2f;  // 2 pixels
  g.Strokes[0].Color.SetFromCOLORREF(kBlue, true);
  g.Strokes[0].Width = 0.6f;
  g.Strokes[1].Color.SetFromCOLORREF(kGreen, true);
  g.Strokes[1].Width = 1.0f;
  ASSERT_EQ(Draw(g), 1);
  const int y = kH - 50;
  EXPECT_EQ(Pixel(40, y), kRed);
  EXPECT_EQ(Pixel(38, y), kBlue);
  EXPECT_EQ(Pixel(36, y), kGreen);
  EXPECT_EQ(Pixel(30, y), kWhite);
  EXPECT_EQ(g.CurrentStroke, 0);

  // With a fill: before the strokes they cover its edge, with stroke-first
  // the fill covers the inner half of the strokes.
  g.FillColor.SetFromCOLORREF(kYellow, true);
  surface.FillPixels(0xFFFFFFFF);
  Draw(g);
  EXPECT_EQ(Pixel(43, y), kGreen);
  EXPECT_EQ(Pixel(60, y), kYellow);
  g.Flags3 |= PF3_STROKEFIRST;
  surface.FillPixels(0xFFFFFFFF);
  Draw(g);
  EXPECT_EQ(Pixel(43, y), kYellow);
  EXPECT_EQ(Pixel(38, y), kBlue);

  // Neither fill nor stroke shown: a 1-pixel black outline.
  host.view = 0;
  g.Flags3 &= ~PF3_STROKEFIRST;
  surface.FillPixels(0xFFFFFFFF);
  HDC dc = surface.GetMemDC();
  BeginPath(dc);
  g.BuildDevicePath(dc, false, nullptr, true, true);
  EXPECT_TRUE(g.RenderPath(dc));
  EXPECT_EQ(Pixel(40, y), 0u);
  EXPECT_EQ(Pixel(41, y), kWhite);
  EXPECT_EQ(Pixel(60, y), kWhite);
}

TEST_F(PartDrawTest, DashedStrokesAreSolidAndDottedOnesOnePixelDots) {
  struct Case {
    LONG style;
    bool solidWide;
  } cases[] = {{PS_DASH, true}, {PS_DASHDOTDOT, true}, {PS_DOT, false}, {PS_DASHDOT, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.style);
    surface.FillPixels(0xFFFFFFFF);
    CGraphic& g = Make();
    Polygon(g, {{2, 5}, {18, 5}}, false);
    Done(g);
    g.Stroke.Color.SetFromCOLORREF(kBlue, true);
    g.Stroke.Width = 0.4f;
    g.Stroke.Style = k.style;
    ASSERT_EQ(Draw(g), 1);
    int blueOnLine = 0, blueOffLine = 0;
    for (int x = 30; x < 170; ++x) {
      blueOnLine += Pixel(x, kH - 50) == kBlue;
      blueOffLine += Pixel(x, kH - 51) == kBlue || Pixel(x, kH - 49) == kBlue;
    }
    if (k.solidWide) {
      EXPECT_EQ(blueOnLine, 140);
      EXPECT_EQ(blueOffLine, 140);
    } else {
      EXPECT_GT(blueOnLine, 40);
      EXPECT_LT(blueOnLine, 100);
      EXPECT_EQ(blueOffLine, 0);
    }
  }
}

TEST_F(PartDrawTest, LoopsWithoutEndNodeAreDrawnAndLoneBezierPointsDropped) {
  // The loop's last line carries no VT_END.
  CGraphic& g = Make();
  Polygon(g, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}, false);
  g.AddVector(VEC(VT_LINE, 2, 2), false, false, true);
  Done(g);
  host.view = 0;
  ASSERT_EQ(Draw(g), 1);  // as outline
  EXPECT_EQ(Pixel(20, kH - 50), 0u);
  EXPECT_EQ(Pixel(50, kH - 20), 0u);
  surface.FillPixels(0xFFFFFFFF);
  host.view = 0x102;
  g.FillColor.SetFromCOLORREF(kRed, true);
  ASSERT_EQ(Draw(g), 1);  // filled
  EXPECT_EQ(Pixel(50, kH - 50), kRed);

  // A Bezier point among the last two points of a list has no curve to make.
  surface.FillPixels(0xFFFFFFFF);
  HDC dc = surface.GetMemDC();
  const POINT points[] = {{10, 10}, {60, 10}, {60, 60}, {10, 60}};
  const BYTE types[] = {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO};
  BeginPath(dc);
  EXPECT_EQ(EmulatePolyDraw(dc, points, types, 4), 1);
  EndPath(dc);
  StrokePath(dc);
  EXPECT_EQ(Pixel(35, 10), 0u);
  EXPECT_EQ(Pixel(60, 35), kWhite);
  EXPECT_EQ(Pixel(35, 35), kWhite);
}

TEST_F(PartDrawTest, RubberDrawingIsAnXorOutlineAndEscapeStopsTheDrawing) {
  CGraphic& g = Make();
  g.AddRectLoop(4, 8, 12, 2);
  Done(g);
  g.FillColor.SetFromCOLORREF(kRed, true);
  ASSERT_EQ(Draw(g, DE_RUBBER), 1);
  EXPECT_EQ(Pixel(80, 50), kWhite);  // no fill
  EXPECT_EQ(Pixel(40, 50), 0u);      // the outline, inverted from white
  Draw(g, DE_RUBBER);
  EXPECT_EQ(Pixel(40, 50), kWhite);  // a second draw erases it
  EXPECT_EQ(g.Flags6 & PF6_LAST_DRAW_FILLED, PF6_LAST_DRAW_FILLED);

  // A pending Escape key ends the drawing before anything is drawn.
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  ScopedGlobal interruptible(Globals.InterruptableDisplay, 1);
  PostMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(Draw(g), 0);
  EXPECT_EQ(Pixel(80, 50), kWhite);
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  EXPECT_EQ(Draw(g), 1);
  EXPECT_EQ(Pixel(80, 50), kRed);
}

TEST_F(PartDrawTest, RefreshDrawsOnTheEditorWindowAtOnce) {
  CGraphic& g = Make();
  g.AddRectLoop(4, 8, 12, 2);
  Done(g);
  g.FillColor.SetFromCOLORREF(kGreen, true);
  g.Stroke.Color.SetFromCOLORREF(kBlue, true);
  g.Stroke.Width = 0.4f;
  EXPECT_EQ(g.RefreshA(0), 1);
  EXPECT_EQ(Pixel(80, 50), kGreen);
  EXPECT_EQ(Pixel(40, 50), kBlue);
  EXPECT_EQ(g.Type & EO_REGEN, 0u);
  // In outline view an XOR-drawn graphic is outlined, not filled.
  surface.FillPixels(0xFFFFFFFF);
  g.Flags2 |= PF2_FORCEXORDRAW;
  g.Stroke.Init();
  host.view = 0;
  EXPECT_EQ(g.RefreshA(0), 1);
  EXPECT_EQ(Pixel(80, 50), kWhite);
  EXPECT_EQ(Pixel(40, 50), 0u);
}

TEST_F(PartDrawTest, GroupMemberNamesOnlyOnGraphicsTallEnoughForThem) {
  auto inked = [this] {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += Pixel(x, y) != kWhite;
    return n;
  };
  CGraphic& flat = Make();
  flat.AddRectLoop(2, 2.2f, 18, 2);  // 2 pixels high
  flat.CalcBoundsFromVectors();
  std::snprintf(flat.Name, sizeof flat.Name, "%s", "Letter A");
  flat.DrawGroupMemberName();
  EXPECT_EQ(inked(), 0);
  CGraphic& tall = Make();
  tall.AddRectLoop(2, 9, 18, 1);
  tall.CalcBoundsFromVectors();
  std::snprintf(tall.Name, sizeof tall.Name, "%s", "Letter A");
  tall.DrawGroupMemberName();
  EXPECT_GT(inked(), 0);
}

// In the diagnostic mode the "Highlight Small Vectors" view marks the end of
// each element shorter than the limit with a red square; outside it, or
// with the view off, nothing is marked.
TEST_F(PartDrawTest, SmallVectorsAreMarkedRedOnlyInTheDiagnosticModeWithTheViewOn) {
  const int keptView = Globals.SVCHighlight;
  const float keptLimit = Globals.SVCLowerLimit;
  Globals.SVCLowerLimit = 0.25f;
  CGraphic& g = Make();
  Polygon(g, {{2, 2}, {2.1f, 2}, {8, 2}, {8, 8}, {2, 8}});
  Done(g);
  constexpr COLORREF kRed = 0x0000FF;
  const int x = 21, y = kH - 20;  // the short element's end, (2.1, 2)
  for (auto [developer, view, marked] :
       {std::tuple{true, 1, true}, {true, 0, false}, {false, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "diagnostic " << developer << " view " << view);
    SetDeveloperModeForTest(developer);
    Globals.SVCHighlight = view;
    surface.FillPixels(0xFFFFFFFF);
    g.Type |= EO_REGEN;
    ASSERT_EQ(g.DrawGDI(surface.GetMemDC(), DRAWREQUEST{}, 0), 1);
    EXPECT_EQ(Pixel(x, y) == kRed, marked);
    // The long elements' ends are left alone.
    EXPECT_NE(Pixel(80, kH - 80), kRed);
  }
  SetDeveloperModeForTest(false);
  Globals.SVCHighlight = keptView;
  Globals.SVCLowerLimit = keptLimit;
}

// A layout painted by the screen drawing through the standard engine shows
// its letters in their fill and stroke colours.
TEST_F(PartDrawTest, ALayoutOnTheScreenShowsItsColours) {
  CLayerList layers;
  CPartEditor editor;
  editor.CreateLists();
  CPartEditor::SetCurrent(&editor);
  editor.SetLayerList(&layers);
  editor.SetViewFlags(kViewShowColors | kViewShowStrokes, true);
  REALWNDSETUP setup;
  setup.dc = surface.GetMemDC();
  setup.world.InitLBRT(0, 0, 20, 10);
  setup.device = RECT{0, 0, kW, kH};
  editor.Setup(setup);
  ScopedGlobal mode(Globals.DrawingMode, kStandardDrawingMode);
  CGraphic* g = editor.EmplaceGraphic<CGraphic>();
  g->Create(nullptr, &host, false);
  g->Editor = &host;
  g->LayerID = layers.GetAt(0)->GetId();
  g->Flags3 &= ~PF3_STROKEFIRST;
  OneArcCircle(*g, 10, 5, 4);
  g->AddCircleLoop(10, 5, 2.5f);
  Done(*g);
  g->FillColor.SetFromCOLORREF(kRed, true);
  g->Stroke.Init();
  g->Stroke.Color.SetFromCOLORREF(kBlue, true);
  g->Stroke.Width = 0.2f;
  DRAWREQUEST request;
  request.rect = RECT{0, 0, kW, kH};
  EXPECT_EQ(DrawToScreen(&editor, request), 1);
  EXPECT_EQ(GetScreenDrawStats().failedDraws, 0);
  EXPECT_EQ(Pixel(100 + 32, 50), kRed);
  EXPECT_EQ(Pixel(100 + 40, 50), kBlue);
  EXPECT_EQ(Pixel(100, 50), kWhite);
  CPartEditor::SetCurrent(nullptr);
  editor.Close();
}

TEST_F(PartDrawGoldenTest, LetterOWithItsCounter) {
  CGraphic& g = Make();
  OneArcCircle(g, 10, 5, 4);
  g.AddCircleLoop(10, 5, 2.5f);
  Done(g);
  g.FillColor.SetFromCOLORREF(0x00206BD0, true);
  ASSERT_EQ(Draw(g), 1);
  EXPECT_EQ(Pixel(100, 50), kWhite);            // the counter
  EXPECT_EQ(Pixel(100 + 32, 50), 0x00206BD0u);  // the ring
  Check("letter-o");
}

TEST_F(PartDrawGoldenTest, DashedOpenPath) {
  CGraphic& g = Make();
  g.AddVector(VEC(VT_START, 2, 1), false, false, true);
  g.AddVector(VEC(VT_LINE, 6, 4), false, false, true);
  VEC arc;
  arc.SetArc(FPOINT(14, 4), FPOINT(10, 4), -std::numbers::pi, VT_ARC);
  g.AddVector(arc, false, false, true);
  g.AddVector(VEC(VT_LINE | VT_END, 18, 1), false, false, true);
  Done(g);
  g.Stroke.Color.SetFromCOLORREF(0x00802020, true);
  g.Stroke.Width = 0.3f;
  g.Stroke.Style = PS_DASH;
  ASSERT_EQ(Draw(g), 1);
  Check("dashed-open-path");
}

TEST_F(PartDrawGoldenTest, WideStrokedStar) {
  CGraphic& g = Make();
  std::vector<FPOINT> star;
  for (int i = 0; i < 10; ++i) {
    const double a = std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double r = i % 2 ? 1.8 : 4.2;
    star.emplace_back(static_cast<float>(10 + r * std::cos(a)),
                      static_cast<float>(5 + r * std::sin(a)));
  }
  Polygon(g, star);
  Done(g);
  g.FillColor.SetFromCOLORREF(0x0000C0FF, true);
  g.Stroke.Color.SetFromCOLORREF(0x00600000, true);
  g.Stroke.Width = 0.6f;
  g.Stroke.Join = STROKE_JOIN_MITER;
  ASSERT_EQ(Draw(g), 1);
  Check("wide-stroked-star");
}

}  // namespace
