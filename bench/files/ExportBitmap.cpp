// The sample layout's page rendered for a bitmap export at 300 dots per
// inch: CLayoutEditor::RenderRect in 8 strips, the rows handed to a sink as
// the file writer takes them, against plain AGG filling the same outlines,
// flattened to polygons once, in their fill colours into one 32-bit buffer
// of the page's size.
#include <benchmark/benchmark.h>

#include <agg2/agg_path_storage.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>

#include <cstdint>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/CoveredPixels.h"
#include "bench/SampleLayoutView.h"
#include "editor/LayoutEditor.h"
#include "editor/bitmap/RenderRectArgs.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

// Page sizes are multiplied by this, so the editor's page width and height count as inches.
constexpr int kDpi = 300;
constexpr int kStrips = 8;

using bench::TheSample;

struct PageSize {
  int width, height;
};

// The casts cut off a fraction of a pixel: a page 8.5 wide gives 2550, one 8.503 wide gives 2550
// as well. Both benchmarks take their size from here, so their pixel counts can be compared.
PageSize PageOf(CLayoutEditor& editor) {
  return {static_cast<int>(editor.GetPageWidth() * kDpi),
          static_cast<int>(editor.GetPageHeight() * kDpi)};
}

void BM_ExportRenderRect(benchmark::State& state) {
  bench::Sample& sample = TheSample();
  if (!sample.opened) {
    state.SkipWithError("the sample layout did not open");
    return;
  }
  CLayoutEditor& editor = sample.view->GetEditor();
  const PageSize page = PageOf(editor);
  long covered = 0;
  for (auto _ : state) {
    // Starts again in each iteration, so the counter reports one rendering and not the sum of them
    // all.
    covered = 0;
    RENDERRECTARGS args;
    args.width = page.width;
    args.height = page.height;
    args.strips = kStrips;
    // The lambda is called during RenderRect and holds references to covered and page. It treats
    // each row as an image one pixel high with four bytes to a pixel, and counting is part of the
    // measured time.
    args.rowSink = [&](int, const std::uint32_t* row) {
      covered += bench::CoveredPixels(reinterpret_cast<const std::uint8_t*>(row),
                                      static_cast<std::size_t>(page.width) * 4,
                                      static_cast<unsigned>(page.width), 1);
    };
    editor.RenderRect(args);
    benchmark::DoNotOptimize(covered);
  }
  state.counters["pixels"] = static_cast<double>(page.width) * page.height;
  state.counters["covered"] = static_cast<double>(covered);
}

void BM_ExportPlainAGG(benchmark::State& state) {
  bench::Sample& sample = TheSample();
  if (!sample.opened) {
    state.SkipWithError("the sample layout did not open");
    return;
  }
  CLayoutEditor& editor = sample.view->GetEditor();
  const PageSize page = PageOf(editor);
  // The outlines in pixels of the page, y down.
  std::vector<agg::path_storage> paths;
  std::vector<agg::rgba8> colours;
  // Subtracting y from the page height turns the y axis over: on a page 11 high, y = 11 lands on
  // pixel row 0 and y = 0 on 3300.
  const float top = editor.GetPageHeight();
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    VECLIST normal("VEC");
    g->CopyNormalizedVectors(normal, false);
    // Beziers are turned into arcs first because the loop below handles only starts, lines and
    // arcs. Without Beziers the pointer stays null and the normalized list is used directly.
    VECLIST* arcs = normal.HasBeziers() ? normal.BeziersToArcs(false, false, 0) : nullptr;
    VECLIST& list = arcs ? *arcs : normal;
    agg::path_storage path;
    FPOINT previous;
    std::vector<FPOINT> points;
    for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
      if (v->flags & VT_START) {
        path.move_to(v->end.x * kDpi, (top - v->end.y) * kDpi);
      } else if (v->flags & (VT_LINE | VT_ARC)) {
        // The vector is reused from element to element, and clearing it keeps the last element's
        // points out of this one.
        points.clear();
        v->ToPoints(previous, 0.0174533, 0, points);
        for (const FPOINT& p : points) path.line_to(p.x * kDpi, (top - p.y) * kDpi);
      }
      // An element stores only where it ends, so the next one needs this point as its start. It is
      // set after a start element too.
      previous = v->end;
    }
    // The path holds its own coordinates by now; list must not be used after this when it refers
    // to arcs.
    if (arcs) VECLIST::Destroy(arcs);
    const COLORREF c = g->FillColor.ToCOLORREF();
    paths.push_back(std::move(path));
    // paths and colours grow together, one entry per graphic, and the drawing loop relies on equal
    // indexes.
    colours.emplace_back(GetRValue(c), GetGValue(c), GetBValue(c));
  }
  long covered = 0;
  for (auto _ : state) {
    // The cast comes first so that the product is computed in size_t: 40000 x 20000 x 4 is 3.2
    // billion, too much for a 32-bit int.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(page.width) * page.height * 4);
    agg::rendering_buffer rows(buffer.data(), page.width, page.height, page.width * 4);
    agg::pixfmt_bgra32 format(rows);
    agg::renderer_base<agg::pixfmt_bgra32> base(format);
    base.clear(agg::rgba8(255, 255, 255, 255));
    agg::renderer_scanline_aa_solid<agg::renderer_base<agg::pixfmt_bgra32>> solid(base);
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_u8 scanline;
    // With even-odd filling an inner loop is a hole whichever way it runs.
    rasterizer.filling_rule(agg::fill_even_odd);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      // Drops the previous outline, which would otherwise be filled again in this colour; the
      // filling rule stays set.
      rasterizer.reset();
      rasterizer.add_path(paths[i]);
      solid.color(colours[i]);
      agg::render_scanlines(rasterizer, scanline, solid);
    }
    benchmark::DoNotOptimize(buffer.data());
    covered =
        bench::CoveredPixels(buffer.data(), static_cast<std::size_t>(page.width) * 4,
                             static_cast<unsigned>(page.width), static_cast<unsigned>(page.height));
  }
  state.counters["pixels"] = static_cast<double>(page.width) * page.height;
  state.counters["covered"] = static_cast<double>(covered);
}

BENCHMARK(BM_ExportRenderRect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPlainAGG)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
