/*
 * Turns an outline's chords into placed modules in stages that must run in order, since each reads
 * what the one before left in the cells. Init lays out the grid, Analyze gives each inside cell
 * its wall distance and the angle towards that wall, and MarkBands turns distances into band bits.
 * TraceChains then strings well-matched cells into one list, from which each PlaceModule call
 * takes at most one module. The chain holds pointers into the cell vector, so that vector must not
 * be resized while the chain is in use.
 */
#include "led/channel/turbo/TurboGrid.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/GeomConstants.h"
#include "geometry/curves/Angles.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"

namespace {

// The room the pruning of far chords leaves for the rounding of crossing
// points (inches).
constexpr float kPruneMargin = 0.001f;

// The distance from p to the segment a-b.
float SegmentDistance(const FPOINT& p, const FPOINT& a, const FPOINT& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  // A chord of zero length would divide by zero; t stays 0 and the distance is the one to its
  // single point.
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return static_cast<float>(std::sqrt(ex * ex + ey * ey));
}

constexpr int kRayCount = 90;
constexpr float kRayStep = 0.06981317008888889f;  // 4 degrees
// Closeness is 1 minus the deviation, so a chain cell lies within 0.6 of the tolerance: with a
// tolerance of 0.5, less than 0.3 from the band line.
constexpr float kChainCloseness = 0.4f;
// Each band takes one of the low eight flag bits; a ninth would run into kTurboVisited.
constexpr int kBands = 8;

// Truncation keeps the order of values, so boxes that touch in float still touch in thousandths.
// Coordinates beyond about two million would overflow the int.
int Thousandths(float v) { return static_cast<int>(v * 1000.0f); }

// The rays from the origin, 4 degrees apart, sorted by their left bound,
// largest first.
std::vector<ChannelChord> MakeRays(float length) {
  std::vector<ChannelChord> rays;
  float angle = 0;
  for (int k = 0; k < kRayCount; ++k, angle += kRayStep)
    rays.emplace_back(FPOINT(0, 0), FPOINT(length * std::cos(angle), length * std::sin(angle)));
  // Rays that do not point left all have the left bound 0 and come first, in angular order. The
  // order matters on ties, because the analysis keeps the first of equally near crossings.
  std::stable_sort(rays.begin(), rays.end(), [](const ChannelChord& a, const ChannelChord& b) {
    return a.bounds.left > b.bounds.left;
  });
  return rays;
}

// Even-odd: the point inside the chords' closed loops.
bool Inside(const std::vector<ChannelChord>& chords, const FPOINT& p) {
  bool in = false;
  for (const ChannelChord& c : chords) {
    // A chord counts only when exactly one end is above p, so a vertex shared by two chords is
    // counted once and a level chord never reaches the division below. With p.y = 2, a chord from
    // y 0 to 2 is passed over and the next, from 2 to 5, counts.
    if ((c.a.y > p.y) == (c.b.y > p.y)) continue;
    const double x = c.a.x + (static_cast<double>(p.y) - c.a.y) * (c.b.x - c.a.x) / (c.b.y - c.a.y);
    if (p.x < x) in = !in;
  }
  return in;
}

// Crossing-number test over a closed five-point outline.
bool InPolygon(const FPOINT (&poly)[5], const FPOINT& p) {
  bool in = false;
  for (int k = 0; k < 4; ++k) {
    const FPOINT& a = poly[k];
    const FPOINT& b = poly[k + 1];
    const float lo = std::min(a.y, b.y);
    const float hi = std::max(a.y, b.y);
    // The lower end belongs to the edge and the upper does not; a level edge has lo equal to hi
    // and is always left out, which keeps the division below from zero.
    if (p.y < lo || p.y >= hi) continue;
    const double x = a.x + (static_cast<double>(p.y) - a.y) * (b.x - a.x) / (b.y - a.y);
    if (p.x < x) in = !in;
  }
  return in;
}

// The corners run round from the rear, with the first repeated to close the loop for InPolygon. At
// angle 0, length 4 and width 2 about the origin they are (-2,-1), (-2,1), (2,1), (2,-1).
void Rectangle(FPOINT (&out)[5], const FPOINT& centre, double angle, float length, float width) {
  const FPOINT u(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
  const FPOINT v(static_cast<float>(std::cos(angle - kHalfPiExact)),
                 static_cast<float>(std::sin(angle - kHalfPiExact)));
  out[0] = FPOINT(centre.x - length / 2 * u.x + width / 2 * v.x,
                  centre.y - length / 2 * u.y + width / 2 * v.y);
  out[1] = FPOINT(out[0].x - width * v.x, out[0].y - width * v.y);
  out[2] = FPOINT(out[1].x + length * u.x, out[1].y + length * u.y);
  out[3] = FPOINT(out[2].x + width * v.x, out[2].y + width * v.y);
  out[4] = out[0];
}

}  // namespace

ChannelChord::ChannelChord(const FPOINT& from, const FPOINT& to) : a(from), b(to) {
  bounds.InitLBRT(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
  ib[0] = Thousandths(bounds.left);
  ib[1] = Thousandths(bounds.top);
  ib[2] = Thousandths(bounds.right);
  ib[3] = Thousandths(bounds.bottom);
}

// Builds the chord anew so that both sets of bounds follow the ends. Shifting the thousandths
// would drift: 0.0006 moved by 0.0006 is 1, not 0 + 0.
void ChannelChord::Move(const FPOINT& by) {
  *this = ChannelChord(FPOINT(a.x + by.x, a.y + by.y), FPOINT(b.x + by.x, b.y + by.y));
}

std::vector<ChannelChord> ChordsOfList(VECLIST& list) {
  std::vector<ChannelChord> chords;
  FPOINT last;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (!v->IsStart() && (v->flags & VT_LINE)) chords.emplace_back(last, v->end);
    // Every element moves the pen, a start or a non-line too, so the next line begins where the
    // previous element ended.
    last = v->end;
  }
  std::stable_sort(chords.begin(), chords.end(), [](const ChannelChord& x, const ChannelChord& y) {
    return x.bounds.right < y.bounds.right;
  });
  return chords;
}

void CTurboGrid::Init(const FRECT& bounds, int rows) {
  bounds_ = bounds;
  const float w = bounds.Width();
  const float h = bounds.Height();
  // Without rows or with a flat box the grid is empty, and the loops over it do nothing.
  ny_ = rows > 0 && w > 0 && h > 0 ? rows : 0;
  // Bounds 20 wide and 10 high at 40 rows give 80 columns and a cell of 0.25. A very narrow box
  // can truncate to 0 columns, which also leaves no cells.
  nx_ = ny_ > 0 ? static_cast<int>(static_cast<float>(ny_) / (h / w)) : 0;
  cell_ = nx_ > 0 ? w / static_cast<float>(nx_) : 0;
  cells_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_), TurboCell());
  for (int j = 0; j < ny_; ++j)
    for (int i = 0; i < nx_; ++i) {
      TurboCell& cell = At(i, j);
      cell.i = i;
      cell.j = j;
      cell.point = FPOINT(bounds_.left + static_cast<float>(i) * cell_,
                          bounds_.bottom + static_cast<float>(j) * cell_);
    }
  // These pointers refer to the cells just replaced.
  chain_.clear();
  modules_.clear();
}

