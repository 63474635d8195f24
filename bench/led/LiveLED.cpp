// The live LED preview of a 10-letter sign ("LUMAFORMED" of the LED
// benchmarks' letters, DejaVu Sans 6 inches high, LEDized by CreateLED
// with the 2 x 0.5 module of one LED): UpdateLiveLED on every letter,
// reported as frames per second (one frame: all ten letters), forced (grid
// and every light made and lit again) and unchanged (no module moved; the
// light cache keeps only the last updated letter's lights, so each letter
// of the frame makes and lights its lights again on its kept grid), and
// one letter updated again and again (every light skipped: the grid
// reset, every light applied and the cells coloured, what an edit in the
// freehand tool waits for), at two cell sizes (the default 0.5 % of the
// height and 2 %). The peer renders
// the same cell rasters with plain AGG: every LED a radial glow (a
// gradient span of the module's colour fading over the can depth) onto a
// pixel buffer of one pixel per cell of the letter's box.
#include <benchmark/benchmark.h>

#include <agg2/agg_ellipse.h>
#include <agg2/agg_gradient_lut.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>
#include <agg2/agg_span_allocator.h>
#include <agg2/agg_span_gradient.h>
#include <agg2/agg_span_interpolator_linear.h>
#include <agg2/agg_trans_affine.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/LEDLetters.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/live/LEDLight.h"
#include "led/live/LightCache.h"
#include "led/live/LiveLEDSettings.h"
#include "led/live/UpdateLiveLED.h"
#include "led/modules/LEDModule.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"

