// The weld on worker threads ("Globals.MTWeld") against the sequential
// weld of the same list: 600 letter outlines in pairs that overlap, the
// pairs apart from one another; and the grouping of their loops by
// overlapping bounds on its own.
#include <benchmark/benchmark.h>

#include <vector>

#include "tests/geometry/weld/WeldShapes.h"
#include "services/settings/GlobalSettings.h"
#include "geometry/weld/WeldContext.h"
#include "geometry/vecloop.h"
#include "ui/BusyCursor.h"

namespace {

using namespace weldshapes;

void BuildPairs(VECLIST& list) {
  const char* letters = "LOTHEA";
  for (int i = 0; i < 300; ++i) {
    float x = (i % 20) * 2.0f, y = (i / 20) * 1.5f;
    for (int k = 0; k < 2; ++k)
      for (const Loop& l : LetterLoops(letters[(2 * i + k) % 6], x + 0.4f * k, y, 1.0f))
        AddPolygon(list, l);
  }
}

void BM_Weld(benchmark::State& state) {
  bool parallel = state.range(0) != 0;
  EnableBusyCursor(0);  // no application object: no cursor to animate
  VECLIST source;
  BuildPairs(source);
  int saved = Globals.MTWeld;
  Globals.MTWeld = parallel ? 1 : 0;
  int loops = 0;
  for (auto _ : state) {
    state.PauseTiming();
    VECLIST list;
    list.CopyFrom(&source);
    state.ResumeTiming();
    list.WeldVectors(WELD_DROP_INNER, nullptr, 0, FALSE);
    loops = list.CountLoops();
  }
  Globals.MTWeld = saved;
  state.counters["result_loops"] = loops;
}

void BM_GroupLoops(benchmark::State& state) {
  VECLIST source;
  BuildPairs(source);
  int groups = 0;
  for (auto _ : state) {
    std::vector<VECLOOP> records;
    for (VEC* v = source.GetFirst(); v; v = source.GetNext(v))
      if (v->IsStart()) records.emplace_back(&source, v, 0);
    groups = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (records[i].flags & VECLOOP::kMarked) continue;
      VECLIST::GroupOverlappingLoops(records, i);
      ++groups;
    }
  }
  state.counters["groups"] = groups;
}

}  // namespace

// range(0): 0 sequential, 1 on worker threads.
BENCHMARK(BM_Weld)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GroupLoops)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
