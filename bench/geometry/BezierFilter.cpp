// The Bezier filter over 500 traced letter outlines (the 100 glyphs of
// DejaVu Sans, 6 inches high, flattened into lines every 5 degrees of their
// curves as a tracer leaves them, at five sizes) within 0.001 of each
// letter's height, against the program's Bezier fit engine turning the same
// outlines into Beziers within the same tolerance (the peer of the same
// job inside the program).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/LEDLetters.h"
#include "bitmaps/vectorize/NewBezierFilter.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tools/BezierFitEngine.h"

namespace {

constexpr float kTolerance = 0.001f;

// The traced outlines: each glyph in lines, at scales 1 to 1.4.
std::vector<std::unique_ptr<VECLIST>> TracedLetters() {
  std::vector<std::unique_ptr<VECLIST>> traced;
  std::vector<bench_led::Letter> letters = bench_led::LoadLetters();
  for (int size = 0; size < 5; ++size) {
    for (bench_led::Letter& letter : letters) {
      VECLIST* lines = letter.vecs->ConvertToLines(0.0872664601, 20, nullptr, false, false);
      if (!lines) continue;
      lines->Scale(1.0 + 0.1 * size);
      traced.emplace_back(lines);
    }
  }
  return traced;
}

void BM_BezierFilter(benchmark::State& state) {
  std::vector<std::unique_ptr<VECLIST>> traced = TracedLetters();
  if (traced.size() < 500) {
    state.SkipWithError("DejaVu Sans gave fewer than 100 letters");
    return;
  }
  traced.resize(500);
  BezierFilterOptions options;
  options.progress = false;
  options.log = false;
  long elements = 0;
  for (auto _ : state) {
    elements = 0;
    for (auto& list : traced) {
      VECLIST out;
      const double height = list->GetBounds().Height();
      elements += CNewBezierFilter::BezierFilter(*list, out, kTolerance * height, options, FRECT(),
                                                 nullptr);
    }
    benchmark::DoNotOptimize(elements);
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.SetItemsProcessed(state.iterations() * 500);
}

void BM_BezierFitEngine(benchmark::State& state) {
  std::vector<std::unique_ptr<VECLIST>> traced = TracedLetters();
  if (traced.size() < 500) {
    state.SkipWithError("DejaVu Sans gave fewer than 100 letters");
    return;
  }
  traced.resize(500);
  long elements = 0;
  for (auto _ : state) {
    // The engine works on its graphic itself: a fresh copy every round.
    state.PauseTiming();
    std::vector<std::unique_ptr<CGraphic>> graphics;
    for (auto& list : traced) {
      auto g = std::make_unique<CGraphic>();
      g->Create(nullptr, nullptr, false);
      g->Vecs->CopyFrom(list.get());
      g->CalcBoundsFromVectors();
      graphics.push_back(std::move(g));
    }
    state.ResumeTiming();
    elements = 0;
    for (auto& g : graphics) {
      CBezierFitEngine engine(g.get());
      elements += engine.Run(kTolerance, nullptr, false, true, 0, nullptr);
    }
    benchmark::DoNotOptimize(elements);
  }
  state.counters["elements"] = static_cast<double>(elements);
  state.SetItemsProcessed(state.iterations() * 500);
}

BENCHMARK(BM_BezierFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BezierFitEngine)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
