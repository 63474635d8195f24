// The ray queries of the freehand LED tool's thin-stroke search
// (CRudevUvedTool::FindThinStrokes: from every second node of the
// decimated outline, CMagNodeArray::FindNodesAlongRay along its normal over
// the 5000 nearest nodes, 30 degrees) on a 20-letter sign, against the same
// queries answered by a plain copy and std::sort of the nodes per query.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/LEDLetters.h"
#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "led/freehand/MagNode.h"
#include "ledtools/freehand/RadarLEDProcessor.h"

namespace {

constexpr int kLetters = 20;
constexpr int kMaxCount = 5000;
constexpr double kTolerance = 30.0;

// The decimated outline of each letter, as the search keeps it.
std::vector<CMagNodeArray>& Sign() {
  static std::vector<CMagNodeArray> sign = [] {
    std::vector<CMagNodeArray> out;
    std::vector<bench_led::Letter> letters = bench_led::LoadLetters();
    for (int i = 0; i < kLetters && i < static_cast<int>(letters.size()); ++i) {
      CGraphic graphic;
      graphic.Vecs = letters[static_cast<std::size_t>(i)].vecs.release();
      graphic.Update(0, 0);
      CRadarLEDProcessor radar;
      CMagNodeArray nodes;
      const FRECT bounds = radar.InitNodes(&graphic, nodes, false, false);
      const double step = 0.005 * std::fabs(bounds.Height());
      CMagNodeArray kept;
      for (const MagNode& n : nodes) {
        const double dx = kept.empty() ? 0 : n.x - kept.back().x;
        const double dy = kept.empty() ? 0 : n.y - kept.back().y;
        if (kept.empty() || (n.flags & VT_START) || dx * dx + dy * dy > step * step)
          kept.push_back(n);
      }
      out.push_back(kept);
    }
    return out;
  }();
  return sign;
}

void BM_FindNodesAlongRay(benchmark::State& state) {
  std::size_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const CMagNodeArray& kept : Sign()) {
      CMagNodeArray query = kept;
      CMagNodeArray h, o;
      for (std::size_t i = 0; i < kept.size(); i += 2) {
        const MagNode& s = kept[i];
        hits += static_cast<std::size_t>(
            query.FindNodesAlongRay(h, o, FPOINT(s.x, s.y), s.n, kMaxCount, kTolerance, false, 0));
      }
    }
  }
  state.counters["hits"] = static_cast<double>(hits);
}

// The peer: every query copies the nodes, sorts them by distance with
// std::sort and walks the same tests.
void BM_SortPerQuery(benchmark::State& state) {
  const double tolerance = kTolerance * kPi / 180.0;
  std::size_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const CMagNodeArray& kept : Sign()) {
      for (std::size_t i = 0; i < kept.size(); i += 2) {
        const FPOINT p(kept[i].x, kept[i].y);
        const double ray = kept[i].n;
        std::vector<MagNode> nodes(kept.begin(), kept.end());
        for (MagNode& n : nodes) {
          const double dx = static_cast<double>(n.x) - p.x, dy = static_cast<double>(n.y) - p.y;
          n.dist = dx * dx + dy * dy;
          n.a = p.AngleTo(FPOINT(n.x, n.y));
          n.oppAngle = FPOINT(n.x, n.y).AngleTo(p);
        }
        std::sort(nodes.begin(), nodes.end(),
                  [](const MagNode& a, const MagNode& b) { return a.dist < b.dist; });
        const std::size_t count = std::min<std::size_t>(nodes.size(), kMaxCount);
        const MagNode* last = nullptr;
        for (std::size_t k = 0; k < count; ++k) {
          const MagNode& n = nodes[k];
          if (last && last->x == n.x && last->y == n.y) continue;
          if (std::fabs(AngleDifference(ray, n.a)) < tolerance &&
              std::fabs(AngleDifference(n.n, n.oppAngle)) < tolerance) {
            ++hits;
            last = &n;
          }
        }
      }
    }
  }
  state.counters["hits"] = static_cast<double>(hits);
}

}  // namespace

BENCHMARK(BM_FindNodesAlongRay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortPerQuery)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
