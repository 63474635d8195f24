// Shape coverage in the pixel cache and the cache's life: a letter "O"
// rasterized, feathered and inset; a cache re-keyed by a whole-pixel move,
// rendered again at a new zoom, and dropped oldest first over its budget.
#include <gtest/gtest.h>

#include <agg2/agg_conv_contour.h>
#include <agg2/agg_pixfmt_gray.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_scanline_u.h>

#include <cmath>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/GenNode.h"
#include "raster/pixelcache/AGGPathStore.h"
#include "raster/pixelcache/ClipInset.h"
#include "raster/pixelcache/EngineHelpers.h"
#include "raster/pixelcache/ShapeCoverage.h"
#include "raster/renderers/OutlineRasterizer.h"
#include "render/DrawFlags.h"
#include "services/settings/GlobalSettings.h"
#include "tests/core/logs/TraceCapture.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/raster/pixelcache/PixelCacheScene.h"
#include "tests/support/ScopedGlobal.h"

namespace {

// The "O" (outer radius 1, counter radius 0.5 about (1, 1.5)) at 100
// pixels per unit: centre at device (100, 150), radii 100 and 50.
const VECLIST& LetterO() {
  static VECLIST* vecs = [] {
    auto* v = new VECLIST("VEC");
    AddLetterO(*v);
    return v;
  }();
  return *vecs;
}

// The coverage byte at a device pixel, or -1 outside the cache.
int CoverageAt(CGraphic& g, int x, int y) {
  AGGPixBuf& c = PixelCacheScene::Cache(g);
  const BYTE* p = c.CoveragePixelAt(x - (c.effectRect.left + c.insetLeft),
                                    y - (c.effectRect.top + c.insetTop) + c.margin);
  return p ? *p : -1;
}

long CoverageSum(AGGPixBuf& c) {
  long sum = 0;
  for (int i = 0; i < c.width * c.height; ++i) sum += c.coverage[i];
  return sum;
}

}  // namespace

TEST(PixelCacheCoverage, LetterOInkAndCounter) {
  PixelCacheScene scene;
  CGraphic& o = scene.Add(LetterO());
  ASSERT_EQ(scene.Draw(o), CacheStep::Rendered);
  AGGPixBuf& c = PixelCacheScene::Cache(o);
  EXPECT_EQ(c.valid, 1);
  EXPECT_EQ(o.Flags3 & 0x40u, 0u);
  ASSERT_EQ(o.PixelCache->paths->PathCount(), 2);
  for (const auto& [x, y] : {std::pair{175, 150}, std::pair{100, 75}, std::pair{25, 150},
                             std::pair{100, 225}, std::pair{150, 100}})
    EXPECT_EQ(CoverageAt(o, x, y), 255) << x << "," << y;
  for (const auto& [x, y] :
       {std::pair{100, 150}, std::pair{120, 150}, std::pair{100, 110}, std::pair{130, 170}})
    EXPECT_EQ(CoverageAt(o, x, y), 0) << x << "," << y;
  // Corners of the box are outside the ring.
  EXPECT_EQ(CoverageAt(o, c.effectRect.left + c.insetLeft + 2, c.effectRect.top + c.insetTop + 2),
            0);
  // The margin rows stay clear.
  for (int x = 0; x < c.width; ++x) ASSERT_EQ(*c.CoveragePixelAt(x, 0), 0);
}

