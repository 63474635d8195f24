// The wiring order of the turbo fill's modules: each row along its wall,
// cut where the wall's runs are, in the walls' order and from the wall
// inward; a ring starts after its widest gap and splits at gaps beyond the
// limit; every module faces the next one.
#include "led/channel/turbo/TurboRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "geometry/veclist.h"
#include "led/runs/LEDRuns.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

// A 10 x 10 square letter with a 2 x 2 counter in its middle, as the LED
// rebuild cuts its walls into runs.
std::unique_ptr<CLEDRuns> RingWalls() {
  VECLIST outline;
  AddSquare(outline, 0, 0, 10);
  AddLoop(outline, FPOINT(4, 4), {Line(4, 6), Line(6, 6), Line(6, 4), Line(4, 4)});
  VECLIST* lines = outline.ConvertToLines(0.017453292f, 32, nullptr, true, false);
  auto runs = CLEDRuns::CLEDRunsFor(nullptr, lines, "", 30.0, 0);
  VECLIST::Destroy(lines);
  return runs;
}

// Modules one apart round the square ring from (lo, lo) to (hi, hi),
// counter-clockwise from half a step past its lower-left corner, on the
// band; each lies along the ring, its front one way or the other.
std::vector<TurboModule> Ring(float lo, float hi, int band) {
  std::vector<TurboModule> ring;
  const float side = hi - lo;
  const int steps = static_cast<int>(std::lround(4 * side));
  for (int k = 0; k < steps; ++k) {
    const float s = static_cast<float>(k) + 0.5f;
    const int edge = static_cast<int>(s / side);
    const float t = s - static_cast<float>(edge) * side;
    const FPOINT corners[4] = {FPOINT(lo, lo), FPOINT(hi, lo), FPOINT(hi, hi), FPOINT(lo, hi)};
    const FPOINT& a = corners[edge];
    const FPOINT& b = corners[(edge + 1) % 4];
    TurboModule m;
    m.centre = FPOINT(a.x + (b.x - a.x) * t / side, a.y + (b.y - a.y) * t / side);
    m.angle = a.AngleTo(b) + (k % 3 == 0 ? 0 : 3.14159265358979);
    m.band = band;
    ring.push_back(m);
  }
  return ring;
}

// Every module's front towards the next one, the last one's away from the
// one before.
void ExpectEachFacesTheNext(const std::vector<TurboModule>& run) {
  const auto towards = [](const TurboModule& m, const FPOINT& from, const FPOINT& to) {
    return std::cos(m.angle) * (to.x - from.x) + std::sin(m.angle) * (to.y - from.y);
  };
  for (std::size_t k = 0; k + 1 < run.size(); ++k)
    EXPECT_GT(towards(run[k], run[k].centre, run[k + 1].centre), 0) << k;
  if (run.size() > 1)
    EXPECT_GT(towards(run.back(), run[run.size() - 2].centre, run.back().centre), 0);
}

TEST(TurboRunsTest, EachRowFollowsItsWallInTheWallsOrderCutWhereTheWallsRunsAre) {
  const auto walls = RingWalls();
  ASSERT_GT(walls->GetCount(), 1);
  std::vector<TurboModule> placed;
  // Placed as the analysis places them: first rows of both walls, then the
  // second row of the outer wall, shuffled.
  for (const auto& ring : {Ring(0.5f, 9.5f, 1), Ring(3.5f, 6.5f, 1), Ring(1.5f, 8.5f, 2)})
    placed.insert(placed.end(), ring.begin(), ring.end());
  std::shuffle(placed.begin(), placed.end(), std::mt19937(7));

  const auto runs = TurboWallRuns(placed, *walls, 3.0);
  // The squares' walls are runs from corner to corner: the outer wall's
  // rows from the wall inward, then the counter's row, a run a side.
  std::vector<std::size_t> sizes;
  for (const auto& run : runs) sizes.push_back(run.size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{9, 9, 9, 9, 7, 7, 7, 7, 3, 3, 3, 3}));
  for (const auto& run : runs) {
    for (const TurboModule& m : run) EXPECT_EQ(m.band, run.front().band);
    // Neighbours on the ring (round the counter's corners less than a
    // step apart).
    for (std::size_t k = 0; k + 1 < run.size(); ++k)
      EXPECT_LE(run[k].centre.DistanceTo(run[k + 1].centre), 1.001) << k;
    ExpectEachFacesTheNext(run);
  }
  EXPECT_EQ(runs[4].front().band, 2);
}

