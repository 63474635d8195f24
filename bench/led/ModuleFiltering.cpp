// The freehand LED tool's overlap filtering on a letter of 2,000 modules
// (36 rows of 50 modules one apart, crossed by 4 columns of 50 modules
// that touch a module of every row), against its peer: every pair of the
// same module outlines tested with QPolygonF::intersects. Each round of
// the filtering starts from a fresh copy of the runs (made outside the
// timing). One core.
#include <benchmark/benchmark.h>

#include <QPolygonF>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

// The three sizes give 36 x 50 + 4 x 50 = 2,000 modules. Changing one also means checking the
// column pitch in MakeRuns, which decides whether the columns still cross every row.
constexpr int kRows = 36;
constexpr int kColumns = 4;
constexpr int kPerRun = 50;

CLEDModule Module(float x, float y, double heading) {
  CLEDModule m;
  m.Length = 0.5f;
  m.Width = 0.25f;
  m.Max_Center_To_Center = 1.5f;
  std::strcpy(m.Brand, "Acme");
  std::strcpy(m.Module_Name, "Strip");
  std::strcpy(m.Part_Number, "A-1");
  m.x = x;
  m.y = y;
  m.forward_angle = heading;
  return m;
}

// Both benchmarks take their modules from here, so the filter and the all-pairs peer work on the
// same layout. Row modules are 0.5 long and stand 1 apart, so neighbours in a row leave a gap of
// 0.5.
std::unique_ptr<CLEDRuns> MakeRuns() {
  auto runs = std::make_unique<CLEDRuns>();
  for (int r = 0; r < kRows; ++r) {
    CLEDRun& run = runs->AddRun(nullptr);
    run.AddPoint(FPOINT(0, static_cast<float>(r)), 0);
    for (int i = 0; i < kPerRun; ++i)
      run.AddModule(Module(static_cast<float>(i), static_cast<float>(r), 0));
  }
  // Column modules stand upright 0.72 apart, so a row line is at most 0.36 from the nearest
  // centre. Half a module's length plus half a row module's width is 0.25 + 0.125 = 0.375, so no
  // row slips through a gap. At x = 10.2 the column spans 10.075 to 10.325 and meets the row
  // module spanning 9.75 to 10.25.
  for (int c = 0; c < kColumns; ++c) {
    CLEDRun& run = runs->AddRun(nullptr);
    const float x = 10.2f + 10.0f * static_cast<float>(c);
    run.AddPoint(FPOINT(x, 0), 0);
    for (int i = 0; i < kPerRun; ++i)
      run.AddModule(Module(x, static_cast<float>(i) * 0.72f, 1.5707963267948966));
  }
  for (int r = 0; r < runs->GetCount(); ++r) runs->GetAt(r)->MarkStartModule(true);
  runs->UpdateModuleGeometry(1);
  return runs;
}

void BM_ApplyFiltering(benchmark::State& state) {
  CGraphic letter;
  letter.Vecs = new VECLIST("VEC");
  CRudevUvedTool tool;
  tool.m_pLetter = &letter;
  tool.m_NoStatusText = 1;
  const std::unique_ptr<CLEDRuns> source = MakeRuns();
  int left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Filtering changes the letter's runs, so the last round's are dropped and replaced; without
    // this, later rounds would time an already thinned layout.
    delete letter.LEDParams.Runs;
    letter.LEDParams.Runs = new CLEDRuns(*source);
    letter.LEDParams.Runs->UpdateModuleGeometry(1);
    state.ResumeTiming();
    tool.ApplyFiltering(false, false, 2.0f, 2.0f, nullptr, false, false, false, false);
    left = letter.LEDParams.Runs->GetModuleCount();
  }
  // The tool is declared after the letter and so destroyed first; its destructor then finds no
  // letter set.
  tool.m_pLetter = nullptr;
  state.counters["modules"] = kRows * kPerRun + kColumns * kPerRun;
  state.counters["left"] = left;
}

void BM_QPolygonAllPairs(benchmark::State& state) {
  const std::unique_ptr<CLEDRuns> runs = MakeRuns();
  std::vector<QPolygonF> outlines;
  for (const CLEDModule* m : runs->GetModuleList()) {
    FPOINT c[4];
    if (!m->GetScaledCorners(1, 1, c)) continue;
    QPolygonF polygon;
    for (const FPOINT& p : c) polygon << QPointF(p.x, p.y);
    polygon << QPointF(c[0].x, c[0].y);
    outlines.push_back(polygon);
  }
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    // Starting j at i + 1 tests each pair once and no outline against itself: 2,000 outlines make
    // 1,999,000 tests.
    for (std::size_t i = 0; i < outlines.size(); ++i)
      for (std::size_t j = i + 1; j < outlines.size(); ++j)
        hits += outlines[i].intersects(outlines[j]) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
  }
  // Counts the pairs that intersect, not the pairs tested.
  state.counters["pairs"] = hits;
}

}  // namespace

BENCHMARK(BM_ApplyFiltering)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QPolygonAllPairs)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