TEST(PixelCacheCoverage, FeatherFallsOverTheFeatherWidth) {
  PixelCacheScene scene;
  CGraphic& o = scene.Add(LetterO());
  ASSERT_EQ(scene.Draw(o), CacheStep::Rendered);
  // A feather amount that makes the feather size 10 pixels.
  // The feather rectangle grows with the feather: settle the amount.
  o.Blender->Feather = 0.05f;
  for (int i = 0; i < 30; ++i) o.Blender->Feather *= 10.0f / GetFeatherSize(o);
  const float size = GetFeatherSize(o);
  ASSERT_NEAR(size, 10.0f, 0.01f);
  TraceCapture capture;
  BYTE valid = 1;
  EXPECT_TRUE(AGGPBFeatherCoverage(o, valid, 0));
  EXPECT_NE(TraceCapture::Connection().find("AGG: Feathering with filter size of 4.00"),
            std::string::npos);
  // The profile across the outer edge at row 150 (edge at x = 200): full
  // inside, nothing outside, falling steadily over the feather width.
  std::vector<int> profile;
  for (int x = 190; x <= 210; ++x) profile.push_back(CoverageAt(o, x, 150));
  EXPECT_GE(profile.front(), 250);
  EXPECT_LE(profile.back(), 5);
  for (std::size_t i = 1; i < profile.size(); ++i) EXPECT_LE(profile[i], profile[i - 1]) << i;
  EXPECT_NEAR(CoverageAt(o, 200, 150), 128, 40);
  // The fall spans the blur's reach (radius 4 each side), not more.
  int falling = 0;
  for (std::size_t i = 1; i < profile.size(); ++i) falling += profile[i] < profile[i - 1];
  EXPECT_GE(falling, 8);
  EXPECT_LE(falling, 11);

  // Radii of the feather filter: round half up.
  EXPECT_EQ(BlurRadius(10 / 2.5), 4u);
  EXPECT_EQ(BlurRadius(11.5 / 2.5), 5u);
  EXPECT_EQ(BlurRadius(0.4), 0u);
}

TEST(PixelCacheCoverage, ContourWidthFollowsInsetPixelWidthAndOpenLoops) {
  PixelCacheScene scene;
  CGraphic& o = scene.Add(LetterO());
  EXPECT_EQ(CoverageContourWidth(o), 0.0);
  {
    ScopedGlobalOf<float> width(Globals.FillPixelWidth, 1.0f);
    EXPECT_EQ(CoverageContourWidth(o), -1.0);
  }
  VECLIST open("VEC");
  open.AddVec(VEC(VT_START | VT_CCW, 0.5f, 0.5f));
  open.AddVec(VEC(VT_LINE, 2.5f, 0.5f));
  open.AddVec(VEC(VT_LINE | VT_END, 2.5f, 2.0f));
  CGraphic& hook = scene.Add(open);
  EXPECT_EQ(CoverageContourWidth(hook), 0.5);
}

TEST(PixelCacheCoverage, InsetShrinksAsPlainAGGContourDoes) {
  PixelCacheScene scene;
  CGraphic& o = scene.Add(LetterO());
  ASSERT_EQ(scene.Draw(o), CacheStep::Rendered);
  AGGPixBuf& c = PixelCacheScene::Cache(o);
  const long plain = CoverageSum(c);
  ScopedGlobalOf<float> inset(Globals.FillPixelWidth, 3.0f);  // contour width -3
  AGGPBRasterizeCoverage(*o.PixelCache->paths, o, c, 0, 0);
  const long ours = CoverageSum(c);

  // Plain AGG: the same vertices through conv_contour of width -3, with the
  // engines' coverage curve.
  std::vector<BYTE> buffer(static_cast<std::size_t>(c.width) * c.height, 0);
  agg::rendering_buffer rows(buffer.data(), c.width, c.height, c.width);
  agg::pixfmt_gray8 pixels(rows);
  agg::renderer_base<agg::pixfmt_gray8> base(pixels);
  agg::rasterizer_scanline_aa<> ras;
  ras.gamma([](double x) { return DefaultCoverageGamma[static_cast<int>(x * 255 + 0.5)] / 255.0; });
  ras.filling_rule(agg::fill_even_odd);
  agg::conv_contour<AGGPathStore::Storage> contour(o.PixelCache->paths->vertices);
  contour.auto_detect_orientation(true);
  contour.width(-3);
  AGGPathStore& store = *o.PixelCache->paths;
  for (int i = 0; i < store.PathCount(); ++i) ras.add_path(contour, store.pathStarts[i]);
  agg::scanline_u8 sl;
  agg::render_scanlines_aa_solid(ras, sl, base, agg::gray8(255));
  long reference = 0;
  for (BYTE b : buffer) reference += b;

  EXPECT_EQ(ours, reference);
  // Both edges moved in by 1.5 pixels: the ring loses about 1.5 x both
  // perimeters of area.
  const double lost = (plain - ours) / 255.0;
  EXPECT_NEAR(lost, 1.5 * 2 * M_PI * (100 + 50), 0.03 * 1.5 * 2 * M_PI * 150);
  // The top pixel of the ring is cut away, the next ones in stay.
  EXPECT_EQ(CoverageAt(o, 100, 50), 0);
  EXPECT_EQ(CoverageAt(o, 100, 53), 255);
}