namespace {

using bench_led::FixtureModule;
using bench_led::Letter;
using bench_led::LoadLetters;

constexpr const char* kSign = "LUMAFORMED";
constexpr double kCanDepth = 5;

struct Sign {
  std::vector<std::unique_ptr<CGraphic>> letters;
  CLEDModule module;
  long modules = 0;
  bool ok = false;
};

// The sign's letters LEDized once; the settings store of the preview at
// the cell size (a fraction of the letter height).
Sign& TheSign() {
  static Sign sign = [] {
    Sign s;
    std::vector<Letter> glyphs = LoadLetters();
    if (glyphs.size() < 26) return s;
    Globals.DrawLEDModulesOnDemand = 0;
    s.module = FixtureModule();
    s.module.LEDs = 1;
    s.module.Color = 0x0050FF;
    s.module.Output_Lumens = 20;
    for (const char* c = kSign; *c; ++c) {
      auto g = std::make_unique<CGraphic>();
      g->Create(nullptr, nullptr, false);
      g->Vecs->CopyFrom(glyphs[static_cast<std::size_t>(*c - 'A')].vecs.get());
      g->SetFlag(3, PF3_LED, true);
      g->AssignLEDModule(&s.module);
      g->LEDParams.Flags = LEDF_FULLAUTO;
      s.letters.push_back(std::move(g));
    }
    s.modules = bench_led::CreateLEDAll(s.letters);
    s.ok = s.modules > 0;
    return s;
  }();
  return sign;
}

CSimpleSettingsStore& Store(double cellFraction) {
  static CSimpleSettingsStore store;
  store.SetString("LEDCellSize", std::to_string(cellFraction).c_str());
  store.SetString("LEDCanDepth", "5");
  store.SetString("LEDAutoWhitePoint", "1");
  store.SetString("LEDSideReflections", "1");
  CurrentSettingsStore = &store;
  return store;
}

long CellCount(const Sign& sign) {
  long cells = 0;
  for (const auto& g : sign.letters)
    if (g->LEDParams.LiveCells) cells += g->LEDParams.LiveCells->GetCount();
  return cells;
}

void Record(benchmark::State& state, const Sign& sign, double cellFraction) {
  state.counters["modules"] = static_cast<double>(sign.modules);
  state.counters["cells"] = static_cast<double>(CellCount(sign));
  state.counters["cell_pct"] = cellFraction * 100;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void RunUpdate(benchmark::State& state, bool force) {
  Sign& sign = TheSign();
  if (!sign.ok) {
    state.SkipWithError("the sign's letters were not made");
    return;
  }
  const double cellFraction = static_cast<double>(state.range(0)) / 1000;
  Store(cellFraction);
  LightCache::Clear();
  // The first frame outside the timing: grids and lights made.
  for (auto& g : sign.letters) UpdateLiveLED(g.get(), nullptr, &sign.module, true);
  for (auto _ : state)
    for (auto& g : sign.letters) UpdateLiveLED(g.get(), nullptr, &sign.module, force);
  Record(state, sign, cellFraction);
  LightCache::Clear();
}

// One letter (the "M") again and again.
void BM_UpdateLiveLEDOneLetterSkipped(benchmark::State& state) {
  Sign& sign = TheSign();
  if (!sign.ok) {
    state.SkipWithError("the sign's letters were not made");
    return;
  }
  const double cellFraction = static_cast<double>(state.range(0)) / 1000;
  Store(cellFraction);
  LightCache::Clear();
  CGraphic* letter = sign.letters[2].get();
  UpdateLiveLED(letter, nullptr, &sign.module, true);
  LiveLEDUpdateCounts counts;
  for (auto _ : state) UpdateLiveLED(letter, nullptr, &sign.module, false, &counts);
  state.counters["skipped"] = counts.skipped;
  state.counters["cells"] = counts.cells;
  state.counters["cell_pct"] = cellFraction * 100;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  LightCache::Clear();
}

void BM_UpdateLiveLEDForced(benchmark::State& state) { RunUpdate(state, true); }
void BM_UpdateLiveLEDUnchanged(benchmark::State& state) { RunUpdate(state, false); }

// The peer: each letter's cell raster (one pixel per cell of its box) with
// every LED drawn as a radial glow of the module's colour.
void BM_AggGlowPeer(benchmark::State& state) {
  Sign& sign = TheSign();
  if (!sign.ok) {
    state.SkipWithError("the sign's letters were not made");
    return;
  }
  const double cellFraction = static_cast<double>(state.range(0)) / 1000;
  Store(cellFraction);
  LightCache::Clear();
  for (auto& g : sign.letters) UpdateLiveLED(g.get(), nullptr, &sign.module, true);
  struct Raster {
    int width, height;
    double left, top, cell;
    std::vector<unsigned char> pixels;
    std::vector<FPOINT> leds;
  };
  std::vector<Raster> rasters;
  for (auto& g : sign.letters) {
    const FRECT b = g->GetRotatedBounds();
    const double cell = (b.top - b.bottom) * cellFraction;
    Raster r{static_cast<int>((b.right - b.left) / cell) + 1,
             static_cast<int>((b.top - b.bottom) / cell) + 1,
             b.left,
             b.top,
             cell,
             {},
             {}};
    r.pixels.resize(static_cast<std::size_t>(r.width) * r.height * 4);
    for (LEDLight* light : LightCache::Lights())
      if (light->owner == g.get())
        for (int i = 0; i < light->GetLEDCount(); ++i) r.leds.push_back(light->GetLEDPosition(i));
    rasters.push_back(std::move(r));
  }
  LightCache::Clear();

  using PixelFormat = agg::pixfmt_bgra32;
  using Gradient = agg::gradient_circle;
  using Lut = agg::gradient_lut<agg::color_interpolator<agg::rgba8>, 256>;
  using Interpolator = agg::span_interpolator_linear<>;
  using SpanGradient = agg::span_gradient<agg::rgba8, Interpolator, Gradient, Lut>;
  const agg::rgba8 colour(sign.module.Color & 0xFF, (sign.module.Color >> 8) & 0xFF,
                          (sign.module.Color >> 16) & 0xFF, 255);
  Lut lut;
  lut.remove_all();
  lut.add_color(0, colour);
  lut.add_color(1, agg::rgba8(colour.r, colour.g, colour.b, 0));
  lut.build_lut();
  Gradient gradient;
  agg::span_allocator<agg::rgba8> allocator;
  agg::rasterizer_scanline_aa<> rasterizer;
  agg::scanline_u8 scanline;
  long drawn = 0;
  for (auto _ : state) {
    for (Raster& r : rasters) {
      agg::rendering_buffer rows(r.pixels.data(), static_cast<unsigned>(r.width),
                                 static_cast<unsigned>(r.height), r.width * 4);
      PixelFormat pixels(rows);
      agg::renderer_base<PixelFormat> base(pixels);
      base.clear(agg::rgba8(0, 0, 0, 255));
      const double radius = kCanDepth * 2 / r.cell;
      for (const FPOINT& p : r.leds) {
        const double cx = (p.x - r.left) / r.cell, cy = (r.top - p.y) / r.cell;
        agg::trans_affine mtx;
        mtx *= agg::trans_affine_translation(cx, cy);
        mtx.invert();
        Interpolator interpolator(mtx);
        SpanGradient span(interpolator, gradient, lut, 0, radius);
        agg::ellipse glow(cx, cy, radius, radius, 64);
        rasterizer.reset();
        rasterizer.add_path(glow);
        agg::render_scanlines_aa(rasterizer, scanline, base, allocator, span);
        ++drawn;
      }
    }
    benchmark::DoNotOptimize(rasters.front().pixels.data());
  }
  state.counters["modules"] = static_cast<double>(sign.modules);
  state.counters["cell_pct"] = cellFraction * 100;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

// Cell sizes in thousandths of the letter height.
BENCHMARK(BM_UpdateLiveLEDForced)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UpdateLiveLEDUnchanged)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UpdateLiveLEDOneLetterSkipped)
    ->Arg(5)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_AggGlowPeer)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
