// The part editor's hit test of graphics under the mouse over a layout of
// 2,000 letters (each an outline with a counter, as an "O" has, on a
// shown and editable layer), against a plain loop asking every graphic's
// own area test (CBaseGraphic::HitTestPoint) for the same 1,000 window
// points. The hit test adds the pickability test, the candidate table and
// the vector-distance decision among the candidates; the goal is at most
// 1.5 times the plain loop.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/BenchMain.h"
#include "editor/LayoutEditor.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"

namespace {

constexpr int kLetters = 2000;
constexpr int kPoints = 1000;
constexpr int kColumns = 50;

struct Fixture {
  CLayoutEditor* editor = new CLayoutEditor;
  std::vector<POINT> points;
  Fixture() {
    CLayoutEditor& e = *editor;
    e.CreateLists();
    e.SetLayerList(GetGlobalLayerList(false));
    CPartEditor::SetCurrent(&e);
    CGraphicHost::SetCurrent(&e);
    e.m_PageWidth = 100;
    e.m_PageHeight = 80;
    REALWNDSETUP setup;
    setup.world.InitLBRT(0, 0, 100, 80);
    setup.device = RECT{0, 0, 1000, 800};
    e.Setup(setup);
    const LONG layer = GetGlobalLayerList(false)->GetAt(0)->GetId();
    for (int i = 0; i < kLetters; ++i) {
      CGraphic* g = e.EmplaceGraphic<CGraphic>();
      g->Create(nullptr, &e, false);
      g->AddRectLoop(0, 1.5f, 1.5f, 0);
      g->AddRectLoop(0.5f, 1.0f, 1.0f, 0.5f);
      g->CalcBoundsFromVectors();
      g->Org = FPOINT(static_cast<float>(i % kColumns) * 2, static_cast<float>(i / kColumns) * 2);
      g->LayerID = layer;
      g->Type |= EO_PART;
    }
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> x(0, 999), y(0, 799);
    for (int i = 0; i < kPoints; ++i) points.push_back({x(rng), y(rng)});
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void HitTestGraphics(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    int hits = 0;
    for (const POINT& p : f.points)
      hits += f.editor->HitTestGraphics(p.x, p.y, 0, EO_PART) != nullptr;
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(HitTestGraphics)->Unit(benchmark::kMillisecond);

void PlainAreaLoop(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    int hits = 0;
    for (const POINT& p : f.points) {
      const FPOINT P = f.editor->WindowToReal(p.x, p.y);
      CBaseGraphic* found = nullptr;
      void* position = nullptr;
      while (CGraphic* g = f.editor->GetNextGraphic(position))
        if (g->HitTestPoint(P) && !found) found = g;
      hits += found != nullptr;
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(PlainAreaLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
