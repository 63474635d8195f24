// The single-line router on the 26 capitals of DejaVu Sans (6 inches high):
// each letter's stroke-centre nodes and chorded outline are made once, then
// routed into centre-line strokes (CSINLetter::RouteLetter with the
// single-tube neon arguments), against VECLIST::OutlineVectors insetting
// the same letters once by the first inline step, the least any centre
// line derived from a letter must do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/LEDLetters.h"
#include "geometry/veclist.h"
#include "neon/SingleTubeNeon.h"
#include "neon/router/SINLetter.h"

namespace {

using bench_led::Letter;
using bench_led::LoadLetters;

constexpr int kAlphabet = 26;
constexpr double kStepShare = 0.007;  // "pct" .7
// About 3 degrees (pi / 60), passed to ConvertToLines when the outline is chorded.
constexpr double kChordRadians = 0.05235987901687622;
constexpr float kDiameter = 0.47f;  // a 12 mm tube, in inches

// One letter prepared for both benchmarks: `letter` keeps the outline in inches for the inset,
// while nodes, outline and spacing hold the router's input as integers in ten-thousandths of an
// inch.
struct Routable {
  std::unique_ptr<VECLIST> letter;
  std::vector<POINT> nodes;
  std::vector<POINT> outline;
  std::vector<BYTE> flags;
  int spacing = 0;
  // Inches and negative for a box whose top lies above its bottom; the spacing is taken from its
  // absolute value.
  double step = 0;
};

// Built on the first call and kept for the whole run, so whichever benchmark runs first pays for
// it, before its timed loop starts. If fewer than 26 letters load, the list is just shorter, and
// callers have to check its size.
const std::vector<Routable>& Alphabet() {
  static const std::vector<Routable> alphabet = [] {
    std::vector<Routable> out;
    std::vector<Letter> letters = LoadLetters();
    for (int i = 0; i < kAlphabet && i < static_cast<int>(letters.size()); ++i) {
      Routable r;
      r.letter.reset(letters[static_cast<std::size_t>(i)].vecs->Clone());
      r.letter->ReorderLoops(nullptr, 0, nullptr, nullptr);
      const FRECT box = r.letter->GetBounds();
      // A box 6 high gives a step of -0.042 and a spacing of 0.0882, stored below as about 882.
      r.step = -(box.top - box.bottom) * kStepShare;
      const double spacing = std::fabs(r.step) * 2.1;
      VECLIST* nodes = GetNeonNodes(nullptr, r.letter.get(), nullptr, nullptr, r.step, 0, spacing,
                                    nullptr, nullptr, 0);
      VECLIST* chords = r.letter->ConvertToLines(kChordRadians, 0, nullptr, false, false);
      chords->ReorderLoops(nullptr, 0, nullptr, nullptr);
      STNRouteCall call;
      // Only the elements that start a loop count as nodes; their end point is the position, and
      // the cast drops the fraction, so 1.23456 becomes 12345.
      for (VEC* v = nodes->GetFirst(); v; v = nodes->GetNext(v))
        if (v->IsStart())
          call.nodes.push_back(
              POINT{static_cast<LONG>(v->end.x * 10000), static_cast<LONG>(v->end.y * 10000)});
      call.SetOutline(*chords);
      r.nodes = call.nodes;
      r.outline = call.outline;
      r.flags = call.outlineFlags;
      r.spacing = static_cast<int>(spacing * 10000);
      // The points and flags are already copied into `r`, so both temporary lists can go here.
      VECLIST::Destroy(nodes);
      VECLIST::Destroy(chords);
      out.push_back(std::move(r));
    }
    return out;
  }();
  return alphabet;
}

void BM_RouteAlphabet(benchmark::State& state) {
  const std::vector<Routable>& alphabet = Alphabet();
  if (alphabet.size() < kAlphabet) {
    state.SkipWithError("DejaVu Sans gave fewer than 26 letters");
    return;
  }
  std::size_t points = 0;
  std::size_t nodes = 0;
  for (auto _ : state) {
    // Reset on each pass, so the counters give the figures for one alphabet however many
    // iterations run.
    points = 0;
    nodes = 0;
    for (const Routable& r : alphabet) {
      // The router writes to the flags, so each call gets a fresh copy; otherwise later passes
      // would route altered input. The copy is part of the measured time.
      std::vector<BYTE> flags = r.flags;  // normalised in place
      CSINLetter router;
      router.RouteLetter(r.nodes.data(), static_cast<int>(r.nodes.size()), 0, 0, 0, r.spacing,
                         r.outline.data(), static_cast<int>(r.outline.size()), flags.data(),
                         nullptr, nullptr, nullptr, nullptr, nullptr, kDiameter, 0, 0);
      points += static_cast<std::size_t>(router.GetPathCount());
      nodes += r.nodes.size();
    }
    benchmark::DoNotOptimize(points);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["points"] = static_cast<double>(points);
}

void BM_InsetAlphabet(benchmark::State& state) {
  const std::vector<Routable>& alphabet = Alphabet();
  std::size_t elements = 0;
  for (auto _ : state) {
    elements = 0;
    for (const Routable& r : alphabet) {
      // Each call yields a list that is released here, inside the timed loop; a null result adds
      // no elements.
      VECLIST* inset =
          r.letter->OutlineVectors(r.step, 0x1002400, nullptr, 0, nullptr, 1, 0, nullptr, 0);
      elements += static_cast<std::size_t>(inset ? inset->GetCount() : 0);
      VECLIST::Destroy(inset);
    }
    benchmark::DoNotOptimize(elements);
  }
  state.counters["elements"] = static_cast<double>(elements);
}

}  // namespace

BENCHMARK(BM_RouteAlphabet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsetAlphabet)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
