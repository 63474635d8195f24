#include "led/channel/turbo/TurboRuns.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"

namespace {

// Where a module stands along the walls: the distance along its loop from
// the loop's start, and its index among the placed modules.
struct WallPlace {
  double along = 0;
  std::size_t index = 0;
  std::size_t run = 0;  // the loop's run it lies along
};

// Loops whose ends lie this close are closed (layout units).
constexpr double kClosedLoop = 0.001;
// How far past a corner the points round it go (layout units).
constexpr double kCornerShare = 0.0005;
// The length of a wire that would cross a wall: beyond every limit.
constexpr double kCrossesWall = 1e30;

// The distance along a path to the point of it nearest p, and p's distance
// from it. A point whose nearest point is a corner (round an inside corner
// of the letter every row is an arc about it) goes a share of the corner's
// turn, under a thousandth, past it, so that the arc keeps its order. False
// for a path of fewer than two points.
bool Project(const std::vector<FPOINT>& path, const FPOINT& p, double& along, double& distance) {
  if (path.size() < 2) return false;
  double walked = 0;
  distance = 1e30;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const FPOINT& a = path[i - 1];
    const FPOINT& b = path[i];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (length * length), 0.0, 1.0) : 0;
    const double d = std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
    if (d < distance) {
      distance = d;
      along = walked + t * length;
      if (t == 1 && i + 1 < path.size() && length > 0) {
        const FPOINT& c = path[i + 1];
        const double in = std::atan2(dy, dx);
        const double turn = AngleDifference(std::atan2(c.y - b.y, c.x - b.x), in);
        // The normal of the segment on p's side, and how far round the
        // corner p lies from it.
        const double side = dx * (p.y - b.y) - dy * (p.x - b.x) >= 0 ? kHalfPiExact : -kHalfPiExact;
        const double round = AngleDifference(std::atan2(p.y - b.y, p.x - b.x), in + side);
        if (turn != 0) along += kCornerShare * std::clamp(round / turn, 0.0, 1.0);
      }
    }
    walked += length;
  }
  return true;
}

// The module turned end for end when its front does not face the direction.
void Face(TurboModule& m, double dx, double dy) {
  if (std::cos(m.angle) * dx + std::sin(m.angle) * dy < 0) m.angle = AddAngles(m.angle, kPiExact);
}

}  // namespace

std::vector<std::vector<TurboModule>> TurboWallRuns(const std::vector<TurboModule>& placed,
                                                    const CLEDRuns& walls, double limit) {
  // A loop's runs follow each other along its path (runs cut at a corner
  // share it): each loop's path, and whether it closes.
  struct Loop {
    std::vector<FPOINT> path;
    std::vector<double> runStarts;  // where each of its runs begins
    double length = 0;
    bool closed = false;
  };
  const int count = walls.GetCount();
  std::map<LONG, Loop> loops;
  for (int r = 0; r < count; ++r) {
    const CLEDRun* run = walls.GetAt(r);
    Loop& loop = loops[run->TestFlag(LR_NUMBERED) ? run->SourceLoopNum : r];
    if (run->RunPts.empty()) continue;
    if (!loop.path.empty()) loop.length += loop.path.back().DistanceTo(run->RunPts.front());
    loop.runStarts.push_back(loop.length);
    for (const FPOINT& p : run->RunPts) {
      if (!loop.path.empty() && loop.path.back() == p) continue;
      if (!loop.path.empty()) loop.length += loop.path.back().DistanceTo(p);
      loop.path.push_back(p);
    }
  }
  for (auto& [number, loop] : loops) {
    // A closed loop goes on past its start, so that its start is a corner
    // like any other.
    loop.closed = loop.path.size() > 2 && loop.path.front().DistanceTo(loop.path.back()) < kClosedLoop;
    if (loop.closed) loop.path.push_back(loop.path[1]);
  }

  // Every module to the nearest wall; the rows of each loop apart, in the
  // loops' order and from the wall inward.
  std::map<std::pair<LONG, int>, std::vector<WallPlace>> rows;
  std::vector<TurboModule> unplaced;
  for (std::size_t k = 0; k < placed.size(); ++k) {
    double best = 0;
    double along = 0;
    const Loop* nearest = nullptr;
    LONG number = 0;
    for (const auto& [n, loop] : loops) {
      double a = 0;
      double d = 0;
      if (!Project(loop.path, placed[k].centre, a, d)) continue;
      if (!nearest || d < best) {
        best = d;
        along = a;
        nearest = &loop;
        number = n;
      }
    }
    if (!nearest) {
      unplaced.push_back(placed[k]);
      continue;
    }
    // On a closed loop the stretch past its start is its beginning.
    if (nearest->closed && along >= nearest->length) along -= nearest->length;
    const auto& starts = nearest->runStarts;
    const auto run = static_cast<std::size_t>(
        std::max<std::ptrdiff_t>(0, std::upper_bound(starts.begin(), starts.end(), along) -
                                        starts.begin() - 1));
    rows[{number, placed[k].band}].push_back({along, k, run});
  }

  // The wire from module a to module b: its length, or far beyond any
  // limit when it would cross a wall.
  const auto wire = [&](const TurboModule& a, const TurboModule& b) {
    for (int r = 0; r < count; ++r)
      if (walls.GetAt(r)->PathCrosses(a.centre, b.centre)) return kCrossesWall;
    return static_cast<double>(a.centre.DistanceTo(b.centre));
  };
  std::vector<std::vector<TurboModule>> runs;
  for (auto& [key, row] : rows) {
    std::stable_sort(row.begin(), row.end(),
                     [](const WallPlace& a, const WallPlace& b) { return a.along < b.along; });
    const Loop& loop = loops[key.first];
    const std::size_t n = row.size();
    // A closed ring of a loop in one run starts after its widest gap, the
    // gap over the loop's start included; a loop cut into runs at its
    // sharp turns is cut there anyway.
    if (n > 1 && loop.closed && loop.runStarts.size() == 1) {
      std::size_t widest = n - 1;
      double gap = wire(placed[row[n - 1].index], placed[row[0].index]);
      for (std::size_t k = 0; k + 1 < n; ++k) {
        const double d = wire(placed[row[k].index], placed[row[k + 1].index]);
        if (d > gap) {
          gap = d;
          widest = k;
        }
      }
      std::rotate(row.begin(), row.begin() + static_cast<std::ptrdiff_t>((widest + 1) % n),
                  row.end());
    }
    for (std::size_t k = 0; k < n; ++k) {
      const TurboModule& m = placed[row[k].index];
      if (k == 0 || row[k].run != row[k - 1].run || wire(placed[row[k - 1].index], m) > limit)
        runs.emplace_back();
      runs.back().push_back(m);
    }
  }
  // A module no wall was found for (an outline without runs) stands alone.
  for (const TurboModule& m : unplaced) runs.push_back({m});

  for (std::vector<TurboModule>& run : runs)
    for (std::size_t k = 0; k < run.size(); ++k) {
      if (k + 1 < run.size())
        Face(run[k], run[k + 1].centre.x - run[k].centre.x, run[k + 1].centre.y - run[k].centre.y);
      else if (k > 0)
        Face(run[k], run[k].centre.x - run[k - 1].centre.x, run[k].centre.y - run[k - 1].centre.y);
    }
  return runs;
}
