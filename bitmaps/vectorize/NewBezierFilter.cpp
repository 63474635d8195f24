// The Bezier filter of outlines.
#include "bitmaps/vectorize/NewBezierFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/ProgressSink.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "geometry/curves/BezierFit.h"
#include "geometry/dpoint.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"

namespace {

// Rebuilds outlines as a small number of cubic curves and lines. ReadLoops flattens the source
// list into point loops, and a LoopFitter then handles one loop at a time: Fit chooses the cut
// points and marks which are sharp, and FitRun covers the stretch between two neighbouring cuts,
// passing finished pieces to Emit. Sharpness decides whether Tangent looks to one side or across
// the point, and so whether pieces meet in a corner or smoothly. BezierFilter drives this, copies
// loops outside the region unchanged and marks tangent joints at the end.
constexpr double kArcStep = 0.0872664601;  // 5 degrees of an arc per chord
constexpr int kBezChords = 20;
constexpr double kTenDegrees = 0.17453292519943295;
// Tangents and corners are measured over this many deviations of path.
constexpr double kWindowFactor = 10.0;

struct Loop {
  std::vector<DPOINT> points;  // the last equals the first when closed
  bool closed = false;
  FRECT bounds;
};

double Dist(const DPOINT& a, const DPOINT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

DPOINT Unit(double x, double y) {
  const double len = std::hypot(x, y);
  // A zero length would divide by zero, so it yields a default point instead.
  return len > 0 ? DPOINT::FromDoubles(x / len, y / len) : DPOINT();
}

// Distance of p from the segment a-b.
double SegmentDistance(const DPOINT& p, const DPOINT& a, const DPOINT& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  if (len2 <= 0) return Dist(p, a);
  double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  // Clamping makes this the distance to the segment and not to its endless line: for p (3,4) and a
  // segment from (0,0) to (2,0), t drops from 1.5 to 1 and the distance is taken to (2,0).
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The flattened loops of the list, repeated points dropped.
std::vector<Loop> ReadLoops(VECLIST& list) {
  std::vector<Loop> loops;
  std::vector<FPOINT> points;
  Loop* loop = nullptr;
  FPOINT last;
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    // A list that does not begin with a start element still opens a loop, at the end point of its
    // first element; that element then goes on to be flattened, whereas a real start is finished
    // here.
    if (v->IsStart() || !loop) {
      loops.emplace_back();
      loop = &loops.back();
      loop->bounds = FRECT::Inverted();
      loop->points.push_back(DPOINT(v->end));
      last = v->end;
      if (v->IsStart()) continue;
    }
    if (!(v->flags & (VT_LINE | VT_ARC | VT_BEZIER))) continue;
    v->ToPoints(last, kArcStep, kBezChords, points);
    for (const FPOINT& p : points) {
      // Exact repeats are dropped so that neighbouring points differ, which keeps zero-length
      // steps out of the path measures.
      if (!(DPOINT(p).x == loop->points.back().x && DPOINT(p).y == loop->points.back().y))
        loop->points.push_back(DPOINT(p));
    }
    last = v->end;
  }
  for (Loop& l : loops) {
    for (const DPOINT& p : l.points) {
      l.bounds.left = std::min(l.bounds.left, static_cast<float>(p.x));
      l.bounds.right = std::max(l.bounds.right, static_cast<float>(p.x));
      l.bounds.bottom = std::min(l.bounds.bottom, static_cast<float>(p.y));
      l.bounds.top = std::max(l.bounds.top, static_cast<float>(p.y));
    }
    const size_t n = l.points.size();
    // Four points are the least for a closed loop, a triangle plus its repeated first point. The
    // tolerance grows with the width: at width 99 the ends may lie 0.0001 apart. The last point is
    // then set to the first, so the two match exactly.
    l.closed = n > 3 && Dist(l.points.front(), l.points.back()) <= 1e-6 * (1 + l.bounds.Width());
    if (l.closed) l.points.back() = l.points.front();
  }
  return loops;
}

// The runs of one loop: its points, a window of path length, and the
// tangent and corner measures that wrap round a closed loop.
class LoopFitter {
 public:
  // The points and options are held by reference, so both must outlive the fitter.
  LoopFitter(const Loop& loop, double deviation, const BezierFilterOptions& options)
      : p_(loop.points), closed_(loop.closed), dev_(deviation), options_(options) {
    // n_ counts distinct points: a closed loop storing 5 points has n_ = 4, and index 4 is index 0
    // again.
    n_ = static_cast<int>(p_.size()) - (closed_ ? 1 : 0);
    window_ = kWindowFactor * deviation;
  }

  void Fit(std::vector<VEC>& out) {
    out.emplace_back(VT_START, static_cast<float>(p_[0].x), static_cast<float>(p_[0].y));
    if (p_.size() < 2) return;
    std::vector<int> cuts{0};
    std::vector<bool> sharp(p_.size(), false);
    if (options_.corners) {
      // The limit is in radians: a cornerStep of 6 gives 60 degrees, about 1.047.
      const double limit = options_.cornerStep * kTenDegrees;
      std::vector<double> turn(p_.size(), 0.0);
      const int last = static_cast<int>(p_.size()) - 1;
      // The ends of an open loop have no turn to measure and stay 0; a closed loop is measured at
      // its start too.
      for (int i = closed_ ? 0 : 1; i < (closed_ ? n_ : last); ++i) turn[i] = Turn(i);
      for (int i = 1; i < last; ++i) {
        if (std::fabs(turn[i]) <= limit) continue;
        // The sharpest point of its window is the corner.
        bool peak = true;
        // Ties are split by using > behind and >= ahead, so of equal neighbouring turns the last
        // one wins. With 70 degrees at points 5 and 6, point 5 fails on the one ahead, point 6
        // passes, and a single cut results.
        for (int j = Back(i); j != i && peak; j = Step(j, 1))
          if (std::fabs(turn[j]) > std::fabs(turn[i])) peak = false;
        const int ahead = Ahead(i);
        for (int j = Step(i, 1); j != ahead && peak; j = Step(j, 1))
          if (std::fabs(turn[j]) >= std::fabs(turn[i])) peak = false;
        if (peak) {
          cuts.push_back(i);
          sharp[i] = true;
        }
      }
      // First and last get the same mark, because on a closed loop they are one point; the start
      // is a cut in any case, but it is sharp there only if its own turn exceeds the limit.
      sharp[0] = sharp[last] = !closed_ || std::fabs(turn[0]) > limit;
    } else {
      sharp[0] = sharp[p_.size() - 1] = !closed_;
    }
    cuts.push_back(static_cast<int>(p_.size()) - 1);
    for (size_t c = 0; c + 1 < cuts.size(); ++c) FitRun(cuts[c], cuts[c + 1], sharp, out);
    if (!out.empty()) out.back().flags |= VT_END;
  }

 private:
  int Step(int i, int d) const {
    if (!closed_) return std::clamp(i + d, 0, static_cast<int>(p_.size()) - 1);
    // The second modulo handles steps below zero: with n_ = 4, going back from 0 gives -1, then 3.
    return ((i + d) % n_ + n_) % n_;
  }
  // The first point behind (ahead of) i at least a window of path away;
  // bounded by the loop's end when it is open, and by one lap when closed.
  int Back(int i) const {
    double d = 0;
    int j = i;
    for (int k = 0; k < n_; ++k) {
      const int prev = Step(j, -1);
      // Step stays put at the end of an open loop, so an unchanged index means there is no more
      // path.
      if (prev == j) break;
      d += Dist(p_[prev], p_[j]);
      j = prev;
      if (d >= window_) break;
    }
    return j;
  }
  int Ahead(int i) const {
    double d = 0;
    int j = i;
    for (int k = 0; k < n_; ++k) {
      const int next = Step(j, 1);
      if (next == j) break;
      d += Dist(p_[j], p_[next]);
      j = next;
      if (d >= window_) break;
    }
    return j;
  }
  // Signed change of direction at i, between the chords from a window behind and to a window
  // ahead. It is brought into -180 to 180 degrees: arriving at 170 and leaving at -170 gives -340,
  // which becomes 20.
  double Turn(int i) const {
    const DPOINT& a = p_[Back(i)];
    const DPOINT& b = p_[i % std::max(n_, 1)];
    const DPOINT& c = p_[Ahead(i)];
    const double in = std::atan2(b.y - a.y, b.x - a.x);
    const double out = std::atan2(c.y - b.y, c.x - b.x);
    double t = out - in;
    while (t > M_PI) t -= 2 * M_PI;
    while (t < -M_PI) t += 2 * M_PI;
    return t;
  }
  // The unit tangent at i along the path (forwards): one-sided at a cut
  // that is sharp, else centred over the window.
  DPOINT Tangent(int i, bool oneSided, bool forwards) const {
    // The closing point of a closed loop is looked up as point 0, since the wrapping indices run
    // from 0 to n_ - 1.
    const int index = closed_ && i == static_cast<int>(p_.size()) - 1 ? 0 : i;
    const DPOINT& here = p_[index];
    if (oneSided) {
      const DPOINT& other = forwards ? p_[Ahead(index)] : p_[Back(index)];
      return forwards ? Unit(other.x - here.x, other.y - here.y)
                      : Unit(here.x - other.x, here.y - other.y);
    }
    const DPOINT& a = p_[Back(index)];
    const DPOINT& c = p_[Ahead(index)];
    return Unit(c.x - a.x, c.y - a.y);
  }
  bool Straight(int first, int last) const {
    for (int i = first + 1; i < last; ++i)
      if (SegmentDistance(p_[i], p_[first], p_[last]) > dev_) return false;
    return true;
  }
  void Emit(std::vector<VEC>& out, int first, int last, const DPOINT* curve) {
    const FPOINT end = p_[last].ToFPOINT();
    // A null curve forces a line, whatever the options say. With lines allowed, even a fitted
    // curve is replaced when its points stay within the deviation of the chord.
    if (!curve || (options_.lines && Straight(first, last))) {
      out.emplace_back(VT_LINE, end.x, end.y);
      return;
    }
    VEC v;
    v.flags = VT_BEZIER;
    // The end is taken from the outline point and not from the fitted curve, so the next piece
    // starts exactly where this one stops.
    v.SetBezier(curve[1].ToFPOINT(), curve[2].ToFPOINT(), end);
    out.push_back(v);
  }
  // Greedy cover of first to last: each pass tries the whole remainder, then searches for a long
  // prefix, emits it and continues from its end. A pass advances by at least one point, so the
  // loop ends.
  void FitRun(int first, int last, const std::vector<bool>& sharp, std::vector<VEC>& out) {
    const double tolerance = dev_ * dev_;
    int start = first;
    while (start < last) {
      if (last - start == 1) {
        Emit(out, start, last, nullptr);
        break;
      }
      if (options_.lines && Straight(start, last)) {
        Emit(out, start, last, nullptr);
        break;
      }
      const DPOINT t1 = Tangent(start, sharp[start], true);
      auto fits = [&](int end, DPOINT* curve) {
        // Tangent gives the direction of travel, but the fit takes the end tangent pointing back
        // into the curve, hence the reversal. At a cut that is not sharp, the next piece starts
        // with the same centred direction, which keeps the joint smooth.
        DPOINT t2 = Tangent(end, sharp[end], false);
        t2.x = -t2.x;
        t2.y = -t2.y;
        return FitCubic(p_.data(), start, end, t1, t2, tolerance, curve);
      };
      DPOINT best[4];
      DPOINT trial[4];
      if (fits(last, trial)) {
        Emit(out, start, last, trial);
        break;
      }
      // The longest prefix that fits: doubling, then halving the gap.
      int good = start + 1;
      fits(good, best);
      int bad = last;
      // Example with start 0, last 20 and fits up to 11: steps 2, 4 and 8 fit and 16 fails, then
      // halving tries 12 (fails), 10 and 11 (both fit) and stops at good 11, bad 12. If no
      // doubling step fails, bad remains last, which was already tried without success.
      for (int step = 2; start + step < last; step *= 2) {
        if (!fits(start + step, trial)) {
          bad = start + step;
          break;
        }
        good = start + step;
        // The curve is copied on success only, so best keeps matching good when a later trial
        // overwrites trial.
        std::copy(trial, trial + 4, best);
      }
      while (bad - good > 1) {
        const int mid = (good + bad) / 2;
        if (fits(mid, trial)) {
          good = mid;
          std::copy(trial, trial + 4, best);
        } else {
          bad = mid;
        }
      }
      Emit(out, start, good, good == start + 1 ? nullptr : best);
      start = good;
    }
  }

  const std::vector<DPOINT>& p_;
  bool closed_;
  double dev_;
  const BezierFilterOptions& options_;
  int n_ = 0;
  double window_ = 0;
};

bool Meets(const FRECT& a, const FRECT& b) {
  // Touching edges count as meeting; the test relies on top being the larger y, as ReadLoops fills
  // it.
  return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

}  // namespace

int CNewBezierFilter::BezierFilter(VECLIST& source, VECLIST& out, double maxDeviation,
                                   const BezierFilterOptions& options, const FRECT& region,
                                   CProgressSink* progress) {
  TraceMsg("CNewBezierFilter::BezierFilter");
  // Emptying out before source is read means that the two must be different lists.
  out.RemoveAll();
  // Written as a negation so that a deviation that is not a number is also copied through.
  if (!(maxDeviation > 0)) {
    for (VEC* v = source.GetFirst(); v; v = source.GetNext(v)) out.AddVec(*v);
    return out.GetCount();
  }
  const bool whole = region.left == 0 && region.top == 0 && region.right == 0 && region.bottom == 0;
  std::vector<Loop> loops = ReadLoops(source);
  CProgressSink& sink = progress && options.progress ? *progress : SilentProgress();
  CProgressScope scope(sink, "Bezier Filter", static_cast<int>(loops.size()));
  // The source loops by position, for the ones copied unchanged.
  std::vector<VEC*> starts;
  // This must split the list by the same rule as ReadLoops, because starts[i] is used as the
  // beginning of loops[i].
  for (VEC* v = source.GetFirst(); v; v = source.GetNext(v))
    if (v->IsStart() || starts.empty()) starts.push_back(v);
  int before = source.GetCount();
  std::vector<VEC> elements;
  for (size_t i = 0; i < loops.size(); ++i) {
    scope.SetPos(static_cast<int>(i));
    if (!whole && !Meets(loops[i].bounds, region)) {
      for (VEC* v = starts[i]; v; v = source.GetNext(v)) {
        if (v != starts[i] && v->IsStart()) break;
        out.AddVec(*v);
      }
      continue;
    }
    elements.clear();
    LoopFitter(loops[i], maxDeviation, options).Fit(elements);
    std::vector<VEC*> made;
    made.reserve(elements.size());
    // The pointers returned by AddVec are kept because the tangent marks have to be set on the
    // elements in out, not on the temporary ones. With 5 elements the joints tested are 1 to 3, as
    // the first and last lack a neighbour on one side.
    for (const VEC& v : elements) made.push_back(out.AddVec(v));
    if (options.tangents) {
      // The smooth joints inside the loop get the tangent mark.
      for (size_t j = 1; j + 1 < made.size(); ++j)
        if (made[j] && made[j - 1] && made[j + 1])
          VEC_SetTangentFlag(made[j], made[j - 1], made[j + 1]);
    }
  }
  if (options.log) {
    char line[160];
    std::snprintf(line, sizeof line, "BezierFilter: %d loops, %d elements in, %d out, deviation %g",
                  static_cast<int>(loops.size()), before, out.GetCount(), maxDeviation);
    AppendToLog("bezier-filter.log", line);
  }
  return out.GetCount();
}
