// Bounds and whole-list transforms of a vector list of 1,000,000 elements:
// closed loops mixing lines, arcs and Bezier curves.
#include <benchmark/benchmark.h>

#include "core/GeomConstants.h"
#include "geometry/veclist.h"

namespace {

constexpr int kElements = 1000000;

// Loops of ten elements (a start, then lines, arcs and Beziers in turn,
// closing on the start), laid out on a grid.
void Fill(VECLIST& list) {
  int added = 0;
  for (int loop = 0; added < kElements; ++loop) {
    float x = static_cast<float>(loop % 1000) * 3;
    float y = static_cast<float>(loop / 1000) * 3;
    list.AddVec(VEC(VT_START, x, y));
    list.AddVec(VEC(VT_LINE, x + 1, y));
    VEC arc;
    arc.SetArc(FPOINT(x + 2, y), FPOINT(x + 1.5f, y), -kPi, 0);
    list.AddVec(arc);
    list.AddVec(VEC(VT_LINE, x + 2, y + 1));
    VEC bez;
    bez.SetBezier(FPOINT(x + 2, y + 1.5f), FPOINT(x + 1.5f, y + 2), FPOINT(x + 1, y + 2));
    list.AddVec(bez);
    list.AddVec(VEC(VT_LINE, x + 0.5f, y + 2));
    arc.SetArc(FPOINT(x, y + 1.5f), FPOINT(x + 0.5f, y + 1.5f), kHalfPi, 0);
    list.AddVec(arc);
    list.AddVec(VEC(VT_LINE, x, y + 1));
    bez.SetBezier(FPOINT(x - 0.3f, y + 0.7f), FPOINT(x - 0.3f, y + 0.3f), FPOINT(x, y + 0.2f));
    list.AddVec(bez);
    list.AddVec(VEC(VT_LINE | VT_END, x, y));
    added += 10;
  }
}

VECLIST& SharedList() {
  static VECLIST* list = [] {
    auto* l = new VECLIST;
    Fill(*l);
    return l;
  }();
  return *list;
}

void BM_GetBounds(benchmark::State& state) {
  VECLIST& list = SharedList();
  for (auto _ : state) benchmark::DoNotOptimize(list.GetBounds());
  state.SetItemsProcessed(state.iterations() * list.GetCount());
}
BENCHMARK(BM_GetBounds)->Unit(benchmark::kMillisecond);

void BM_Offset(benchmark::State& state) {
  VECLIST& list = SharedList();
  float d = 0.5f;
  for (auto _ : state) {
    list.Offset(d, -d);
    d = -d;
  }
  state.SetItemsProcessed(state.iterations() * list.GetCount());
}
BENCHMARK(BM_Offset)->Unit(benchmark::kMillisecond);

void BM_Scale(benchmark::State& state) {
  VECLIST& list = SharedList();
  bool up = true;
  for (auto _ : state) {
    list.Scale(up ? 2.0 : 0.5);
    up = !up;
  }
  state.SetItemsProcessed(state.iterations() * list.GetCount());
}
BENCHMARK(BM_Scale)->Unit(benchmark::kMillisecond);

void BM_Rotate(benchmark::State& state) {
  VECLIST& list = SharedList();
  for (auto _ : state) list.Rotate(0.25);
  state.SetItemsProcessed(state.iterations() * list.GetCount());
}
BENCHMARK(BM_Rotate)->Unit(benchmark::kMillisecond);

// A move and its bounds, as a graphic does when it is dragged.
void BM_OffsetThenBounds(benchmark::State& state) {
  VECLIST& list = SharedList();
  float d = 0.5f;
  for (auto _ : state) {
    list.Offset(d, d);
    benchmark::DoNotOptimize(list.GetBounds());
    d = -d;
  }
  state.SetItemsProcessed(state.iterations() * list.GetCount());
}
BENCHMARK(BM_OffsetThenBounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
