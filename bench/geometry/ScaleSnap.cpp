// The per-step work of a scale drag with object snapping (Alt) over a
// layout of 10,000 squares: the snap of the dragged handle against every
// other graphic's rotated bounds, collected once when the drag starts
// (GetAllBounds, as the scaler does), against collecting them again at every
// step. The pointer lies away from every square, so each step tries every
// target. A third case scales a 10,000-node outline to the pointer
// (SCALEHANDLE::ScaleTo), one drag step's change of the graphic.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchMain.h"
#include "editor/PartEditor.h"
#include "editor/guides/ObjectSnap.h"
#include "geometry/vec.h"
#include "graphics/Graphic.h"
#include "tools/ScaleHandle.h"

namespace {

constexpr int kColumns = 100;
constexpr int kRows = 100;

struct Layout {
  Layout() {
    editor.CreateLists();
    CPartEditor::SetCurrent(&editor);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        CGraphic* g = editor.EmplaceGraphic<CGraphic>();
        g->Create(nullptr, nullptr, false);
        g->AddRectLoop(0, 1, 1, 0);
        g->CalcBoundsFromVectors();
        g->Org = FPOINT(2.0f * c, 2.0f * r);
        if (!dragged) dragged = g;
      }
  }
  ~Layout() {
    editor.Close();
    CPartEditor::SetCurrent(nullptr);
  }
  CPartEditor editor;
  CGraphic* dragged = nullptr;
};

Layout& TheLayout() {
  static Layout layout;
  return layout;
}

// One step: the first target in reach wins; none is in reach here.
int SnapStep(const std::vector<FRECT>& targets, int step) {
  const float x = 1.5f + 2.0f * (step % kColumns), y = 1.5f;
  int snapped = 0;
  for (const FRECT& target : targets) {
    FPOINT out(x, y);
    LINESEG lines[2];
    if (SnapToRect(out, lines, x, y, target, 0.1f)) {
      ++snapped;
      break;
    }
  }
  return snapped;
}

void BM_SnapStepTargetsCollectedOnce(benchmark::State& state) {
  Layout& layout = TheLayout();
  std::vector<FRECT> targets;
  GetAllBounds(&layout.editor, targets, layout.dragged);
  int step = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SnapStep(targets, step++));
  state.counters["targets"] = static_cast<double>(targets.size());
}
BENCHMARK(BM_SnapStepTargetsCollectedOnce)->Unit(benchmark::kMicrosecond);

void BM_SnapStepCollectingEveryStep(benchmark::State& state) {
  Layout& layout = TheLayout();
  std::vector<FRECT> targets;
  int step = 0;
  for (auto _ : state) {
    GetAllBounds(&layout.editor, targets, layout.dragged);
    benchmark::DoNotOptimize(SnapStep(targets, step++));
  }
}
BENCHMARK(BM_SnapStepCollectingEveryStep)->Unit(benchmark::kMicrosecond);

void BM_ScaleStep(benchmark::State& state) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.AddVector(VEC(VT_NEWPOLY, 0, 0), false, false, false);
  for (int i = 1; i < 10000; ++i)
    g.AddVector(VEC(VT_LINE, static_cast<float>(i % 100), static_cast<float>(i / 100)), false,
                false, false);
  g.CalcBoundsFromVectors();
  SCALEHANDLE handle;
  handle.Init(&g, 2, false, 0, false);
  int step = 0;
  for (auto _ : state) {
    // Out and back, so that the graphic keeps its size over the run.
    const float grow = (step++ % 2) ? 1.0f : 1.25f;
    benchmark::DoNotOptimize(handle.ScaleTo(99 * grow, 99 * grow));
  }
}
BENCHMARK(BM_ScaleStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