TEST(PixelCacheLife, MoveRekeysZoomRendersAgain) {
  PixelCacheScene scene;
  CGraphic& o = scene.Add(LetterO(), FPOINT(0.2f, 0));
  ASSERT_EQ(scene.Draw(o), CacheStep::Rendered);
  EXPECT_EQ(scene.state.renders, 1);
  EXPECT_EQ(scene.Draw(o), CacheStep::Composite);
  const RECT before = PixelCacheScene::Cache(o).effectRect;

  // Five pixels to the right: the nodes stand as before relative to the
  // device rectangle, so the cache is re-keyed, not rendered.
  o.Org.x += 0.05f;
  EXPECT_EQ(scene.Draw(o), CacheStep::Composite);
  EXPECT_EQ(scene.state.renders, 1);
  EXPECT_EQ(scene.state.rekeys, 2);
  const RECT after = PixelCacheScene::Cache(o).effectRect;
  EXPECT_EQ(after.left, before.left + 5);
  EXPECT_EQ(after.right, before.right + 5);
  EXPECT_EQ(CoverageAt(o, 180, 150), 255);

  // A fraction of a pixel is a new shape.
  o.Org.x += 0.003f;
  EXPECT_EQ(scene.Draw(o), CacheStep::Rendered);
  EXPECT_EQ(scene.state.renders, 2);

  // A zoom renders again, at the new size.
  const int width = PixelCacheScene::Cache(o).width;
  scene.View(150);
  EXPECT_EQ(scene.Draw(o), CacheStep::Rendered);
  EXPECT_EQ(scene.state.renders, 3);
  EXPECT_NEAR(PixelCacheScene::Cache(o).width - width, 100, 3);  // the O: 200 to 300 pixels

  // DE_REGENDEV and the pending-draw bit ask for a render too.
  EXPECT_EQ(scene.Draw(o, 0x80000), CacheStep::Rendered);
  o.Type |= 0x8;
  EXPECT_EQ(AGGPBPrepareCache(scene.state, o, 0), CacheStep::Rendered);
  EXPECT_EQ(o.Type & 0x8u, 0u);
}

TEST(PixelCacheLife, ScrollingChangesTheInsetsAndOutsideKeepsTheBuffers) {
  PixelCacheScene scene;
  CGraphic& o = scene.Add(LetterO(), FPOINT(0.5f, 0));
  ASSERT_EQ(scene.Draw(o), CacheStep::Rendered);
  // An update rectangle that cuts the graphic's left part off.
  scene.state.update = RECT{100, 0, 400, 300};
  EXPECT_TRUE(SetClipInset(scene.state, o));
  EXPECT_EQ(PixelCacheScene::Cache(o).insetLeft, 100 - PixelCacheScene::Cache(o).effectRect.left);
  EXPECT_FALSE(SetClipInset(scene.state, o));  // same insets again
  // Wholly outside: the buffers stay, only the insets change.
  const BYTE* coverage = PixelCacheScene::Cache(o).coverage;
  scene.state.update = RECT{390, 0, 400, 300};
  SetClipInset(scene.state, o);
  EXPECT_EQ(PixelCacheScene::Cache(o).coverage, coverage);
  EXPECT_EQ(AGGPBPrepareCache(scene.state, o, 0), CacheStep::Hidden);
}

