// 10,000 window points tested against the polygon cache of letter outlines
// (each letter an outer loop with a counter, as an "O" or an "A" has), with
// the cache's even-odd test, against QPainterPath::contains on the same
// polygons under the odd-even fill.
#include <benchmark/benchmark.h>

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "core/GeomConstants.h"
#include "graphics/devicedata/IntPolygon.h"
#include "graphics/devicedata/PolyPolyCache.h"

namespace {

constexpr int kLetters = 20;
constexpr int kPoints = 10000;
constexpr int kCorners = 64;  // per loop, as a drawn letter's chords give

// A ring of the radius round the centre, closed (first point repeated).
std::vector<POINT> Ring(LONG cx, LONG cy, double r) {
  std::vector<POINT> p;
  for (int k = 0; k <= kCorners; ++k) {
    const double a = kTwoPiExact * (k % kCorners) / kCorners;
    p.push_back({cx + static_cast<LONG>(r * std::cos(a)), cy + static_cast<LONG>(r * std::sin(a))});
  }
  return p;
}

struct Fixture {
  CPolyPolyCache cache{"letters"};
  QPainterPath path;
  std::vector<POINT> points;
  Fixture() {
    path.setFillRule(Qt::OddEvenFill);
    for (int i = 0; i < kLetters; ++i) {
      const LONG cx = 60 + (i % 10) * 110;
      const LONG cy = 60 + (i / 10) * 110;
      for (double r : {50.0, 25.0}) {
        CIntPolygon& polygon = cache.AddPolygon();
        polygon.Points = Ring(cx, cy, r);
        QPolygonF q;
        for (const POINT& p : polygon.Points) q << QPointF(p.x, p.y);
        path.addPolygon(q);
        path.closeSubpath();
      }
    }
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> x(0, 1110), y(0, 230);
    for (int i = 0; i < kPoints; ++i) points.push_back({x(rng), y(rng)});
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void PolygonCache(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    int hits = 0;
    for (const POINT& p : f.points) hits += f.cache.PtInPolys(p.x, p.y, nullptr);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(PolygonCache)->Unit(benchmark::kMillisecond);

void QtPathContains(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    int hits = 0;
    for (const POINT& p : f.points) hits += f.path.contains(QPointF(p.x, p.y));
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(QtPathContains)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
