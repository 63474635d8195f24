// The outline pass against Clipper's ClipperOffset on the same letters: 200
// letter outlines (serif and sans, with counters; lines, arcs and Bezier
// curves) each offset on its own by five distances, outward and inward,
// with round corners.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "tests/geometry/outline/OutlineShapes.h"
#include "bench/ResultHash.h"
#include "core/LibSettings.h"

namespace {

using namespace outline_shapes;
using weldshapes::Loop;

constexpr int kLetters = 200;
// Hundredths of an inch, on letters 3 inches high.
constexpr int kDistances[] = {2, 10, 30, -5, -15};
// Clipper's arc tolerance: the accuracy of the chords the weld cuts arcs
// into.
constexpr double kArcTolerance = 0.0005;

struct Field {
  std::vector<std::unique_ptr<VECLIST>> lists;  // one letter each
  std::vector<std::vector<Loop>> loops;         // the same letters flattened
};

const Field& Letters200() {
  static const Field field = [] {
    Field f;
    const std::vector<Letter>& letters = Letters();
    for (int i = 0; i < kLetters; ++i) {
      auto list = std::make_unique<VECLIST>();
      VECLIST one;
      BuildLetter(letters[i % letters.size()], one);
      // Each letter in its own place on a line of 20.
      one.Offset(static_cast<float>((i % 20) * 3), static_cast<float>((i / 20) * 4));
      list->CopyFrom(&one);
      f.loops.push_back(FlattenAll(*list));
      f.lists.push_back(std::move(list));
    }
    return f;
  }();
  return field;
}

void BM_OutlineVectors(benchmark::State& state) {
  const Field& field = Letters200();
  const double distance = state.range(0) / 100.0;
  std::size_t elements = 0;
  for (auto _ : state) {
    elements = 0;
    for (const auto& list : field.lists) {
      std::unique_ptr<VECLIST> out(
          list->OutlineVectors(distance, 0, nullptr, 180, nullptr, 0, 0, nullptr, 0));
      elements += static_cast<std::size_t>(out->GetCount());
    }
    benchmark::DoNotOptimize(elements);
  }
  std::size_t input = 0;
  for (const auto& list : field.lists) input += static_cast<std::size_t>(list->GetCount());
  // The outlines, hashed once outside the timing: the letters' hashes in
  // turn, folded into one.
  double hash = 0;
  for (const auto& list : field.lists) {
    std::unique_ptr<VECLIST> out(
        list->OutlineVectors(distance, 0, nullptr, 180, nullptr, 0, 0, nullptr, 0));
    // Below 2^50 before the remainder of 2^48: exact in a double.
    hash = std::fmod(HashVecList(*out) + hash * 3, 281474976710656.0);
  }
  state.counters["input_elements"] = static_cast<double>(input);
  state.counters["result_elements"] = static_cast<double>(elements);
  state.counters["result_hash"] = hash;
}

void BM_ClipperOffset(benchmark::State& state) {
  const Field& field = Letters200();
  const double distance = state.range(0) / 100.0;
  const double scale = weldshapes::kClipperScale;
  std::size_t points = 0;
  for (auto _ : state) {
    points = 0;
    for (const std::vector<Loop>& loops : field.loops) {
      // From the same float points to float points again, as the outline
      // pass works from and to float elements.
      ClipperLib::ClipperOffset offset(2.0, kArcTolerance * scale);
      offset.AddPaths(weldshapes::ToPaths(loops), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
      ClipperLib::Paths out;
      offset.Execute(out, distance * scale);
      std::vector<Loop> result;
      for (const ClipperLib::Path& p : out) {
        Loop l;
        for (const ClipperLib::IntPoint& q : p) {
          l.emplace_back(static_cast<float>(q.X / scale), static_cast<float>(q.Y / scale));
        }
        points += l.size();
        result.push_back(std::move(l));
      }
      benchmark::DoNotOptimize(result.data());
    }
  }
  std::size_t input = 0;
  for (const std::vector<Loop>& loops : field.loops) {
    for (const Loop& l : loops) input += l.size();
  }
  state.counters["input_points"] = static_cast<double>(input);
  state.counters["result_points"] = static_cast<double>(points);
}

}  // namespace

void Distances(benchmark::internal::Benchmark* b) {
  for (int d : kDistances) b->Arg(d);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OutlineVectors)->Apply(Distances);
BENCHMARK(BM_ClipperOffset)->Apply(Distances);

int main(int argc, char** argv) {
  // The weld may touch pixmaps, which want an application object.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  // The outline pass reports each call on the standard output.
  std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SetRoundPointyThreshold(110);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
