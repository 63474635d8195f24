// The self-intersection test against Boost.Geometry's on the same rings:
// the 100 DejaVu letter outlines of the LED benchmarks (their curves
// chorded at one degree inside the test, or chorded once beforehand as
// Boost is given them) and a random star-shaped polygon of 50,000
// segments that crosses nowhere, so that every test runs to its end.
#include <benchmark/benchmark.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/ring.hpp>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "bench/BenchMain.h"
#include "bench/LEDLetters.h"
#include "geometry/veclist.h"

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BRing = bg::model::ring<BPoint>;

// In radians, computed as 3.141592654 / 180; the chording in TheShapes takes the same step in
// degrees, as 1.0.
constexpr double kOneDegree = 0.017453292522222223;
constexpr int kStarSegments = 50000;

// Entry i of chorded and of rings comes from letters[i], so the three letter benchmarks test the
// same outlines in the same order.
struct Shapes {
  std::vector<bench_led::Letter> letters;
  std::vector<std::unique_ptr<VECLIST>> chorded;  // the letters, lines only
  std::vector<std::vector<BRing>> rings;          // the same, for Boost
  std::unique_ptr<VECLIST> star = std::make_unique<VECLIST>("VEC");
  BRing starRing;
};

// Reads end points only, so curves must be chorded beforehand or they shrink to one straight
// segment. Elements ahead of the first start are dropped.
std::vector<BRing> RingsOf(VECLIST& list) {
  std::vector<BRing> rings;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) rings.emplace_back();
    if (!rings.empty()) rings.back().emplace_back(v->end.x, v->end.y);
  }
  // Boost's ring type is closed by default and expects its first point repeated at the end. The
  // exact comparison leaves a loop that already ends on its start unchanged.
  for (BRing& r : rings)
    if (!r.empty() && (r.front().x() != r.back().x() || r.front().y() != r.back().y()))
      r.push_back(r.front());
  return rings;
}

// Built once, on the first call; each benchmark calls it ahead of its timed loop, so loading and
// chording are not measured.
const Shapes& TheShapes() {
  static const Shapes shapes = [] {
    Shapes s;
    s.letters = bench_led::LoadLetters();
    for (bench_led::Letter& letter : s.letters) {
      auto lines = std::make_unique<VECLIST>("VEC");
      // Chords a copy, because BM_LettersChordedInTheTest needs the curves in letters intact.
      lines->CopyFrom(letter.vecs.get());
      lines->ChordCurves(1.0, 0, 0, 0, false);
      s.rings.push_back(RingsOf(*lines));
      s.chorded.push_back(std::move(lines));
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> noise(-0.01, 0.01);
    // Runs to kStarSegments inclusive: one start and 50,000 lines. The radius stays between 9.9
    // and 10.1 while the angle only grows, so each segment keeps to its own sector and none cross.
    for (int i = 0; i <= kStarSegments; ++i) {
      const double a = 2 * std::numbers::pi * (i % kStarSegments) / kStarSegments;
      const double r = 10 * (1 + noise(random));
      VEC v;
      v.flags = i == 0 ? VT_START : (VT_LINE | (i == kStarSegments ? VT_END : 0));
      // The last point copies the first, since a fresh noise value at angle 0 would leave the loop
      // open.
      v.end = i == kStarSegments ? s.star->GetFirst()->end
                                 : FPOINT(static_cast<float>(r * std::cos(a)),
                                          static_cast<float>(r * std::sin(a)));
      s.star->AddVec(v);
    }
    s.starRing = RingsOf(*s.star).front();
    return s;
  }();
  return shapes;
}

// Tests each ring against itself, then each pair once. Pairs go in as linestrings so that only
// outlines count: as rings, a counter lying inside its letter would already intersect it by area.
bool BoostCrosses(const std::vector<BRing>& rings) {
  for (std::size_t i = 0; i < rings.size(); ++i) {
    if (bg::intersects(rings[i])) return true;
    for (std::size_t j = i + 1; j < rings.size(); ++j) {
      bg::model::linestring<BPoint> a(rings[i].begin(), rings[i].end());
      bg::model::linestring<BPoint> b(rings[j].begin(), rings[j].end());
      if (bg::intersects(a, b)) return true;
    }
  }
  return false;
}

void BM_LettersChordedInTheTest(benchmark::State& state) {
  const Shapes& s = TheShapes();
  int crossing = 0;
  for (auto _ : state) {
    // Reset on every pass, so the counter reports the letters found crossing in one pass, whatever
    // the iteration count.
    crossing = 0;
    for (const bench_led::Letter& letter : s.letters)
      crossing += letter.vecs->HasIntersections(true, kOneDegree) ? 1 : 0;
  }
  state.counters["crossing"] = crossing;
}

void BM_LettersLines(benchmark::State& state) {
  const Shapes& s = TheShapes();
  int crossing = 0;
  for (auto _ : state) {
    crossing = 0;
    for (const auto& lines : s.chorded) crossing += lines->HasIntersections(false, 0) ? 1 : 0;
  }
  state.counters["crossing"] = crossing;
}

void BM_LettersBoost(benchmark::State& state) {
  const Shapes& s = TheShapes();
  int crossing = 0;
  for (auto _ : state) {
    crossing = 0;
    for (const auto& rings : s.rings) crossing += BoostCrosses(rings) ? 1 : 0;
  }
  state.counters["crossing"] = crossing;
}

void BM_StarPolygon(benchmark::State& state) {
  const Shapes& s = TheShapes();
  bool crossing = false;
  for (auto _ : state) crossing = s.star->HasIntersections(false, 0);
  state.counters["crossing"] = crossing ? 1 : 0;
}

// One ring has no pairs to test, so BoostCrosses and its linestring copies are not needed.
void BM_StarPolygonBoost(benchmark::State& state) {
  const Shapes& s = TheShapes();
  bool crossing = false;
  for (auto _ : state) crossing = bg::intersects(s.starRing);
  state.counters["crossing"] = crossing ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_LettersChordedInTheTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LettersLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LettersBoost)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarPolygon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StarPolygonBoost)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunPlatformBenchmarks(argc, argv); }
