// 100,000 window points tested against the device path cache of a letter
// "O" of 2,000 nodes (an outer loop and its counter, 1,000 nodes each, as
// a finely flattened letter gives them), with the cache's even-odd test,
// against Clipper's PointInPolygon on the same two loops (a point is inside
// when it lies inside an odd number of them).
#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <random>
#include <vector>

#include "core/GeomConstants.h"
#include "geometry/veclist.h"
#include "raster/paths/DevicePathCache.h"

namespace {

constexpr int kNodesPerLoop = 1000;
constexpr int kPoints = 100000;

struct Fixture {
  DevicePathCache cache;
  ClipperLib::Paths paths;
  std::vector<POINT> points;
  Fixture() {
    cache.Reset(2 * kNodesPerLoop);
    // The outer loop clockwise on the screen, the counter the other way; a
    // slight wobble keeps the edges from lying on whole rows.
    const struct {
      double rx, ry;
      DWORD direction;
    } loops[] = {{400, 520, VT_CW}, {220, 330, VT_CCW}};
    for (const auto& loop : loops) {
      ClipperLib::Path path;
      for (int k = 0; k < kNodesPerLoop; ++k) {
        const double a = kTwoPiExact * k / kNodesPerLoop * (loop.direction == VT_CW ? 1 : -1);
        const double wobble = 1 + 0.02 * std::sin(23 * a);
        DEVICEPATHNODE node;
        node.device = POINT{static_cast<LONG>(std::lround(500 + loop.rx * wobble * std::cos(a))),
                            static_cast<LONG>(std::lround(600 + loop.ry * wobble * std::sin(a)))};
        node.pt = FPOINT(static_cast<float>(node.device.x), static_cast<float>(node.device.y));
        node.flags =
            (k == 0 ? VT_START : VT_LINE) | loop.direction | (k == kNodesPerLoop - 1 ? VT_END : 0);
        cache.AddNode(node, false);
        path.push_back(ClipperLib::IntPoint(node.device.x, node.device.y));
      }
      paths.push_back(path);
    }
    cache.SetValid(true);
    std::mt19937 rng(2718);
    std::uniform_int_distribution<int> x(50, 950), y(40, 1160);
    for (int i = 0; i < kPoints; ++i) points.push_back({x(rng), y(rng)});
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void DevicePathCacheContains(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    int hits = 0;
    for (const POINT& p : f.points) hits += f.cache.ContainsPoint(p.x, p.y);
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(DevicePathCacheContains)->Unit(benchmark::kMillisecond);

void ClipperPointInPolygon(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    int hits = 0;
    for (const POINT& p : f.points) {
      const ClipperLib::IntPoint q(p.x, p.y);
      int inside = 0;
      for (const ClipperLib::Path& path : f.paths)
        inside ^= ClipperLib::PointInPolygon(q, path) != 0 ? 1 : 0;
      hits += inside;
    }
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(ClipperPointInPolygon)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
