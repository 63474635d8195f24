// The sample layout's letters rendered one by one into DIBs at 300 pixels
// per inch (CGraphic::RenderToDIB, the raster route through the layout
// editor's rectangle renderer and the raster engine), against plain AGG
// filling the same outlines, flattened to polygons once, in their fill
// colours into a 32-bit buffer of the same size.
#include <benchmark/benchmark.h>

#include <agg2/agg_path_storage.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/SampleLayoutView.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/framework/FrameWnd.h"
#include "platform/system/GlobalMemory.h"
#include "platform/windows/WindowPosition.h"
#include "raster/AGG2DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"

namespace {

constexpr int kResolution = 300;
// The letters rendered per iteration: the first ones of the layout.
constexpr int kLetters = 4;

using bench::TheSample;

// The first letters of the sample layout.
std::vector<CGraphic*> FirstLetters(bench::Sample& sample) {
  std::vector<CGraphic*> letters;
  void* position = nullptr;
  // The walk goes on over the whole layout; the size test only stops the adding, so a layout with
  // fewer than kLetters graphics gives a shorter list.
  while (CGraphic* g = sample.view->GetEditor().GetNextGraphic(position))
    if (static_cast<int>(letters.size()) < kLetters) letters.push_back(g);
  return letters;
}

// A letter's outline in pixels of its rendering, y down, and its colour.
struct Letter {
  agg::path_storage path;
  agg::rgba8 color;
  int width = 0;
  int height = 0;
};

Letter Flatten(CGraphic& g) {
  Letter letter;
  FRECT bounds;
  g.CalcTrueBounds(bounds, 1, 1, 0, 0);
  // The cast drops the fraction: bounds 2.339 wide give 701.7, so 701 pixels. Bounds narrower than
  // one pixel give 0, which the plain AGG loop passes over.
  letter.width = static_cast<int>(bounds.Width() * kResolution);
  letter.height = static_cast<int>(bounds.Height() * kResolution);
  VECLIST normal("VEC");
  g.CopyNormalizedVectors(normal, false);
  // The loop below adds points for lines and arcs only, so Beziers are turned into arcs first.
  // Without Beziers, arcs stays null and the normalized list is walked itself.
  VECLIST* arcs = normal.HasBeziers() ? normal.BeziersToArcs(false, false, 0) : nullptr;
  VECLIST& list = arcs ? *arcs : normal;
  // The bounds' top left corner becomes pixel (0, 0). With left 2 and top 3, the point (2.5, 2)
  // lands at (150, 300).
  const auto x = [&](float v) { return (v - bounds.left) * kResolution; };
  const auto y = [&](float v) { return (bounds.top - v) * kResolution; };
  FPOINT previous;
  std::vector<FPOINT> points;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    // A start vector opens a new contour at its end point. No contour is closed here, as AGG's
    // rasterizer closes polygons itself.
    if (v->flags & VT_START) {
      letter.path.move_to(x(v->end.x), y(v->end.y));
    } else if (v->flags & (VT_LINE | VT_ARC)) {
      points.clear();
      v->ToPoints(previous, 0.0174533, 0, points);
      for (const FPOINT& p : points) letter.path.line_to(x(p.x), y(p.y));
    }
    // A vector holds only its end, so the next one needs this as its starting point. It is kept
    // for every vector, including those that add nothing to the path.
    previous = v->end;
  }
  // Only the converted list is destroyed, and only after the walk, because list may refer to it.
  if (arcs) VECLIST::Destroy(arcs);
  const COLORREF c = g.FillColor.ToCOLORREF();
  letter.color = agg::rgba8(GetRValue(c), GetGValue(c), GetBValue(c));
  return letter;
}

void BM_RenderToDIB(benchmark::State& state) {
  bench::Sample& sample = TheSample();
  if (!sample.opened) {
    state.SkipWithError("the sample layout did not open");
    return;
  }
  const std::vector<CGraphic*> letters = FirstLetters(sample);
  long pixels = 0;
  for (auto _ : state) {
    // Starting again at each iteration makes the counter the pixels of one pass, whatever the
    // number of iterations.
    pixels = 0;
    for (CGraphic* g : letters) {
      int width = 0;
      int height = 0;
      HGLOBAL dib = g->RenderToDIB(kResolution, 0, 0, &width, &height, true, 0, 0);
      pixels += static_cast<long>(width) * height;
      // The caller owns the returned handle. Freeing it inside the loop keeps memory from growing
      // and counts the release in the time.
      if (dib) GlobalFree(dib);
    }
    benchmark::DoNotOptimize(pixels);
  }
  state.counters["pixels"] = static_cast<double>(pixels);
}

void BM_RenderToDIBPlainAGG(benchmark::State& state) {
  bench::Sample& sample = TheSample();
  if (!sample.opened) {
    state.SkipWithError("the sample layout did not open");
    return;
  }
  std::vector<Letter> letters;
  // Flattening is done before the timed loop, so only filling, buffer allocation and clearing are
  // measured.
  for (CGraphic* g : FirstLetters(sample)) letters.push_back(Flatten(*g));
  long pixels = 0;
  for (auto _ : state) {
    pixels = 0;
    for (Letter& letter : letters) {
      if (letter.width <= 0 || letter.height <= 0) continue;
      // The cast comes first so that the whole product is computed in size_t. A 300 x 450 letter
      // takes 540,000 bytes.
      std::vector<unsigned char> buffer(static_cast<std::size_t>(letter.width) * letter.height * 4);
      agg::rendering_buffer rows(buffer.data(), letter.width, letter.height, letter.width * 4);
      agg::pixfmt_bgra32 format(rows);
      agg::renderer_base<agg::pixfmt_bgra32> base(format);
      base.clear(agg::rgba8(255, 255, 255, 255));
      agg::renderer_scanline_aa_solid<agg::renderer_base<agg::pixfmt_bgra32>> solid(base);
      agg::rasterizer_scanline_aa<> rasterizer;
      agg::scanline_u8 scanline;
      // With even-odd filling, a contour inside another becomes a hole whichever way the two run.
      rasterizer.filling_rule(agg::fill_even_odd);
      rasterizer.add_path(letter.path);
      solid.color(letter.color);
      agg::render_scanlines(rasterizer, scanline, solid);
      pixels += static_cast<long>(letter.width) * letter.height;
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.counters["pixels"] = static_cast<double>(pixels);
}

BENCHMARK(BM_RenderToDIB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderToDIBPlainAGG)->Unit(benchmark::kMillisecond);

}  // namespace

// The BENCHMARK lines register their cases during static initialization, before main starts.
int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