TEST(PixelCacheLife, BudgetDropsTheOldestAndFailuresFallBack) {
  PixelCacheScene scene;
  // Squares of 0.5 units: 50 x 50 pixels; their caches differ a little in
  // size (the effect rectangle's rounding, the view's edge).
  VECLIST square("VEC");
  AddSquare(square, 0, 0, 0.5f);
  std::vector<CGraphic*> made;
  for (int i = 0; i < 600; ++i)
    made.push_back(&scene.Add(square, FPOINT(0.1f * (i % 30), 0.1f * (i / 30 % 20))));
  ASSERT_EQ(scene.Draw(*made.front()), CacheStep::Rendered);
  const std::size_t each = made.front()->PixelCache->bytes;
  ASSERT_GE(each, 50u * 50 * 5);
  scene.state.limitBytes = 100 * each + each / 2;
  for (std::size_t i = 1; i < made.size(); ++i)
    ASSERT_EQ(scene.Draw(*made[i]), CacheStep::Rendered);
  EXPECT_LE(scene.state.totalBytes, scene.state.limitBytes);
  const std::size_t kept = scene.state.drawn.size();
  EXPECT_GT(kept, 50u);
  EXPECT_LT(kept, 200u);
  EXPECT_EQ(static_cast<std::size_t>(scene.state.dropped), made.size() - kept);
  EXPECT_EQ(scene.state.fallbacks, 0);
  // The newest are kept, in the order they were drawn; the rest dropped.
  std::size_t i = made.size() - kept;
  for (CGraphic* g : scene.state.drawn) EXPECT_EQ(g, made[i++]);
  for (std::size_t j = 0; j < made.size() - kept; ++j)
    ASSERT_EQ(made[j]->PixelCache->pixbuf, nullptr) << j;
  EXPECT_NE(made.back()->PixelCache->pixbuf, nullptr);
  // A dropped cache is made again at its next draw; the oldest kept goes.
  const std::size_t oldest = made.size() - kept;
  EXPECT_EQ(scene.Draw(*made.front()), CacheStep::Rendered);
  EXPECT_EQ(made[oldest]->PixelCache->pixbuf, nullptr);
  EXPECT_EQ(scene.state.drawn.back(), made.front());
  // Freeing the graphic's raster data unlinks its cache from the budget.
  const std::size_t total = scene.state.totalBytes;
  const std::size_t last = made.back()->PixelCache->bytes;
  ASSERT_GT(last, 0u);
  made.back()->FreeGraphicRasterCache();
  EXPECT_EQ(scene.state.totalBytes, total - last);
  EXPECT_EQ(made.back()->PixelCache, nullptr);

  // A cache too large to allocate draws through the raster engine.
  PixelCacheScene huge(400, 300, 100000);
  huge.state.update = RECT{-100000, -100000, 100000, 100000};
  CGraphic& big = huge.Add(square);
  EXPECT_EQ(huge.Draw(big), CacheStep::Fallback);
  EXPECT_EQ(huge.state.fallbacks, 1);
}

TEST(PixelCacheHelpers, JoinsCapsAndMapping) {
  for (const auto& [join, agg] :
       {std::pair{0, agg::round_join}, std::pair{0x2000, agg::miter_join},
        std::pair{0x1000, agg::bevel_join}, std::pair{7, agg::round_join}})
    EXPECT_EQ(GDIJoinToAGG(join), agg) << join;
  for (const auto& [cap, agg] : {std::pair{0x200, agg::butt_cap}, std::pair{0x100, agg::square_cap},
                                 std::pair{0, agg::round_cap}})
    EXPECT_EQ(GDICapToAGG(cap), agg) << cap;

  PixelCacheScene scene;
  CGraphic& o = scene.Add(LetterO(), FPOINT(-0.4f, 0));
  AGGPBRegenGraphic(o, 0, &scene.state);
  {
    SCOPED_TRACE("no cache, effect rectangle left of the window: shift 0 on screen");
    SetClipMapping(scene.state, o, false);
    EXPECT_EQ(scene.state.mapping.shiftX, 0);
    const POINT over = GetEffectRectOverhang(o);
    RECT e{};
    o.GetEffectDeviceRect(e, 0x867);
    EXPECT_EQ(over.x, -e.left);
    EXPECT_EQ(over.y, 0);
  }
  ASSERT_EQ(AGGPBPrepareCache(scene.state, o, 0), CacheStep::Rendered);
  SetClipMapping(scene.state, o, false);
  // A layout point lands on the cache pixel its device pixel maps to.
  const FPOINT p = scene.state.mapping.Map(FPOINT(0.6f, 1.5f));  // device (60, 150)
  AGGPixBuf& c = PixelCacheScene::Cache(o);
  EXPECT_NEAR(p.x, 60 - (c.effectRect.left + c.insetLeft), 0.01);
  EXPECT_NEAR(p.y, 150 - (c.effectRect.top + c.insetTop) + c.margin, 0.01);
}

