// The warp effect against a plain loop doing the same mapping: 2,000
// letter outlines (serif and sans, lines, arcs and Bezier curves; 100 a row)
// warped into a flag shape by CWarpEffect::Apply as the commit does it
// (lines cut into pieces, arcs into Beziers, every end and control point
// mapped through both passes), against the same letters flattened once into
// points, kept as loops of lines, and mapped by WarpVectors with no
// subdivision.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "effects/kinds/WarpEffect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "tests/geometry/outline/OutlineShapes.h"

namespace {

using namespace outline_shapes;

constexpr int kLetters = 2000;
constexpr int kPerRow = 100;

struct Field {
  VECLIST letters;
  VECLIST polygons;  // the letters' flattened points as loops of lines
  FRECT bounds;
};

const Field& Letters2000() {
  static Field field;
  static const bool built = [] {
    Field& f = field;
    const std::vector<Letter>& letters = Letters();
    for (int i = 0; i < kLetters; ++i) {
      VECLIST one;
      BuildLetter(letters[i % letters.size()], one);
      one.Offset(static_cast<float>((i % kPerRow) * 3), static_cast<float>((i / kPerRow) * 4));
      for (VEC* v = one.GetFirst(); v; v = one.GetNext(v)) f.letters.AddVec(*v);
      VECLIST copy;
      copy.CopyFrom(&one);
      for (const weldshapes::Loop& loop : FlattenAll(copy))
        weldshapes::AddPolygon(f.polygons, loop);
    }
    VECLIST copy;
    copy.CopyFrom(&f.letters);
    f.bounds = copy.GetBounds();
    return true;
  }();
  (void)built;
  return field;
}

// A flag: the top and bottom edges bent up and down.
WARPSHAPE Flag() {
  WARPSHAPE shape = WARPSHAPE::Default();
  shape.Edges[1].p1 = FPOINT(0.4f, 1.3f);
  shape.Edges[1].p2 = FPOINT(0.6f, 0.7f);
  shape.Edges[3].p1 = FPOINT(0.6f, -0.3f);
  shape.Edges[3].p2 = FPOINT(0.4f, 0.3f);
  return shape;
}

void BM_WarpEffect(benchmark::State& state) {
  const Field& field = Letters2000();
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  const WARPSHAPE shape = Flag();
  std::size_t points = 0;
  for (auto _ : state) {
    state.PauseTiming();
    g.Vecs->CopyFrom(&field.letters);
    CWarpEffect warp(&shape);
    state.ResumeTiming();
    warp.Apply(&g, 0x21);
    points = static_cast<std::size_t>(g.Vecs->GetCount());
    benchmark::DoNotOptimize(g.Vecs->GetFirst());
  }
  state.counters["elements"] = static_cast<double>(points);
  g.Delete();
}

void BM_PlainPointWarp(benchmark::State& state) {
  const Field& field = Letters2000();
  const WARPSHAPE shape = Flag();
  VECLIST points;
  for (auto _ : state) {
    state.PauseTiming();
    points.CopyFrom(&field.polygons);
    state.ResumeTiming();
    WarpVectors(points, shape, field.bounds);
    benchmark::DoNotOptimize(points.GetFirst());
  }
  state.counters["points"] = static_cast<double>(field.polygons.GetCount());
}

BENCHMARK(BM_WarpEffect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPointWarp)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