// Writes only the cells of columns from up to to, plus the given total, so two calls on separate
// columns and totals can run at once. Stop is read once per column, so a started column is always
// finished.
void CTurboGrid::AnalyzeColumns(const std::vector<ChannelChord>& chords, int from, int to,
                                std::vector<ChannelChord> rays, std::atomic<int>* done,
                                const std::atomic<bool>& stop, TurboCounts& total) {
  // Counted in locals, kept in registers in the inner loop, added at the end.
  TurboCounts counts;
  std::vector<ChannelChord> moved(rays.size());
  float reach = 0;
  for (const ChannelChord& ray : rays)
    reach = std::max(reach, static_cast<float>(ray.a.DistanceTo(ray.b)));
  for (int i = from; i < to && !stop; ++i) {
    for (int j = 0; j < ny_; ++j) {
      TurboCell& cell = At(i, j);
      if (!cell.inside) {
        cell.distance = 0;
        continue;
      }
      for (std::size_t r = 0; r < rays.size(); ++r) {
        moved[r] = rays[r];
        moved[r].Move(cell.point);
      }
      // Every pair is a test; those not intersected were skipped (the
      // skip is worked out at the end, off the inner loop).
      counts.tests += chords.size() * moved.size();
      // This value stays when no ray meets a chord.
      float best = kTurboFar;
      double angle = 0;
      for (const ChannelChord& c : chords) {
        // Every crossing on the chord is at least its distance from the
        // cell away: a chord beyond the rays' reach, or no nearer than the
        // best crossing so far, cannot give a nearer one. The margin keeps
        // the rounding of the crossing points on the safe side, so the
        // result is the one of testing every ray.
        if (SegmentDistance(cell.point, c.a, c.b) > std::min(best, reach) + kPruneMargin) continue;
        for (const ChannelChord& ray : moved) {
          // Inclusive box test, with index 1 the top and 3 the bottom; boxes that merely touch go
          // on to the exact intersection.
          if (ray.ib[0] > c.ib[2] || ray.ib[2] < c.ib[0] || ray.ib[1] < c.ib[3] ||
              ray.ib[3] > c.ib[1])
            continue;
          ++counts.icheck;
          FPOINT at;
          if (!IntersectLines(c.a, c.b, ray.a, ray.b, at, true)) continue;
          ++counts.inters;
          const float d = static_cast<float>(at.DistanceTo(ray.a));
          if (d < best) {
            best = d;
            // The angle points from the cell to the wall; PlaceModule turns it by a quarter to lie
            // along the wall.
            angle = ray.a.AngleTo(ray.b);
          }
        }
      }
      cell.distance = best;
      cell.angle = angle;
    }
    if (done) ++*done;
  }
  counts.skip = counts.tests - counts.icheck;
  total.Add(counts);
}