// A round letter of radius 10: its wall is one run.
std::unique_ptr<CLEDRuns> RoundWall() {
  VECLIST outline;
  AddLoop(outline, FPOINT(10, 0),
          {ArcTo(-10, 0, 0, 0, 3.14159265358979), ArcTo(10, 0, 0, 0, 3.14159265358979)});
  VECLIST* lines = outline.ConvertToLines(0.017453292f, 32, nullptr, true, false);
  auto runs = CLEDRuns::CLEDRunsFor(nullptr, lines, "", 30.0, 0);
  VECLIST::Destroy(lines);
  return runs;
}

// Ring positions left out (from, count) of 60 modules round the round
// letter's first row give the runs' sizes; a run starts and ends at the
// modules beside the widest gap.
TEST(TurboRunsTest, ARingStartsAfterItsWidestGapAndSplitsAtGapsBeyondTheLimit) {
  const auto walls = RoundWall();
  ASSERT_EQ(walls->GetCount(), 1);
  std::vector<TurboModule> ring;
  for (int k = 0; k < 60; ++k) {
    const double a = k * 3.14159265358979 / 30;
    TurboModule m;
    m.centre = FPOINT(static_cast<float>(9.5 * std::cos(a)), static_cast<float>(9.5 * std::sin(a)));
    m.angle = a + (k % 3 == 0 ? -1.5707963267949 : 1.5707963267949);
    m.band = 1;
    ring.push_back(m);
  }
  struct Case {
    std::vector<std::pair<int, int>> gaps;
    std::vector<std::size_t> sizes;
  };
  const Case cases[] = {
      {{{10, 2}}, {58}},              // a gap within the limit: one run from it
      {{{10, 5}}, {55}},              // beyond the limit, the ring's only gap
      {{{3, 1}, {20, 5}}, {54}},      // the wider gap opens the ring
      {{{4, 5}, {20, 6}}, {11, 38}},  // two gaps beyond the limit: two runs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sizes.front());
    std::vector<bool> left(ring.size());
    for (const auto& [from, count] : c.gaps)
      for (int k = from; k < from + count; ++k) left[static_cast<std::size_t>(k)] = true;
    std::vector<TurboModule> placed;
    for (std::size_t k = 0; k < ring.size(); ++k)
      if (!left[k]) placed.push_back(ring[k]);
    std::shuffle(placed.begin(), placed.end(), std::mt19937(3));
    const auto runs = TurboWallRuns(placed, *walls, 3.5);
    std::multiset<std::size_t> sizes;
    for (const auto& run : runs) {
      sizes.insert(run.size());
      ExpectEachFacesTheNext(run);
    }
    EXPECT_EQ(sizes, std::multiset<std::size_t>(c.sizes.begin(), c.sizes.end()));
    if (runs.size() != 1) continue;
    // The ends of the one run border the widest gap.
    const auto [from, count] =
        *std::max_element(c.gaps.begin(), c.gaps.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::set<std::pair<float, float>> ends = {
        {runs[0].front().centre.x, runs[0].front().centre.y},
        {runs[0].back().centre.x, runs[0].back().centre.y}};
    const FPOINT before = ring[static_cast<std::size_t>(from - 1)].centre;
    const FPOINT after = ring[static_cast<std::size_t>(from + count) % ring.size()].centre;
    EXPECT_EQ(ends, (std::set<std::pair<float, float>>{{before.x, before.y}, {after.x, after.y}}));
  }
}

}  // namespace