TEST(PixelCacheHelpers, SoftShadowDrawnFirstOnlyWhenItShould) {
  PixelCacheScene scene;
  CGraphic& source = scene.Add(LetterO());
  CGraphic& shadow = scene.Add(LetterO());
  int drawn = 0;
  auto draw = [&drawn](CGraphic&, DWORD) { ++drawn; };
  source.Flags3 |= PF3_SOFTSHADOW_SOURCE;
  AGGPBDrawSoftShadow(source, 0, draw);  // a bare source: nothing
  EXPECT_EQ(drawn, 0);
  source.SoftShadow.Shadow = &shadow;
  for (const DWORD flags : {0x1000u, 0x800000u, 0x2000000u})
    AGGPBDrawSoftShadow(source, flags, draw);
  EXPECT_EQ(drawn, 0);
  AGGPBDrawSoftShadow(source, 0, draw);
  EXPECT_EQ(drawn, 1);
  EXPECT_NE(shadow.Flags4 & PF4_SOFTSHADOW_ALPHA, 0u);
  source.Flags6 |= PF6_HIDE_SOFT_SHADOW;
  AGGPBDrawSoftShadow(source, 0, draw);
  EXPECT_EQ(drawn, 1);
  source.SoftShadow.Shadow = nullptr;  // the scene owns the shadow graphic
}

TEST(PixelCachePathStore, LoopsColoursAndClosedFlags) {
  PixelCacheScene scene;
  VECLIST vecs("VEC");
  // A closed clockwise square with its own colour and an open hook.
  VEC start(VT_START | VT_CW | VT_NEWCOLOR, 0.5f, 0.5f);
  start.SetColor(0x000000FF);
  vecs.AddVec(start);
  vecs.AddVec(VEC(VT_LINE, 0.5f, 1.5f));
  vecs.AddVec(VEC(VT_LINE, 1.5f, 1.5f));
  vecs.AddVec(VEC(VT_LINE, 1.5f, 0.5f));
  vecs.AddVec(VEC(VT_LINE | VT_END, 0.5f, 0.5f));
  vecs.AddVec(VEC(VT_START | VT_CCW, 2.0f, 0.5f));
  vecs.AddVec(VEC(VT_LINE, 2.5f, 0.5f));
  vecs.AddVec(VEC(VT_LINE | VT_END, 2.5f, 1.5f));
  CGraphic& g = scene.Add(vecs);
  TraceCapture capture;
  for (const int fillOpen : {1, 0}) {
    SCOPED_TRACE(fillOpen);
    ScopedGlobal fill(Globals.FillOpenLoops, fillOpen);
    ASSERT_EQ(scene.Draw(g, 0x80000), CacheStep::Rendered);
    AGGPathStore& s = *g.PixelCache->paths;
    ASSERT_EQ(s.PathCount(), 2);
    // Red kept as (blue, green, red): (0, 0, 1), written into the red byte.
    EXPECT_EQ(s.colours[0].r, 0.0);
    EXPECT_EQ(s.colours[0].b, 1.0);
    EXPECT_EQ(s.hasNodeColours, 1);
    EXPECT_EQ(s.markers[0].b, 0.0);  // clockwise: blue, the first channel
    EXPECT_EQ(s.markers[0].r, 1.0);
    EXPECT_TRUE(s.IsOpen(1));
    EXPECT_FALSE(s.IsOpen(0));
    EXPECT_TRUE(s.IsFillable(0));
    EXPECT_EQ(s.IsFillable(1), fillOpen == 1);
    // The closed loop ends in an end-of-polygon with the close and
    // clockwise flags.
    double x, y;
    bool closed = false;
    for (unsigned i = 0; i < s.vertices.total_vertices(); ++i)
      closed |= s.vertices.vertex(i, &x, &y) == 0x6F;
    EXPECT_TRUE(closed);
  }
  EXPECT_NE(TraceCapture::Connection().find("OVE NewPath: color = 0xFF"), std::string::npos);
}

