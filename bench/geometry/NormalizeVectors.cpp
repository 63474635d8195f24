// The normalised copy of a slanted, stretched text of 500 letters
// (CGraphic::CopyNormalizedVectors, whose full form refits arcs through the
// placement) against the plain mapping of the same list, every point of
// every element mapped to layout units as the copy did before arcs were
// refitted. A second pair runs the same letters with their curves as arcs,
// where the full form samples and refits every arc.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/LEDLetters.h"
#include "bench/ResultHash.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace {

constexpr int kLetters = 500;

// The text: the glyphs one after another, 4 inches apart, in one part
// stretched to 1.3 times its width and slanted by 0.2 radians.
struct Text {
  CGraphic graphic;
  explicit Text(bool asArcs) {
    graphic.Create(nullptr, nullptr, false);
    const std::vector<bench_led::Letter> letters = bench_led::LoadLetters();
    for (int i = 0; i < kLetters && !letters.empty(); ++i) {
      VECLIST* source = letters[static_cast<std::size_t>(i) % letters.size()].vecs.get();
      std::unique_ptr<VECLIST, VECLIST* (*)(VECLIST*)> arcs(
          asArcs ? source->BeziersToArcs(false, false, 32) : nullptr, &VECLIST::Destroy);
      VECLIST* from = arcs ? arcs.get() : source;
      for (VEC* v = from->GetFirst(); v; v = from->GetNext(v)) {
        VEC moved = *v;
        const int column = i % 50, row = i / 50;
        moved.OffsetPoints(FPOINT(static_cast<float>(column) * 4, static_cast<float>(row) * 7));
        graphic.Vecs->AddVec(moved);
      }
    }
    graphic.Org = FPOINT(1, 1);
    graphic.scale = 0.5f;
    graphic.xScale = 1.3f;
    graphic.Italic = 0.2f;
  }
  ~Text() { graphic.Delete(); }
};

Text& Shared(bool asArcs) {
  static Text* curves = new Text(false);
  static Text* arcs = new Text(true);
  return asArcs ? *arcs : *curves;
}

// Every point of every element mapped through the placement.
void PlainMapping(const CGraphic& g, VECLIST& target) {
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) {
    VEC mapped = *v;
    mapped.end = g.LocalToLayoutPoint(v->end.x, v->end.y);
    if (v->flags & VT_ARC) {
      mapped.SetCentre(g.LocalToLayoutPoint(v->GetCentre().x, v->GetCentre().y));
    } else if (v->flags & VT_BEZIER) {
      mapped.SetCP1(g.LocalToLayoutPoint(v->GetCP1().x, v->GetCP1().y));
      mapped.SetCP2(g.LocalToLayoutPoint(v->GetCP2().x, v->GetCP2().y));
    }
    target.AddVec(mapped);
  }
}

void Report(benchmark::State& state, CGraphic& g, VECLIST& result) {
  state.counters["input_elements"] = g.Vecs->GetCount();
  state.counters["result_elements"] = result.GetCount();
  state.counters["result_hash"] = HashVecList(result);
}

void BM_CopyNormalizedVectors(benchmark::State& state) {
  CGraphic& g = Shared(state.range(0) != 0).graphic;
  VECLIST result("VEC");
  for (auto _ : state) {
    result.RemoveAll();
    g.CopyNormalizedVectors(result, false);
  }
  Report(state, g, result);
}
BENCHMARK(BM_CopyNormalizedVectors)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlainMapping(benchmark::State& state) {
  CGraphic& g = Shared(state.range(0) != 0).graphic;
  VECLIST result("VEC");
  for (auto _ : state) {
    result.RemoveAll();
    PlainMapping(g, result);
  }
  Report(state, g, result);
}
BENCHMARK(BM_PlainMapping)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
