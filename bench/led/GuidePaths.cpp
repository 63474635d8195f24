// The guide paths of the freehand LED tool on a sign of 20 letters of
// DejaVu Sans (18 inches high, the first 20 capitals): the inline rings of
// four runs (clearance 0.5, run gap 1) and the horizontal parallel rows at
// the same values, each against the VECLIST::OutlineVectors insets it is
// built on, made the same way, as the least any build of the guide paths
// must do.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/LEDLetters.h"
#include "bench/SignBar.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "ledtools/freehand/FreeHandDraw.h"

namespace {

using bench_led::FixtureModule;
using bench_led::Letter;
using bench_led::LoadLetters;
using bench_led::SignBar;

constexpr int kSignLetters = 20;
// Channel letters 18 inches high: three times the font's 6 inches.
constexpr double kLetterScale = 3.0;
constexpr float kClearance = 0.5f;
constexpr float kRunGap = 1.0f;
constexpr int kRuns = 4;

struct Sign {
  std::vector<std::unique_ptr<CGraphic>> letters;
};

const Sign& TheSign() {
  static const Sign sign = [] {
    Sign s;
    std::vector<Letter> letters = LoadLetters();
    for (int i = 0; i < kSignLetters && i < static_cast<int>(letters.size()); ++i) {
      auto g = std::make_unique<CGraphic>();
      g->Create(nullptr, nullptr, false);
      g->Vecs->CopyFrom(letters[static_cast<std::size_t>(i)].vecs.get());
      g->Vecs->Scale(kLetterScale);
      g->Vecs->ReorderLoops(nullptr, 0, nullptr, nullptr);
      g->RecalcBoundsDefault();
      s.letters.push_back(std::move(g));
    }
    return s;
  }();
  return sign;
}

// Runs the step of the tool on every letter of the sign; the nodes made.
template <typename Step>
void RunTool(benchmark::State& state, Step step) {
  const Sign& sign = TheSign();
  if (sign.letters.size() < kSignLetters) {
    state.SkipWithError("DejaVu Sans gave fewer than 20 letters");
    return;
  }
  SignBar bar(kClearance, kRunGap, kRuns);
  SetFreehandLEDBar(&bar);
  CRudevUvedTool tool;
  tool.m_Module = FixtureModule();
  std::size_t nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (const auto& letter : sign.letters) {
      tool.m_pLetter = letter.get();
      tool.m_NodeResolution = 0;
      tool.ParallelLines.clear();
      step(tool);
      nodes += tool.OrigClearanceInline.size();
    }
    benchmark::DoNotOptimize(nodes);
  }
  tool.m_pLetter = nullptr;
  SetFreehandLEDBar(nullptr);
  state.counters["nodes"] = static_cast<double>(nodes);
}

// Two insets of every letter: the first at the first distance from the
// chorded letter, the second the further distance from the first (flags,
// chord angle and corner value as the step uses them).
void RunInsets(benchmark::State& state, double chordDegrees, std::uint64_t flags, float corner,
               double first, double second, bool secondFromFirst) {
  const Sign& sign = TheSign();
  std::size_t elements = 0;
  for (auto _ : state) {
    elements = 0;
    for (const auto& letter : sign.letters) {
      VECLIST* copy = letter->Vecs->Clone();
      copy->ChordCurves(chordDegrees, 0, 0, 0, false);
      VECLIST* a = copy->OutlineVectors(first, flags, nullptr, corner, nullptr, 0, 0, nullptr, 0);
      VECLIST* from = secondFromFirst && a ? a : copy;
      VECLIST* b = from->OutlineVectors(second, flags, nullptr, corner, nullptr, 0, 0, nullptr, 0);
      elements += static_cast<std::size_t>((a ? a->GetCount() : 0) + (b ? b->GetCount() : 0));
      if (a) VECLIST::Destroy(a);
      if (b) VECLIST::Destroy(b);
      VECLIST::Destroy(copy);
    }
    benchmark::DoNotOptimize(elements);
  }
  state.counters["elements"] = static_cast<double>(elements);
}

void BM_CreateInlines(benchmark::State& state) {
  RunTool(state, [](CRudevUvedTool& tool) { tool.CreateInlines(kRuns, false); });
}

void BM_InlineInsets(benchmark::State& state) {
  RunInsets(state, 0, 0x600, 30, -kClearance, -kRunGap, true);
}

void BM_CreateParallelGuidePaths(benchmark::State& state) {
  RunTool(state, [](CRudevUvedTool& tool) { tool.CreateParallelGuidePaths(0, false, false); });
}

void BM_RowInsets(benchmark::State& state) {
  RunInsets(state, 6, 0x200, 50, -kClearance, -(kClearance - 0.01), false);
}

}  // namespace

BENCHMARK(BM_CreateInlines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InlineInsets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateParallelGuidePaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowInsets)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
