// The turbo channel fill of the 100 letters of bench/LEDLetters.h (6 inches
// high; the 2 x 0.5 module with rows 0.4 in from the walls, 0.6 apart,
// 0.08 tolerance): the distance analysis on the calling thread and one
// worker, the row bands, the chains and the footprints placed along them,
// against the placement LED Channel makes without row values on the same
// letters (an inset copy 0.15 in from the walls, a quarter of a 0.6 in
// stroke, filled along its runs by CreateLED).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/LEDLetters.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/channel/turbo/TurboFill.h"
#include "services/settings/GlobalSettings.h"

namespace {

CLEDModule RowsModule() {
  CLEDModule m = bench_led::FixtureModule();
  m.Edge_Gap = 0.4f;
  m.Row_Step = 0.6f;
  m.Row_Tolerance = 0.08f;
  m.First_Row_Tolerance = 0.08f;
  return m;
}

void BM_TurboFill(benchmark::State& state) {
  std::vector<bench_led::Letter> letters = bench_led::LoadLetters();
  if (letters.size() != 100) {
    state.SkipWithError("DejaVu Sans gave no letters");
    return;
  }
  const CLEDModule module = RowsModule();
  long modules = 0;
  for (auto _ : state) {
    modules = 0;
    for (bench_led::Letter& letter : letters) {
      std::vector<TurboModule> placed;
      TurboFillModules(*letter.vecs, module, 1.0f, placed);
      modules += static_cast<long>(placed.size());
      benchmark::DoNotOptimize(placed.data());
    }
  }
  state.counters["modules"] = static_cast<double>(modules);
  state.SetItemsProcessed(state.iterations() * 100);
}

// LED Channel's inset without row values: a quarter of the stroke width,
// here of a 0.6 in stroke.
constexpr float kInset = 0.25f * 0.6f;

void BM_ChannelPlacement(benchmark::State& state) {
  std::vector<bench_led::Letter> letters = bench_led::LoadLetters();
  if (letters.size() != 100) {
    state.SkipWithError("DejaVu Sans gave no letters");
    return;
  }
  Globals.DrawLEDModulesOnDemand = 0;
  const CLEDModule module = RowsModule();
  std::vector<std::unique_ptr<CGraphic>> insets;
  for (bench_led::Letter& letter : letters) {
    auto g = std::make_unique<CGraphic>();
    g->Create(nullptr, nullptr, false);
    g->Vecs->CopyFrom(letter.vecs.get());
    g->RecalcBoundsDefault();
    g->OffsetOutline(-kInset, 0, -1, 1, 0, nullptr, 0);
    g->SetFlag(3, PF3_LED, true);
    g->AssignLEDModule(&module);
    g->LEDParams.Flags = LEDF_FULLAUTO;
    insets.push_back(std::move(g));
  }
  long modules = 0;
  for (auto _ : state) {
    modules = bench_led::CreateLEDAll(insets);
    benchmark::DoNotOptimize(modules);
  }
  state.counters["modules"] = static_cast<double>(modules);
  state.SetItemsProcessed(state.iterations() * 100);
}

}  // namespace

BENCHMARK(BM_TurboFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelPlacement)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
