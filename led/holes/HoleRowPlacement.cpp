/*
 * Plans the holes of a row in two steps: RowCrossings finds where the row meets the outlines,
 * sorted by x, and PlanRowHoles takes them in pairs as spans. The pairing relies on that order and
 * on no crossing being counted twice.
 */
#include "led/holes/HoleRowPlacement.h"

#include <algorithm>
#include <cmath>

#include "geometry/Primitives.h"
#include "geometry/curves/lineseg.h"
#include "geometry/savec/savec.h"

namespace {

constexpr int kMaxSpacingSteps = 100;
constexpr double kCrossingTolerance = 0.001;

void AddHole(std::vector<AutoMountingHole>& holes, const FPOINT& at, float size) {
  AutoMountingHole hole;
  hole.position = at;
  hole.anchor = at;
  hole.size = size;
  hole.flags = kRowHole;
  holes.push_back(hole);
}

}  // namespace

// For width 30 and spacing 8, n starts at 3 (gap 15) and rises to 5 (gap 7.5). Width 12 starts at
// n = 1, where the division gives infinity, and ends at 3; width 6 returns 0.
int DistributedHoleCount(float width, float maxSpacing) {
  if (!(maxSpacing > 0)) return 0;
  int n = static_cast<int>(width / maxSpacing);
  float step = width / static_cast<float>(n - 1);
  for (int i = 0; i < kMaxSpacingSteps && step > maxSpacing; ++i) {
    ++n;
    step = width / static_cast<float>(n - 1);
  }
  return n;
}

void PlanRowHoles(const std::vector<FPOINT>& crossings, const HoleRowRules& rules, float size,
                  std::vector<AutoMountingHole>& holes) {
  for (std::size_t i = 0; i < crossings.size(); ++i) {
    const FPOINT& p = crossings[i];
    const bool odd = (i % 2) == 1;
    if (odd && rules.distribute && rules.maxSpacing > 0) {
      const FPOINT& q = crossings[i - 1];
      const float width = p.x - q.x;
      const int n = DistributedHoleCount(width, rules.maxSpacing);
      if (n > 2) {
        // Crossings at 0 and 30 with spacing 8 give holes at 7.5, 15, 22.5 and 30; the one at 0 is
        // left to alignLeft.
        const float step = width / static_cast<float>(n - 1);
        for (int k = 1; k <= n - 1; ++k)
          AddHole(holes, FPOINT(q.x + static_cast<float>(k) * step, p.y), size);
        continue;
      }
    }
    if (!odd && rules.alignLeft) AddHole(holes, p, size);
    if (odd && rules.alignCenter) AddHole(holes, MidPoint(crossings[i - 1], p), size);
    if (odd && rules.alignRight) AddHole(holes, p, size);
  }
}

std::vector<FPOINT> RowCrossings(const std::vector<SAVEC>& segments, float y, float left,
                                 float right) {
  LINESEG line;
  line.InitPoints(FPOINT(left - 1, y), FPOINT(right + 1, y));
  SAVEC row;
  row.SetLine(line);
  std::vector<FPOINT> found;
  for (const SAVEC& segment : segments) {
    if (!segment.HasKind()) continue;
    FPOINT at;
    if (!segment.Intersect(at, row, kCrossingTolerance)) continue;
    // Compares with every earlier crossing because found is still in segment order. If 4 were
    // doubled in 2, 4, 7, 9, the pairs would become (2, 4) and (4, 7), the second lying in a gap.
    const bool seen = std::any_of(found.begin(), found.end(), [&](const FPOINT& other) {
      return std::fabs(other.x - at.x) <= kCrossingTolerance &&
             std::fabs(other.y - at.y) <= kCrossingTolerance;
    });
    if (!seen) found.push_back(at);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const FPOINT& a, const FPOINT& b) { return a.x < b.x; });
  return found;
}
