// The point test of a long loop, which reads the edges of one horizontal
// band, against the crossing-number rule over every edge: the same answer
// for points inside and outside, on vertex heights, above and below the
// loop, on the vertices' x at any height and on the edges, and (when near
// counts as inside) next to its vertices; and a loop with a point that is
// not a number.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/reorder/roloop.h"

namespace {

bool EveryEdge(const std::vector<PLNODE>& nodes, const FPOINT& p, bool nearIsInside) {
  bool inside = false;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nearIsInside && p.DistanceTo(nodes[i].pt) < 0.0001) return true;
  const double px = p.x, py = p.y;
  for (std::size_t i = 1; i < nodes.size(); ++i) {
    const FPOINT a = nodes[i - 1].pt, b = nodes[i].pt;
    const double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    if (((y2 <= py && py < y1) || (y1 <= py && py < y2)) &&
        px < x2 + (x1 - x2) * (py - y2) / (y1 - y2))
      inside = !inside;
  }
  return inside;
}

TEST(LoopBands, LongLoopsAnswerAsTheTestOverEveryEdge) {
  // A star of 300 points with long spikes (edges crossing many bands), a
  // comb of tall thin teeth, and a flat-topped loop with repeated points.
  std::vector<std::vector<FPOINT>> shapes(3);
  for (int k = 0; k <= 300; ++k) {
    const double angle = 2 * M_PI * (k % 300) / 300, r = k % 2 ? 1.0 : 3.0;
    shapes[0].emplace_back(static_cast<float>(r * std::cos(angle)),
                           static_cast<float>(r * std::sin(angle)));
  }
  for (int k = 0; k < 50; ++k) {
    shapes[1].emplace_back(0.1f * k, 0.0f);
    shapes[1].emplace_back(0.1f * k, 5.0f);
    shapes[1].emplace_back(0.1f * k + 0.05f, 5.0f);
    shapes[1].emplace_back(0.1f * k + 0.05f, 0.0f);
  }
  shapes[1].emplace_back(5.0f, -1.0f);
  shapes[1].emplace_back(0.0f, -1.0f);
  shapes[1].push_back(shapes[1].front());
  for (int k = 0; k < 80; ++k) {
    shapes[2].emplace_back(0.05f * k, k % 5 == 0 ? 1.0f : 2.0f);
    shapes[2].emplace_back(0.05f * k, k % 5 == 0 ? 1.0f : 2.0f);
  }
  shapes[2].emplace_back(4.0f, 0.0f);
  shapes[2].emplace_back(0.0f, 0.0f);
  shapes[2].push_back(shapes[2].front());
  shapes.push_back(shapes[0]);
  shapes[3][7] = FPOINT(NAN, NAN);

  std::mt19937 random(3);
  std::uniform_real_distribution<float> unit(-4.0f, 6.0f);
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    for (bool nearIsInside : {false, true}) {
      SCOPED_TRACE(testing::Message() << "shape " << s << " near " << nearIsInside);
      std::vector<PLNODE> nodes(shapes[s].size(), PLNODE{});
      ROLOOP loop;
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].pt = shapes[s][i];
        loop.points.push_back(&nodes[i]);
      }
      ASSERT_GE(loop.points.size(), 64u);
      loop.flags = nearIsInside ? ROLOOP_VERTEX_INSIDE : 0;
      std::vector<FPOINT> probes;
      for (int k = 0; k < 3000; ++k) probes.emplace_back(unit(random), unit(random));
      for (const FPOINT& v : shapes[s]) {
        probes.emplace_back(v.x + 0.00005f, v.y);    // next to a vertex
        probes.emplace_back(v.x - 0.01f, v.y);       // on its height
        probes.emplace_back(v.x + 0.01f, v.y + 20);  // above everything
        probes.emplace_back(v.x, unit(random));      // on its x
      }
      for (std::size_t i = 1; i < shapes[s].size(); ++i) {
        const FPOINT a = shapes[s][i - 1], b = shapes[s][i];
        probes.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2);  // on an edge
      }
      int inside = 0;
      for (const FPOINT& p : probes) {
        const bool expected = EveryEdge(nodes, p, nearIsInside);
        ASSERT_EQ(loop.ContainsPoint(p), expected) << p.x << ", " << p.y;
        inside += expected ? 1 : 0;
      }
      EXPECT_GT(inside, 100);
    }
  }
}

}  // namespace

namespace {

TEST(LoopBands, BandIndexIsTheClampedFloor) {
  auto floored = [](double q, int count) {
    const double k = std::floor(q);
    if (!(k > 0)) return 0;
    return k >= count - 1 ? count - 1 : static_cast<int>(k);
  };
  const double quotients[] = {NAN, -INFINITY, -1e300, -2.5, -0.0, 0.0, 0.999999, 1.0, 1.5,
                              6.999999, 7.0, 7.5, 8.0, 1e300, INFINITY};
  for (int count : {1, 2, 8}) {
    for (double q : quotients) EXPECT_EQ(BandIndex(q, count), floored(q, count)) << q << " of " << count;
  }
}

}  // namespace