TEST(PixelCachePathStore, LowResolutionArcsFlattenAtSixDegrees) {
  // A circle of two half-turn arcs: with PF3_LOWRESARCS each half is 30
  // points (pi / 6 degrees is just under 30, made even), whatever the
  // tolerance; the path store holds the loop closed.
  PixelCacheScene scene;
  VECLIST vecs("VEC");
  letter_shapes::AddCircle(vecs, FPOINT(1.5f, 1.5f), 1);
  CGraphic& g = scene.Add(vecs);
  g.Flags3 |= PF3_LOWRESARCS;
  for (const float tolerance : {0.0f, 0.01f, 0.5f}) {
    SCOPED_TRACE(tolerance);
    AGGPBRegenGraphic(g, tolerance, &scene.state);
    int chordEnds = 0;
    for (void* item = g.PLNodes->GetFirst(); item; item = g.PLNodes->GetNext(item)) {
      const DWORD f = static_cast<const GENNODE*>(item)->flags;
      if (f & (VT_ARC_MID | VT_ARC_END)) ++chordEnds;
    }
    EXPECT_EQ(chordEnds, 60);
  }
  ASSERT_EQ(scene.Draw(g), CacheStep::Rendered);
  const AGGPathStore& store = *g.PixelCache->paths;
  ASSERT_EQ(store.PathCount(), 1);
  EXPECT_EQ(store.closedFlags, std::vector<std::int32_t>{1});
  EXPECT_FALSE(store.IsOpen(0));
}

TEST(PixelCacheCoverage, TransparencyEffectAndMaskedInset) {
  // A unit square at the origin: device columns 0..100, rows 200..300.
  PixelCacheScene scene;
  VECLIST square("VEC");
  AddSquare(square, 0, 0, 1);
  CGraphic& g = scene.Add(square);
  // The graphic's own blend record, made with it.
  if (!g.Blender) g.Blender = new CBlender;
  g.Blender->SetOwner(&g);
  CBlender& b = *g.Blender;
  b.ControlPoints[1][0] = FPOINT(0, 0.5f);
  b.ControlPoints[1][1] = FPOINT(1, 0.5f);
  struct Case {
    const char* name;
    LONG kind;
    float transparency, strength;
    LONG reverse;
    int lo10, hi10, lo90, hi90;  // coverage bounds at columns 10 and 90
  };
  const Case cases[] = {
      {"uniform half: (128 x 256) >> 8", 1, 0.5f, 1, 0, 128, 128, 128, 128},
      {"linear: 0 at the first anchor, opacity at the second", 2, 0, 1, 0, 15, 35, 215, 240},
      {"linear reversed: the anchors swapped", 2, 0, 1, 1, 215, 240, 15, 35},
      {"linear with fall-off 0: unchanged", 2, 0, 0, 0, 255, 255, 255, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.Type = c.kind;
    b.Transparency = c.transparency;
    b.TransparencyStrength = c.strength;
    b.TransparencyReverse = c.reverse;
    ASSERT_NE(scene.Draw(g, DE_REGENDEV), CacheStep::Fallback);
    ApplyTransparencyEffect(g);
    EXPECT_GE(CoverageAt(g, 10, 250), c.lo10);
    EXPECT_LE(CoverageAt(g, 10, 250), c.hi10);
    EXPECT_GE(CoverageAt(g, 90, 250), c.lo90);
    EXPECT_LE(CoverageAt(g, 90, 250), c.hi90);
    EXPECT_EQ(CoverageAt(g, 150, 250), -1);  // beyond the cache
  }

  // The inset shape in white through the mask's first byte: the mask opens
  // the left half of the cache only.
  b.Type = 0;
  ASSERT_NE(scene.Draw(g, DE_REGENDEV), CacheStep::Fallback);
  AGGPixBuf& cache = PixelCacheScene::Cache(g);
  AGGPixBuf target;
  ASSERT_TRUE(target.Init(cache.width, cache.height));
  CDIBRenderSurface mask;
  ASSERT_TRUE(mask.Create(cache.width, cache.height, RS_TOPDOWN | RS_NODEFAULTS, nullptr));
  mask.FillPixels(0);
  for (int y = 0; y < cache.height; ++y)
    for (int x = 0; x < cache.width / 2; ++x) *mask.GetPixelPtr(x, y) = 0xFFFFFFFFu;
  AGGPBRasterizeInsetMasked(*g.PixelCache->paths, g, target, mask, 0, 0, 0, -1);
  const int row = cache.height / 2;
  EXPECT_EQ(*target.ColourPixelAt(cache.width / 4, row), 0xFFFFFFFFu);
  EXPECT_EQ(*target.ColourPixelAt(cache.width * 3 / 4, row), 0u);
}
