// The newer weld (VECLIST::OptWeld, the weld commands' union) against
// Clipper's union and the weld engine (VECLIST::WeldVectors) on the same
// overlapping letter outlines, flattened to lines: 200 and 1,000 letters,
// placed so that no two edges are collinear.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/ResultHash.h"
#include "geometry/weld/WeldContext.h"
#include "tests/geometry/weld/WeldShapes.h"

namespace {

using namespace weldshapes;

const std::vector<Loop>& Input(int count) {
  static const std::vector<Loop> small = LetterRows(200);
  static const std::vector<Loop> large = LetterRows(1000);
  return count <= 200 ? small : large;
}

template <typename Weld>
void RunWeld(benchmark::State& state, Weld weld) {
  const std::vector<Loop>& loops = Input(static_cast<int>(state.range(0)));
  VECLIST source;
  for (const Loop& l : loops) AddPolygon(source, l);
  std::size_t elements = 0;
  double hash = 0;
  for (auto _ : state) {
    // Copying the input in and freeing the result are the list's own work.
    state.PauseTiming();
    auto list = std::make_unique<VECLIST>();
    list->CopyFrom(&source);
    state.ResumeTiming();
    weld(*list);
    state.PauseTiming();
    elements = static_cast<std::size_t>(list->GetCount());
    hash = HashVecList(*list);
    list.reset();
    state.ResumeTiming();
  }
  state.counters["result_elements"] = static_cast<double>(elements);
  state.counters["result_hash"] = hash;
}

void BM_NewerWeld(benchmark::State& state) {
  RunWeld(state, [](VECLIST& l) { l.OptWeld(0x01 | VECLIST::kOptWeldNoProgress); });
}

void BM_WeldEngine(benchmark::State& state) {
  RunWeld(state, [](VECLIST& l) { l.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE); });
}

// Clipper from the same float loops to float points, as the welds work.
void BM_Clipper(benchmark::State& state) {
  const std::vector<Loop>& loops = Input(static_cast<int>(state.range(0)));
  std::vector<Loop> result;
  for (auto _ : state) {
    result = FromPaths(ClipperUnion(ToPaths(loops)));
    benchmark::DoNotOptimize(result.data());
  }
  std::size_t points = 0;
  for (const Loop& l : result) points += l.size();
  state.counters["result_points"] = static_cast<double>(points);
}

}  // namespace

BENCHMARK(BM_NewerWeld)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeldEngine)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clipper)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