bool CTurboGrid::Analyze(const std::vector<ChannelChord>& chords, bool worker,
                         const std::function<bool(int)>& progress) {
  FRECT all = FRECT::Inverted();
  for (const ChannelChord& c : chords) all.Union(c.bounds);
  // A level line through an inside point meets the outline within half the width on one side, so
  // half the larger side reaches a wall, with a tenth to spare. Bounds of 20 by 10 give rays of
  // 11.
  rayLength_ = chords.empty() ? 0 : std::max(all.Width(), all.Height()) * 1.1f / 2;
  const std::vector<ChannelChord> rays = MakeRays(rayLength_);
  for (int j = 0; j < ny_; ++j) {
    for (int i = 0; i < nx_; ++i) {
      TurboCell& cell = At(i, j);
      cell.inside = Inside(chords, FPOINT(cell.point.x + cell_ / 2, cell.point.y + cell_ / 2));
    }
  }
  // The worker takes the odd column: of 7, the caller does 0 to 2 and the worker 3 to 6.
  const int half = worker ? nx_ / 2 : nx_;
  std::atomic<int> mine{0};
  std::atomic<int> theirs{0};
  std::atomic<bool> stop{false};
  // The worker's done flag, under a lock so that the waiting thread wakes
  // as soon as it is set instead of at the next 100 ms report.
  std::mutex lock;
  std::condition_variable changed;
  bool finished = false;
  std::thread second;
  counts_ = TurboCounts();
  // Kept apart from counts_, which the calling thread updates meanwhile, and added only after the
  // join.
  TurboCounts theirCounts;
  if (worker)
    second = std::thread([&] {
      AnalyzeColumns(chords, half, nx_, rays, &theirs, stop, theirCounts);
      std::lock_guard<std::mutex> hold(lock);
      finished = true;
      changed.notify_all();
    });
  // The calling thread reports at the start of each of its columns (with a
  // worker its column count doubled, the share of the whole done), then
  // every 100 ms while it waits for the other half.
  auto report = [&](int columns) {
    if (progress && !progress(columns)) stop = true;
  };
  for (int i = 0; i < half && !stop; ++i) {
    report(worker ? 2 * i : i);
    AnalyzeColumns(chords, i, i + 1, rays, &mine, stop, counts_);
  }
  if (worker) {
    std::unique_lock<std::mutex> hold(lock);
    while (!finished) {
      // Progress runs without the lock, so a slow callback does not hold up the worker as it sets
      // its flag.
      hold.unlock();
      report(std::min(nx_, 2 * static_cast<int>(mine)));
      hold.lock();
      changed.wait_for(hold, std::chrono::milliseconds(100), [&] { return finished; });
    }
    hold.unlock();
    // The worker uses this function's locals by reference, so it has to end before any return, the
    // cancelled one included.
    second.join();
    counts_.Add(theirCounts);
  }
  if (stop) return false;
  // All cells are done by now, so an answer of false to this last report no longer cancels.
  report(nx_);
  return true;
}

// Bits are only added, so marking again for other values needs a fresh Init and Analyze.
void CTurboGrid::MarkBands(const TurboModuleValues& module, float scale) {
  for (TurboCell& cell : cells_) {
    const float d = cell.distance * scale;
    const float first = std::fabs(d - module.edgeGap);
    if (first < module.firstRowTolerance) {
      cell.flags |= 0x1;
      cell.deviation = first / module.firstRowTolerance;
    }
    for (int k = 1; k < kBands; ++k) {
      // With an edge gap of 1, a step of 2 and a tolerance of 0.5, a scaled distance of 3.2 is 0.2
      // off the second line: bit 1 is set, the deviation is 0.4 and the closeness 0.6. Where bands
      // overlap, all their bits stay but the deviation is that of the highest.
      const float off = std::fabs(d - (module.edgeGap + static_cast<float>(k) * module.rowStep));
      if (off < module.rowTolerance) {
        cell.flags |= DWORD{1} << k;
        cell.deviation = off / module.rowTolerance;
      }
    }
  }
}

