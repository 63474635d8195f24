// Moving and rasterizing 200 letters through their node arrays (the placed
// nodes carried to a new placement, rasterized into the cell store, the
// cells swept into scanlines), against plain AGG rebuilding every letter's
// path from its vectors at the new placement (path_storage through
// trans_affine) and rasterizing it with rasterizer_scanline_aa.
//
// Solid fills: 1,000 placed glyph node arrays (the same letters, 0.16 of
// their size, on a 40 x 25 grid) filled in one colour into a 2400 x 2000
// surface through RenderNodeArraySolid and the view's mapping, against
// plain AGG filling the same nodes as a path_storage through the view's
// trans_affine (rasterizer_scanline_aa, scanline_u8,
// render_scanlines_aa_solid over pixfmt_rgba32_plain).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <agg2/agg_conv_transform.h>
#include <agg2/agg_path_storage.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_scanline_u.h>
#include <agg2/agg_trans_affine.h>

#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/nodes/NodeArraySolid.h"
#include "render/DIBRenderSurface.h"
#include "render/RenderSurface.h"
#include "tests/geometry/LetterShapes.h"
#include "tests/raster/CellCoverage.h"

namespace {

constexpr int kLetters = 200;
constexpr int kColumns = 20;

struct Letter {
  VECLIST vectors;
  double x, y;  // origin on the layout
};

// "O", "B", "8" and "%" in turn, half an inch high, on a 20 x 10 grid.
std::vector<std::unique_ptr<Letter>>& Letters() {
  static std::vector<std::unique_ptr<Letter>> letters = [] {
    std::vector<std::unique_ptr<Letter>> out;
    for (int i = 0; i < kLetters; ++i) {
      auto l = std::make_unique<Letter>();
      switch (i % 4) {
        case 0:
          AddLetterO(l->vectors);
          break;
        case 1:
          AddLetterB(l->vectors);
          break;
        case 2:
          AddLetter8(l->vectors);
          break;
        default:
          AddPercent(l->vectors);
          break;
      }
      l->x = (i % kColumns) * 0.6 + 0.2;
      l->y = (i / kColumns) * 0.8 + 0.2;
      out.push_back(std::move(l));
    }
    return out;
  }();
  return letters;
}

PLACEMENT PlacementOf(const Letter& l, int turn) {
  PLACEMENT p;
  p.sx = p.sy = 0.16;
  p.tx = l.x;
  p.ty = l.y;
  p.rotation = turn % 2 ? 0.05 : -0.05;
  p.slant = 0.1;
  p.Prepare();
  return p;
}

// The same mapping as the node arrays: 100 pixels per inch on a 1200 x 800
// view, y down.
EngineClipState MakeView() {
  EngineClipState v;
  const float world[4] = {0, 8, 12, 0};
  const int device[4] = {0, 0, 1200, 800};
  InitEngineClipState(v, world, device, device, 0);
  return v;
}

// Sweeps the cells into scanlines as AGG's rasterizer would, counting
// the runs so that nothing is optimised away.
long Sweep(const CellOutline::Store& store) {
  long runs = 0;
  SweepCells(store, [&runs](int, int, int, int) { ++runs; });
  return runs;
}

void NodeArrays(benchmark::State& state) {
  auto& letters = Letters();
  std::vector<std::unique_ptr<CNodeArray>> arrays;
  for (auto& l : letters) {
    auto a = std::make_unique<CNodeArray>();
    a->BuildFromVecList(l->vectors, true);
    PLACEMENT p = PlacementOf(*l, 0);
    a->ApplyTransform(p, true, true, 0);
    arrays.push_back(std::move(a));
  }
  const EngineClipState view = MakeView();
  const RECT device{0, 0, 1200, 800};
  int turn = 0;
  for (auto _ : state) {
    ++turn;
    long pixels = 0;
    for (std::size_t i = 0; i < arrays.size(); ++i) {
      PLACEMENT p = PlacementOf(*letters[i], turn);
      arrays[i]->ReTransform(p, 0);
      arrays[i]->DrawToClipScratchImpl(view, device, 1);
      pixels += Sweep(arrays[i]->FillCells->Cells());
    }
    benchmark::DoNotOptimize(pixels);
  }
  state.SetItemsProcessed(state.iterations() * kLetters);
}

// The letter's vectors flattened as the node arrays flatten them, into a
// path in the letter's own units.
void RebuildPath(VECLIST& vectors, agg::path_storage& path) {
  path.remove_all();
  FPOINT previous(0, 0);
  FPOINT flat[kBezChordLimit + 1];
  for (VEC* v = vectors.GetFirst(); v; v = vectors.GetNext(v)) {
    if ((v->flags & VT_END) && (v->flags & VT_START)) continue;
    const FPOINT end = v->GetEndPoint();
    if (v->flags & VT_START) {
      path.move_to(end.x, end.y);
    } else if (v->flags & VT_LINE) {
      path.line_to(end.x, end.y);
    } else if (v->flags & VT_ARC) {
      ARC arc;
      arc.InitFromPoints(previous, end, v->GetCentre(), v->GetSweep());
      ARCPOLY chords(arc, 0, false);
      for (int i = 0; i + 1 < chords.count; ++i)
        path.line_to(chords.points[i].x, chords.points[i].y);
      path.line_to(end.x, end.y);
    } else if (v->flags & VT_BEZIER) {
      BEZ* bez = GetSharedBEZ(previous, *v);
      const int n = bez->ChordCount(GetBezMaxChords(), 0);
      bez->Flatten(n, flat);
      for (int i = 1; i <= n; ++i) path.line_to(flat[i].x, flat[i].y);
    }
    previous = end;
  }
}

void PlainAgg(benchmark::State& state) {
  auto& letters = Letters();
  agg::path_storage path;
  agg::rasterizer_scanline_aa<> ras;
  agg::scanline_u8 sl;
  int turn = 0;
  for (auto _ : state) {
    ++turn;
    long pixels = 0;
    for (auto& l : letters) {
      const PLACEMENT p = PlacementOf(*l, turn);
      // The same placement as an affine, then the view: 100 pixels per
      // inch, y down from 8 inches.
      agg::trans_affine m;
      m *= agg::trans_affine_scaling(p.sx, p.sy);
      m *= agg::trans_affine_skewing(p.slant, 0);
      m *= agg::trans_affine_rotation(p.rotation);
      m *= agg::trans_affine_translation(p.tx, p.ty);
      m *= agg::trans_affine_scaling(100, -100);
      m *= agg::trans_affine_translation(0, 800);
      RebuildPath(l->vectors, path);
      agg::conv_transform<agg::path_storage> placed(path, m);
      ras.reset();
      ras.add_path(placed);
      if (ras.rewind_scanlines()) {
        sl.reset(ras.min_x(), ras.max_x());
        while (ras.sweep_scanline(sl)) pixels += sl.num_spans();
      }
    }
    benchmark::DoNotOptimize(pixels);
  }
  state.SetItemsProcessed(state.iterations() * kLetters);
}

// ---- Solid fills of 1,000 glyphs.

constexpr int kGlyphs = 1000;
constexpr int kGlyphColumns = 40;
constexpr int kFillWidth = 2400;
constexpr int kFillHeight = 2000;
constexpr DWORD kFillColour = 0xFF0000C8u;

// The glyphs' node arrays placed on the layout, and the view of 100 pixels
// per inch over the surface.
struct GlyphScene {
  GlyphScene() {
    auto& letters = Letters();
    for (int i = 0; i < kGlyphs; ++i) {
      auto a = std::make_unique<CNodeArray>();
      a->BuildFromVecList(letters[static_cast<std::size_t>(i) % 4]->vectors, true);
      PLACEMENT p;
      p.sx = p.sy = 0.16;
      p.tx = (i % kGlyphColumns) * 0.6 + 0.2;
      p.ty = (i / kGlyphColumns) * 0.8 + 0.2;
      p.Prepare();
      a->ApplyTransform(p, true, true, 0);
      arrays.push_back(std::move(a));
    }
    const float world[4] = {0, kFillHeight / 100.0f, kFillWidth / 100.0f, 0};
    const int device[4] = {0, 0, kFillWidth, kFillHeight};
    InitEngineClipState(view, world, device, device, 0);
  }
  std::vector<std::unique_ptr<CNodeArray>> arrays;
  EngineClipState view;
};

GlyphScene& Glyphs() {
  static GlyphScene scene;
  return scene;
}

void SolidNodeArrays(benchmark::State& state) {
  GlyphScene& scene = Glyphs();
  CDIBRenderSurface surface;
  if (!surface.Create(kFillWidth, kFillHeight, RS_TOPDOWN, "fill")) {
    state.SkipWithError("no surface");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    surface.FillPixels(0xFFFFFFFFu);
    state.ResumeTiming();
    for (auto& a : scene.arrays)
      RenderNodeArraySolid(*a, kFillColour, surface, &scene.view, nullptr, true);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kGlyphs);
}

void SolidPlainAgg(benchmark::State& state) {
  GlyphScene& scene = Glyphs();
  // The nodes as paths in layout units, made once; the view as an affine.
  std::vector<agg::path_storage> paths(scene.arrays.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    for (const NODE& n : scene.arrays[i]->Nodes) {
      if (n.flags & NODE_START)
        paths[i].move_to(n.x, n.y);
      else
        paths[i].line_to(n.x, n.y);
    }
  }
  const EngineClipState& v = scene.view;
  agg::trans_affine m;
  m *= agg::trans_affine_translation(-v.WorldLeft(), -v.WorldBottom());
  m *= agg::trans_affine_scaling(v.xScale, -v.yScale);
  m *= agg::trans_affine_translation(v.origin[0], v.size[1] + v.origin[1]);
  std::vector<std::uint8_t> pixels(std::size_t{4} * kFillWidth * kFillHeight);
  agg::rendering_buffer rows(pixels.data(), kFillWidth, kFillHeight, 4 * kFillWidth);
  agg::pixfmt_rgba32_plain format(rows);
  agg::renderer_base<agg::pixfmt_rgba32_plain> base(format);
  agg::rasterizer_scanline_aa<> ras;
  ras.filling_rule(agg::fill_even_odd);
  agg::scanline_u8 sl;
  const agg::rgba8 colour(0xC8, 0, 0, 0xFF);
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{255});
    state.ResumeTiming();
    for (auto& path : paths) {
      agg::conv_transform<agg::path_storage> placed(path, m);
      ras.reset();
      ras.add_path(placed);
      agg::render_scanlines_aa_solid(ras, sl, base, colour);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kGlyphs);
}

}  // namespace

BENCHMARK(NodeArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainAgg)->Unit(benchmark::kMillisecond);
BENCHMARK(SolidNodeArrays)->Unit(benchmark::kMillisecond);
BENCHMARK(SolidPlainAgg)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
