// The weld engine against Clipper's union of the same loops: 1,000
// overlapping letter outlines flattened to lines, and 100,000 random small
// polygons.
#include <benchmark/benchmark.h>

#include <memory>

#include "tests/geometry/weld/WeldShapes.h"
#include "bench/ResultHash.h"
#include "geometry/weld/WeldContext.h"

namespace {

using namespace weldshapes;

std::vector<Loop> LetterField() {
  std::vector<Loop> loops;
  const char* letters = "LOTHEA";
  for (int i = 0; i < 1000; ++i) {
    int column = i % 40, row = i / 40;
    for (Loop& l : LetterLoops(letters[i % 6], column * 0.45f, row * 0.8f, 1.0f)) {
      loops.push_back(std::move(l));
    }
  }
  return loops;
}

std::vector<Loop> RandomField() {
  std::vector<Loop> loops;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(0, 316);
  for (int i = 0; i < 100000; ++i) loops.push_back(RandomPolygon(rng, pos(rng), pos(rng), 1.0f));
  return loops;
}

const std::vector<Loop>& Input(int which) {
  static const std::vector<Loop> letters = LetterField();
  static const std::vector<Loop> random = RandomField();
  return which == 0 ? letters : random;
}

void BM_Weld(benchmark::State& state) {
  const std::vector<Loop>& loops = Input(static_cast<int>(state.range(0)));
  DWORD flags = static_cast<DWORD>(state.range(1));
  VECLIST source;
  for (const Loop& l : loops) AddPolygon(source, l);
  std::size_t lines = 0;
  double hash = 0;
  for (auto _ : state) {
    // Copying the input in and freeing the result are the list's own work,
    // not the weld's, and are left out of the time.
    state.PauseTiming();
    auto list = std::make_unique<VECLIST>();
    list->CopyFrom(&source);
    state.ResumeTiming();
    list->WeldVectors(flags, nullptr, 0, FALSE);
    state.PauseTiming();
    lines = static_cast<std::size_t>(list->GetCount());
    hash = HashVecList(*list);
    list.reset();
    state.ResumeTiming();
  }
  state.counters["result_elements"] = static_cast<double>(lines);
  state.counters["result_hash"] = hash;
}

void BM_Clipper(benchmark::State& state) {
  const std::vector<Loop>& loops = Input(static_cast<int>(state.range(0)));
  std::size_t points = 0;
  for (auto _ : state) {
    // From the same float loops to the same float points, as the weld does.
    std::vector<Loop> result = FromPaths(ClipperUnion(ToPaths(loops)));
    points = 0;
    for (const Loop& l : result) points += l.size();
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["result_points"] = static_cast<double>(points);
}

}  // namespace

// range(0): 0 letters, 1 random polygons; range(1): the weld flags.
BENCHMARK(BM_Weld)
    ->Args({0, WELD_SINGLE_SEGMENT | WELD_DROP_INNER})
    ->Args({0, WELD_DROP_INNER})
    ->Args({1, WELD_SINGLE_SEGMENT | WELD_DROP_INNER})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clipper)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