// Starts at the first free cell, column by column from the left and upwards, and steps to the
// closest-matching free neighbour until none is left. Chains are appended one after another to the
// same list, so their order sets the order of placement.
void CTurboGrid::TraceChains() {
  chain_.clear();
  static constexpr int kSteps[8][2] = {{-1, 0}, {-1, -1}, {-1, 1}, {1, -1},
                                       {1, 0},  {1, 1},   {0, 1},  {0, -1}};
  for (;;) {
    TurboCell* start = nullptr;
    for (int i = 0; i < nx_ && !start; ++i)
      for (int j = 0; j < ny_ && !start; ++j) {
        TurboCell& c = At(i, j);
        if (c.IsBanded() && !(c.flags & kTurboVisited) && c.Closeness() > kChainCloseness)
          start = &c;
      }
    if (!start) return;
    start->flags |= kTurboChainStart | kTurboExamined;
    chain_.push_back(start);
    for (TurboCell* current = start; current;) {
      TurboCell* best = nullptr;
      float bestCloseness = 0;
      for (const auto& step : kSteps) {
        const int x = current->i + step[0];
        const int y = current->j + step[1];
        if (x < 0 || y < 0 || x >= nx_ || y >= ny_) continue;
        TurboCell& n = At(x, y);
        // Neighbours not chosen are marked too, so that the sweep after the walk retires them.
        n.flags |= kTurboExamined;
        const float closeness = n.Closeness();
        // On equal closeness the earlier entry of kSteps wins.
        if (n.IsBanded() && !(n.flags & kTurboVisited) && closeness > bestCloseness &&
            closeness > kChainCloseness) {
          best = &n;
          bestCloseness = closeness;
        }
      }
      if (best) {
        best->flags |= kTurboVisited | kTurboChain;
        chain_.push_back(best);
      }
      current = best;
    }
    // Retiring everything the walk looked at keeps the cells beside a chain from starting a
    // parallel one, and retiring the start itself lets the outer loop end.
    for (TurboCell& c : cells_)
      if (c.flags & kTurboExamined) c.flags |= kTurboVisited;
  }
}

// Scans the chain from its beginning at every call, so a caller repeats it until it answers false.
// No scale is applied here: the module's lengths must already be in the outline's units, unlike
// those given to MarkBands.
bool CTurboGrid::PlaceModule(const TurboModuleValues& module, bool firstBandOnly) {
  for (TurboCell* cell : chain_) {
    if (cell->flags & kTurboCovered) continue;
    if (firstBandOnly && !(cell->flags & 0x1)) continue;
    TurboModule candidate;
    candidate.centre = cell->point;
    // Finds the cell again from its coordinates; rounding may land on a neighbour, and outside the
    // grid the chain cell's own angle serves.
    const int ci = static_cast<int>((candidate.centre.x - bounds_.left) / cell_);
    const int cj = static_cast<int>((candidate.centre.y - bounds_.bottom) / cell_);
    const double along =
        ci >= 0 && cj >= 0 && ci < nx_ && cj < ny_ ? At(ci, cj).angle : cell->angle;
    candidate.angle = AddAngles(along, kHalfPiExact);
    Rectangle(candidate.footprint, candidate.centre, candidate.angle, module.length, module.width);
    // Each rectangle carries half the end gap at either end, so two modules in line keep a whole
    // one: length 2 and gap 0.5 put their centres at least 2.5 apart.
    Rectangle(candidate.clearance, candidate.centre, candidate.angle, module.length + module.endGap,
              module.width + module.rowStep);
    bool clash = false;
    for (const TurboModule& placed : modules_) {
      for (int k = 0; k < 5 && !clash; ++k)
        clash = InPolygon(placed.clearance, candidate.clearance[k]);
      if (clash) break;
    }
    if (clash) continue;
    // Later calls pass over these cells without testing them, whichever band is asked for.
    for (TurboCell* other : chain_)
      if (InPolygon(candidate.clearance, other->point)) other->flags |= kTurboCovered;
    candidate.i = cell->i;
    candidate.j = cell->j;
    // Set outright, so that every success uses up a cell and repeated calls come to an end even if
    // the rectangle has no area.
    cell->flags |= kTurboCovered;
    modules_.push_back(candidate);
    return true;
  }
  return false;
}

// Bits 1 and 2 together (0x6) give 2, as bands count from 1.
int CTurboGrid::LowestBand(const TurboCell& cell) {
  for (int k = 0; k < kBands; ++k)
    if (cell.flags & (DWORD{1} << k)) return k + 1;
  return 0;
}
