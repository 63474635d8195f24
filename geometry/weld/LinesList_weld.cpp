// Crossings and coincident lines of a weld's line list: collinear lines are
// moved apart (a crossing test cannot see them), then every crossing of two
// lines is found and the two loops exchange their continuations there.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/logs/EnterExitTimer.h"
#include "core/logs/Trace.h"
#include "geometry/weld/LinesList.h"
#include "geometry/weld/WeldActiveBands.h"
#include "geometry/weld/WeldBandLayout.h"
#include "geometry/weld/WeldBands.h"
#include "geometry/weld/WeldCell.h"
#include "geometry/weld/WeldContext.h"

namespace {

// A margin this wide keeps the lines that the coincident adjustment moves
// inside the bands they were filed in.
constexpr std::int64_t kMoveMargin = 4096;

std::int32_t Shifted(std::int32_t v, int d) {
  std::int64_t r = static_cast<std::int64_t>(v) + d;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(r, INT32_MIN, INT32_MAX));
}

// The second bar of the progress display that a search of many lines
// drives, at most ten times.
class SearchProgress {
 public:
  SearchProgress(CProgressSink& sink, bool show, int lines)
      : meter_(show && lines > 5000 && sink.IsOpen() ? &sink : nullptr), lines_(lines) {
    if (meter_) meter_->SetRange2(100);
  }
  void At(int i) {
    if (!meter_ || lines_ <= 0) return;
    int percent = static_cast<int>(100LL * i / lines_);
    if (percent / 10 > last_) {
      meter_->SetPos2(percent);
      last_ = percent / 10;
    }
  }

 private:
  CProgressSink* meter_;
  int lines_;
  int last_ = 0;
};

// The crossing search keeps the chains as trees from this many lines on
// (where the loop starts are not settled at the end).
constexpr int kChainsMinLines = 1024;

// The search over the lines near the changed ones is tried where at most
// one line in this many has changed.
constexpr int kNearShare = 4;

// A crossing this many grid steps or fewer from the split point at either
// end of a part of the arriving line counts as a repeat of the split
// before; an arriving line allows this many repeats.
constexpr std::int64_t kNearRepeatSteps = 3;
constexpr int kNearRepeatsAllowed = 32;

bool NearPoint(const LPOINT& p, const LPOINT& q, std::int64_t steps) {
  return std::abs(static_cast<std::int64_t>(p.x) - q.x) <= steps &&
         std::abs(static_cast<std::int64_t>(p.y) - q.y) <= steps;
}

// How many arrivals ahead the sweep fetches a line's record.
constexpr int kPrefetchAhead = 8;

}  // namespace

bool CLinesList::IsTouch(int a, int b, const LPOINT& x) {
  const CLineRec& A = Line(a);
  const CLineRec& B = Line(b);
  struct Row {
    bool applies;
    int neighbour;
    const CLineRec* across;  // the line the sides are taken of
    LPOINT first;
    bool neighbourStart;  // the neighbour's start (else its end) is the second point
    int marked;
  };
  Row rows[4] = {
      {x == A.Start(), A.prev, &B, A.End(), true, a},
      {x == B.Start(), B.prev, &A, B.End(), true, b},
      {x == A.End(), A.next, &B, A.Start(), false, a},
      {x == B.End(), B.next, &A, B.Start(), false, b},
  };
  for (const Row& r : rows) {
    if (!r.applies || !IsValid(r.neighbour)) continue;
    contactPoints_.push_back(PointKey(x));
    // The crossing point, truncated to the grid, may be an end of one line
    // that lies off the other: when that end and the line's other end lie
    // strictly on opposite sides of the other line, the line crosses it
    // inside, and its neighbour beyond the end has no say.
    const int atSide = r.across->Side(x.x, x.y);
    if (atSide != 0 && atSide * r.across->Side(r.first.x, r.first.y) < 0) continue;
    const CLineRec& n = Line(r.neighbour);
    LPOINT second = r.neighbourStart ? n.Start() : n.End();
    // Judged on coarse coordinates, points near the other line count as on
    // it, and two such points as on one side; but two points that lie
    // strictly on opposite sides of it cross it, however near they are (a
    // touch there would leave two loops running through each other).
    if (r.across->IsLeft(r.first.x, r.first.y) == r.across->IsLeft(second.x, second.y) &&
        r.across->Side(r.first.x, r.first.y) * r.across->Side(second.x, second.y) >= 0) {
      if (deferredTouches_) {
        deferredTouches_->push_back(r.marked);
      } else {
        Line(r.marked).flags |= LR_SPLIT;
      }
      return true;
    }
  }
  return false;
}

void CLinesList::BeginCrossings(bool useChains) {
  int n = GetCount();
  // One walk round each circle checks that every line lies on a circle of
  // mutual links with one loop start, and stamps the lines: 1, and 2 for
  // the start, whose flag comes off meanwhile (and back on should the
  // links not allow).
  startStamps_.assign(static_cast<std::size_t>(n), 0);
  if (StampCirclesInLineOrder()) {
    nextStamp_ = 3;
    return;
  }
  bool circles = true;
  for (int i = 0; i < n && circles; ++i) {
    if (startStamps_[static_cast<std::size_t>(i)]) continue;
    int starts = 0;
    int j = i;
    for (int steps = 0;;) {
      CLineRec& l = Line(j);
      int next = l.next;
      // A line reached twice, or a line of a circle walked before, would
      // show as a prev link that does not lead back.
      if (!IsValid(next) || Line(next).prev != j || ++steps > n) {
        circles = false;
        break;
      }
      if (l.flags & LR_LOOPSTART) {
        ++starts;
        l.flags &= ~LR_LOOPSTART;
        startStamps_[static_cast<std::size_t>(j)] = 2;
      } else {
        startStamps_[static_cast<std::size_t>(j)] = 1;
      }
      j = next;
      if (j == i) break;
    }
    circles = circles && starts == 1;
  }
  if (!circles) {
    for (int i = 0; i < n; ++i) {
      if (startStamps_[static_cast<std::size_t>(i)] == 2) Line(i).flags |= LR_LOOPSTART;
    }
    startStamps_.clear();
    if (useChains) chains_.Build(*this);
    return;
  }
  // Resolving a crossing of two circles joins them into one whose start is
  // the line after the crossing on the earlier line (a); resolving a
  // crossing of a circle with itself cuts it into two, started by the lines
  // after the crossing on each line. Either way every circle keeps one
  // start, the one the latest crossing that touched it gave it, and the
  // earlier line's where that crossing left both in one circle. The stamps
  // record that order, and the flags are set from them at the end.
  nextStamp_ = 3;
}

bool CLinesList::StampCirclesInLineOrder() {
  // The walk round each circle would meet the lines in line order: one
  // pass in that order stamps them as the walk does.
  if (!LoopsLieInLineOrder()) return false;
  CLineRec* const lines = lines_.data();
  std::uint32_t* const stamps = startStamps_.data();
  for (int i = 0, n = GetCount(); i < n; ++i) {
    if (lines[i].flags & LR_LOOPSTART) {
      lines[i].flags &= ~LR_LOOPSTART;
      stamps[i] = 2;
    } else {
      stamps[i] = 1;
    }
  }
  return true;
}

void CLinesList::EndCrossings() {
  chains_.Clear();
  if (startStamps_.empty()) return;
  int n = GetCount();
  startStamps_.resize(static_cast<std::size_t>(n), 0);
  // Each circle's line of the greatest stamp starts it; the top bit marks
  // the lines whose circle is done.
  constexpr std::uint32_t kDone = 0x80000000u;
  for (int i = 0; i < n; ++i) {
    if (startStamps_[static_cast<std::size_t>(i)] & kDone) continue;
    int best = i;
    std::uint32_t bestStamp = startStamps_[static_cast<std::size_t>(i)];
    int j = i;
    for (int steps = 0; steps < n && IsValid(j); ++steps) {
      std::uint32_t& stamp = startStamps_[static_cast<std::size_t>(j)];
      if (stamp & kDone) break;
      if (stamp > bestStamp) {
        best = j;
        bestStamp = stamp;
      }
      stamp |= kDone;
      j = Line(j).next;
    }
    Line(best).flags |= LR_LOOPSTART;
  }
  startStamps_.clear();
}

void CLinesList::ResolveCrossing(int a, int b, const LPOINT& x) {
  if (!startStamps_.empty()) {
    // Every line lies on a circle: the splits leave a1 -> a and b1 -> b,
    // and a1 now continues into b, b1 into a. No start is touched here.
    int a1 = SplitLineAt(a, x);
    int b1 = SplitLineAt(b, x);
    Line(a1).next = b;
    Line(b).prev = a1;
    Line(b1).next = a;
    Line(a).prev = b1;
    Line(a).flags |= LR_SPLITSTART | LR_SPLIT;
    Line(b).flags |= LR_SPLITSTART | LR_SPLIT;
    walkStart_ = b;
    startStamps_.resize(lines_.size(), 0);
    startStamps_[static_cast<std::size_t>(b)] = nextStamp_++;
    startStamps_[static_cast<std::size_t>(a)] = nextStamp_++;
    return;
  }
  if (!chains_.IsActive()) {
    int a1 = SplitLineAt(a, x);
    int b1 = SplitLineAt(b, x);
    DetachStart(a);
    DetachStart(b);
    Link(a1, b);
    Link(b1, a);
    return;
  }
  // The same steps, with the loop starts and ends looked up in the chains
  // instead of walked to, and the chains kept up with every change.
  auto isStart = [this](int i) { return (Line(i).flags & LR_LOOPSTART) != 0; };
  auto split = [&](int l) {
    int r = SplitLineAt(l, x);
    chains_.InsertBefore(r, isStart(r), l);
    chains_.SetFlag(l, isStart(l));
    return r;
  };
  auto detach = [&](int l) {
    int s = chains_.LoopStartOf(l);
    if (s >= 0 && Line(chains_.LoopEndOf(l, GetCount())).next == s) {
      Line(s).flags &= ~LR_LOOPSTART;
      chains_.SetFlag(s, false);
    }
    int p = Line(l).prev;
    if (IsValid(p)) {
      Line(p).next = -1;
      chains_.CutBefore(l);
    }
    SetPrev(l, -1);
    Line(l).flags |= LR_LOOPSTART | LR_SPLITSTART | LR_SPLIT;
    chains_.SetFlag(l, true);
  };
  auto link = [&](int p, int q) {
    if (Line(p).next != -1 || Line(q).prev != -1) {
      // Not the end of one chain and the start of another: the chains
      // cannot follow, and the links are walked from here on.
      chains_.Clear();
      Link(p, q);
      return;
    }
    if (p != chains_.LoopEndOf(q, GetCount()) && q != chains_.LoopStartOf(p)) {
      Line(q).flags &= ~LR_LOOPSTART;
      chains_.SetFlag(q, false);
    }
    SetNext(p, q);
    SetPrev(q, p);
    chains_.Join(p, q);
  };
  int a1 = split(a);
  int b1 = split(b);
  detach(a);
  detach(b);
  link(a1, b);
  if (chains_.IsActive()) {
    link(b1, a);
  } else {
    Link(b1, a);
  }
}

int CLinesList::SplitThrough(int l, const LPOINT& x) {
  const bool stamps = !startStamps_.empty();
  int r = SplitLineAt(l, x);
  if (stamps) {
    startStamps_.resize(lines_.size(), 0);
  } else if (chains_.IsActive()) {
    chains_.InsertBefore(r, (Line(r).flags & LR_LOOPSTART) != 0, l);
    chains_.SetFlag(l, (Line(l).flags & LR_LOOPSTART) != 0);
  }
  // The point lies on another loop's outline: not a probe point.
  Line(l).flags |= LR_SPLITSTART | LR_SPLIT;
  return r;
}

namespace {

// Whether the point lies on the straight line of `along`, within the
// extent of the part `l` of it (the part's ends excepted).
bool OnLine(const CLineRec& along, const CLineRec& l, const LPOINT& p) {
  return p.x >= l.MinX() && p.x <= l.MaxX() && p.y >= l.MinY() && p.y <= l.MaxY() &&
         !(p == l.Start()) && !(p == l.End()) && along.Side(p.x, p.y) == 0;
}

}  // namespace

bool CLinesList::SearchNearUnsettled(CWeldActiveBands& bands) {
  const int n = GetCount();
  if (!settledKnown_ || unsettled_.size() != static_cast<std::size_t>(n) ||
      n < context_->nearSearchMinLines) {
    return false;
  }
  const std::uint8_t* const marks = unsettled_.data();
  // The unsettled lines: how many, their bounds and how far each reaches.
  int changed = 0;
  std::int64_t left = INT64_MAX, bottom = INT64_MAX, right = INT64_MIN, top = INT64_MIN;
  std::int64_t extent = 0;
  for (int i = 0; i < n; ++i) {
    if (!marks[i]) continue;
    ++changed;
    const CLineRec& l = Line(i);
    left = std::min<std::int64_t>(left, l.MinX());
    right = std::max<std::int64_t>(right, l.MaxX());
    bottom = std::min<std::int64_t>(bottom, l.MinY());
    top = std::max<std::int64_t>(top, l.MaxY());
    extent += std::max<std::int64_t>(static_cast<std::int64_t>(l.MaxX()) - l.MinX(),
                                     static_cast<std::int64_t>(l.MaxY()) - l.MinY());
  }
  // The lines on circles of mutual links, one loop start each, as the full
  // search needs them to pass over each line's neighbours on its links.
  if (static_cast<std::int64_t>(changed) * kNearShare > n || !LoopsLieInLineOrder()) return false;

  // The lines near the unsettled ones: those, and at least every line whose
  // box meets one of theirs (edges included, as the search's box test).
  std::vector<std::uint8_t>& near = near_;
  near.assign(static_cast<std::size_t>(n), 0);
  if (changed > 0) {
    // Square cells of a power of two, about a quarter as wide as the
    // unsettled lines reach on average, no more of them than 64 bits a
    // line; a cell is marked where an unsettled line's box reaches it. A
    // line whose box reaches a marked cell counts as near: more lines than
    // those whose boxes meet an unsettled one's, which costs their search
    // but changes nothing found.
    int shift = 0;
    while (shift < 62 && (std::int64_t{1} << shift) < extent / changed / 4) ++shift;
    while (shift < 62 && (((right - left) >> shift) + 1) * (((top - bottom) >> shift) + 1) >
                             64 * static_cast<std::int64_t>(changed) + 4096) {
      ++shift;
    }
    const std::int64_t columns = ((right - left) >> shift) + 1;
    const std::int64_t rows = ((top - bottom) >> shift) + 1;
    std::vector<std::uint64_t>& bits = nearBits_;
    bits.assign(static_cast<std::size_t>((columns * rows + 63) / 64), 0);
    std::uint64_t* const cells = bits.data();
    for (int i = 0; i < n; ++i) {
      if (!marks[i]) continue;
      near[static_cast<std::size_t>(i)] = 1;
      const CLineRec& l = Line(i);
      const std::int64_t c0 = (l.MinX() - left) >> shift, c1 = (l.MaxX() - left) >> shift;
      for (std::int64_t r = (l.MinY() - bottom) >> shift, r1 = (l.MaxY() - bottom) >> shift;
           r <= r1; ++r) {
        for (std::int64_t c = r * columns + c0, e = r * columns + c1; c <= e; ++c) {
          cells[c >> 6] |= std::uint64_t{1} << (c & 63);
        }
      }
    }
    for (int i = 0; i < n; ++i) {
      if (marks[i]) continue;
      const CLineRec& l = Line(i);
      const std::int64_t x0 = l.MinX(), x1 = l.MaxX(), y0 = l.MinY(), y1 = l.MaxY();
      if (x1 < left || x0 > right || y1 < bottom || y0 > top) continue;
      // The cells of the box's part within the unsettled lines' bounds.
      const std::int64_t c0 = (std::max(x0, left) - left) >> shift;
      const std::int64_t c1 = (std::min(x1, right) - left) >> shift;
      const std::int64_t r0 = (std::max(y0, bottom) - bottom) >> shift;
      const std::int64_t r1 = (std::min(y1, top) - bottom) >> shift;
      bool meets = false;
      for (std::int64_t r = r0; r <= r1 && !meets; ++r) {
        for (std::int64_t c = r * columns + c0, e = r * columns + c1; c <= e; ++c) {
          if (cells[c >> 6] >> (c & 63) & 1) {
            meets = true;
            break;
          }
        }
      }
      near[static_cast<std::size_t>(i)] = meets;
    }
  }

  // Searched as the full search would, over those lines only, and stopped
  // before anything would be split: every pair with an unsettled line is
  // among them, and no two settled lines meet.
  RebuildSweep();
  bands.Reset(keptLayoutLines_ == n ? keptLayout_ : CWeldBandLayout(*this), n);
  contactPoints_.clear();
  met_.assign(static_cast<std::size_t>(n), 0);
  std::vector<std::int32_t> touches;
  deferredTouches_ = &touches;
  const bool nothingSplit = SweepCrossings<true, true>(bands, true, near.data());
  deferredTouches_ = nullptr;
  if (!nothingSplit) {
    contactPoints_.clear();
    return false;
  }
  // The full search would have found the same touches and contact points,
  // and split nothing either: its loop starts come back as they were.
  keptLayoutLines_ = -1;
  for (std::int32_t t : touches) Line(t).flags |= LR_SPLIT;
  SortContactPoints();
  unsettled_.assign(met_.begin(), met_.end());
  settledKnown_ = true;
  if (ResolveCornerCrossings(&contactPoints_) > 0) settledKnown_ = false;
  return true;
}

int CLinesList::Weld(bool showProgress) {
  CEnterExitTimer timer("CLinesList::Weld");
  showProgress_ = showProgress;
  if (context_->outlineMT) {
    settledKnown_ = false;
    return WeldGrid();
  }
  int n = GetCount();
  if (n == 0) return 1;
  context_->growthStep = std::max(10 * n, 10000);
  lastSearchNear_ = false;
  CWeldActiveBands::Lease lease;
  CWeldActiveBands& bands = lease.Get();
  // Where the search before settled most lines and few have changed since
  // (the later passes), the lines near the changed ones are searched
  // first; where that finds nothing to split, nothing else can meet, and
  // the search is done.
  if (SearchNearUnsettled(bands)) {
    lastSearchNear_ = true;
    return 1;
  }
  // Where the starts cannot be settled at the end, walking the links of a
  // small list costs less than building its trees.
  BeginCrossings(n >= kChainsMinLines);
  // Every line on a circle of mutual links, which the splits keep so.
  const bool mutualLinks = !startStamps_.empty();
  contactPoints_.clear();
  // Small lists (an outline welds each letter on its own) are searched
  // whole in every pass, and what the search settled is not kept.
  const bool keepSettled = n >= context_->nearSearchMinLines;
  met_.assign(keepSettled ? static_cast<std::size_t>(n) : 0, 0);

  // Lines arrive in the order of their smaller x. A line stays active in
  // the bands its y range covers while lines arriving later can still reach
  // it in x; each arriving line is tested against the active lines of its
  // bands only.
  // The index in that order, equal keys in line order; it is sorted for
  // the pass already, and only the keys of lines that the coincident
  // adjustment moved need taking afresh. The entries of the lines that
  // splits add come after the first n.
  RebuildSweep();
  // Where the coincident adjustment just before moved nothing, its layout
  // is the one the lines give.
  bands.Reset(keptLayoutLines_ == n ? keptLayout_ : CWeldBandLayout(*this), n);
  keptLayoutLines_ = -1;
  const bool complete = keepSettled ? SweepCrossings<false, true>(bands, mutualLinks, nullptr)
                                    : SweepCrossings<false, false>(bands, mutualLinks, nullptr);
  EndCrossings();
  // Loops can only cross at a corner where the search met lines sharing an
  // end, or a line ending on another.
  SortContactPoints();
  // Every pair of lines that stayed as they were was tested: those left
  // unmarked are settled.
  settledKnown_ = complete && keepSettled;
  if (settledKnown_) {
    unsettled_.assign(static_cast<std::size_t>(GetCount()), 1);
    for (int i = 0; i < n; ++i) {
      unsettled_[static_cast<std::size_t>(i)] =
          met_[static_cast<std::size_t>(i)] | (originOf_[static_cast<std::size_t>(i)] >= 0);
    }
  }
  if (ResolveCornerCrossings(&contactPoints_) > 0) settledKnown_ = false;
  // The index holds one entry per line; after splits the split lines'
  // keys are stale and the new lines' entries stand at the end. The loop
  // classification that follows every search writes the index afresh from
  // the survivors, so it is not rebuilt here.
  return 1;
}

template <bool kNear, bool kMark>
bool CLinesList::SweepCrossings(CWeldActiveBands& bands, bool mutualLinks,
                                const std::uint8_t* only) {
  constexpr bool detect = kNear;
  const int n = GetCount();
  SearchProgress progress(*Context().progress, showProgress_ && !detect, n);
  // A line meeting another in any way the search looks at.
  auto meet = [&](int a, int b) {
    if constexpr (kMark) {
      if (static_cast<std::size_t>(a) < met_.size()) met_[static_cast<std::size_t>(a)] = 1;
      if (static_cast<std::size_t>(b) < met_.size()) met_[static_cast<std::size_t>(b)] = 1;
    }
  };
  bool stopped = false;
  std::vector<std::int32_t> pending;
  originOf_.assign(static_cast<std::size_t>(n), -1);
  splitOrigins_.clear();
  // Before a line is first split, its record is kept; the parts split off
  // it share that record.
  auto remember = [&](int i) {
    std::int32_t& o = originOf_[static_cast<std::size_t>(i)];
    if (o < 0) {
      o = static_cast<std::int32_t>(splitOrigins_.size());
      splitOrigins_.push_back(Line(i));
    }
  };
  auto inherit = [&](int part, int from) {
    originOf_.resize(lines_.size(), -1);
    originOf_[static_cast<std::size_t>(part)] = originOf_[static_cast<std::size_t>(from)];
  };
  // Splits always end; the cap only guards against links gone wrong.
  long long splitsLeft = 20LL * n + 5000000;

  for (int i = 0; i < n && splitsLeft > 0; ++i) {
    progress.At(i);
    int arriving = sweep_[i].index;
    if constexpr (kNear) {
      if (!only[arriving]) continue;
    }
    std::int32_t sweepX = sweep_[i].key;
    // The lines arrive in no order in memory: the record of a line due a
    // little later is fetched while this one is searched.
    if (i + kPrefetchAhead < n) __builtin_prefetch(&Line(sweep_[i + kPrefetchAhead].index));
    // The arriving line's bands, as filed, serve its first search.
    std::pair<int, int> filedIn = bands.File(arriving, Line(arriving));
    pending.assign(1, arriving);
    int nearRepeats = 0;
    while (!pending.empty() && splitsLeft > 0) {
      if (context_->searchLineLimit > 0 && GetCount() > context_->searchLineLimit) {
        context_->searchOverrun = true;
        splitsLeft = 0;
        break;
      }
      int b = pending.back();
      pending.pop_back();
      bool split = false;
      const CLineRec& B = Line(b);
      const std::int32_t bMinX = B.MinX(), bMaxX = B.MaxX(), bMinY = B.MinY(), bMaxY = B.MaxY();
      const bool asFiled = b == arriving && filedIn.second >= 0;
      const auto [firstBand, lastBand] = asFiled ? filedIn : bands.BandsOf(bMinY, bMaxY);
      filedIn = {0, -1};
      for (int band = firstBand; band <= lastBand && !split; ++band) {
        std::vector<CWeldActiveBands::Entry>& v = bands.Band(band);
        CWeldActiveBands::Entry* items = v.data();
        std::size_t size = v.size();
        for (std::size_t k = 0; k < size;) {
          const CWeldActiveBands::Entry& A = items[k];
          if (A.maxX < sweepX) {  // no later line reaches it
            items[k] = items[--size];
            continue;
          }
          ++k;
          // A line filed in several of the bands searched is tested in the
          // first of them only.
          if (A.line == b || std::max(A.firstBand, firstBand) != band) continue;
          if (A.maxX < bMinX || bMaxX < A.minX || A.maxY < bMinY || bMaxY < A.minY) continue;
          int a = A.line;
          // Lines next to each other in a loop share the end that links
          // them, and lines sharing an end are looked at only where they
          // meet at a corner of two loops, which neighbours never do:
          // decided on the arriving line's links where they lead back both
          // ways, without reading the other's record.
          if (mutualLinks && (B.prev == a || B.next == a)) continue;
          const CLineRec& la = Line(a);
          if (la.SharesEnd(B)) {
            // Lines of two loops (or of one loop twice) meeting at a
            // corner: the loops may cross there.
            if (la.next != b && la.prev != b) {
              meet(a, b);
              for (const LPOINT& e : {la.Start(), la.End()}) {
                if (e == B.Start() || e == B.End()) contactPoints_.push_back(PointKey(e));
              }
            }
            continue;
          }
          // An end of one line lying exactly on the other, inside it (on
          // the line it was cut from, for a part split off at a crossing:
          // the part itself may lie a fraction of a step beside the end,
          // and miss it). Judged as a crossing, the point truncated to the
          // grid fell a step beside the end, and the loops were exchanged
          // into running through each other.
          {
            // Parts split off a line are judged on the line they were cut
            // from.
            auto original = [&](int i) -> const CLineRec& {
              std::int32_t o = originOf_[static_cast<std::size_t>(i)];
              return o < 0 ? Line(i) : splitOrigins_[static_cast<std::size_t>(o)];
            };
            const CLineRec& oa = original(a);
            const CLineRec& ob = original(b);
            int through = -1, ending = -1;
            LPOINT at;
            bool atStart = false;
            // Only corners as the pass found them count: the ends that
            // crossings made are points truncated to the grid, which the
            // touch rule judges as it finds them.
            if (B.Start() == ob.Start() && OnLine(oa, la, B.Start())) {
              through = a, ending = b, at = B.Start(), atStart = true;
            } else if (B.End() == ob.End() && OnLine(oa, la, B.End())) {
              through = a, ending = b, at = B.End();
            } else if (la.Start() == oa.Start() && OnLine(ob, B, la.Start())) {
              through = b, ending = a, at = la.Start(), atStart = true;
            } else if (la.End() == oa.End() && OnLine(ob, B, la.End())) {
              through = b, ending = a, at = la.End();
            }
            // Where the lines at the corner cross the line it lies on
            // (their far ends strictly on opposite sides of it, as the pass
            // found them: a part split off near the corner points a step or
            // two aside), the line is split at the corner, so that the two
            // meet at a corner of both, and the exchange at shared corners
            // judges them by their directions exactly. So is a part that
            // the corner's lines only touch (their far ends on one side)
            // but that no longer passes through the corner exactly: the
            // touch rule cannot see a touch there, and the corner's lines
            // were taken to cross the part at points truncated a step or
            // two off the corner. A line through the corner exactly is left
            // to the touch rule, which marks the touch and splits nothing.
            bool splitAtCorner = false;
            if (through >= 0) {
              meet(a, b);
              const CLineRec& on = through == a ? oa : ob;
              // A part that no longer passes through the corner exactly.
              const bool beside = Line(through).Side(at.x, at.y) != 0;
              const CLineRec& e = Line(ending);
              const int nb = atStart ? e.prev : e.next;
              const CLineRec& oe = original(ending);
              if (IsValid(nb)) {
                const CLineRec& onb = original(nb);
                if ((atStart ? onb.End() : onb.Start()) == at) {
                  const LPOINT first = atStart ? oe.End() : oe.Start();
                  const LPOINT second = atStart ? onb.Start() : onb.End();
                  const int sides = on.Side(first.x, first.y) * on.Side(second.x, second.y);
                  splitAtCorner = sides < 0 || (sides > 0 && beside);
                }
              }
            }
            if constexpr (detect) {
              if (splitAtCorner) {
                stopped = true;
                splitsLeft = 0;
                split = true;
                break;
              }
            }
            if (splitAtCorner) {
              contactPoints_.push_back(PointKey(at));
              v.resize(size);
              remember(through);
              int first = SplitThrough(through, at);
              inherit(first, through);
              splitsLeft -= 1;
              bands.Refresh(through, Line(through));
              bands.File(first, Line(first));
              if (through == b) pending.push_back(first);
              pending.push_back(b);
              split = true;
              break;
            }
          }
          LPOINT x;
          if (!la.Intersect(B, x)) continue;
          meet(a, b);
          if (IsTouch(a, b, x)) continue;
          if constexpr (detect) {
            stopped = true;
            splitsLeft = 0;
            split = true;
            break;
          }
          // A part of the arriving line crossing again a few grid steps
          // from where it was split: the crossing point, truncated to the
          // grid, fell a step off a corner where other lines meet, so that
          // the part begins or ends on their far side. Resolved, each such
          // crossing sends the next part a step further along them
          // (thousands of splits where two lines run a unit apart). They
          // are the grid's image of one crossing point; past a number of
          // them for one arriving line the rest are left, the lines then
          // crossing within a few grid steps of that point.
          if ((((B.flags & LR_SPLITSTART) && NearPoint(x, B.Start(), kNearRepeatSteps)) ||
               ((B.flags & LR_SPLIT) && NearPoint(x, B.End(), kNearRepeatSteps))) &&
              ++nearRepeats > kNearRepeatsAllowed) {
            continue;
          }
          v.resize(size);
          // The earlier line is A, the arriving one B, as in the order of
          // the sweep.
          remember(a);
          remember(b);
          ResolveCrossing(a, b, x);
          splitsLeft -= 2;
          int a1 = GetCount() - 2, b1 = GetCount() - 1;
          inherit(a1, a);
          inherit(b1, b);
          bands.Refresh(a, Line(a));
          bands.Refresh(b, Line(b));
          bands.File(a1, Line(a1));
          bands.File(b1, Line(b1));
          // The arriving line's two parts are examined again from the
          // start.
          pending.push_back(b1);
          pending.push_back(b);
          split = true;
          break;
        }
        if (!split) v.resize(size);
      }
    }
  }
  if (stopped) return false;
  if (splitsLeft <= 0) {
    DebugTrace(kTraceTagWeld, "CLinesList::Weld: too many crossings, search ended");
    return false;
  }
  return !context_->searchOverrun;
}

int CLinesList::WeldGrid() {
  // This search keeps no sweep index: what the adjustment knew of it lapses.
  sweepMovesKnown_ = false;
  int n = GetCount();
  SearchProgress progress(*Context().progress, showProgress_, n);
  if (n == 0) return 1;
  std::int32_t left = Line(0).MinX(), right = Line(0).MaxX();
  std::int32_t bottom = Line(0).MinY(), top = Line(0).MaxY();
  for (const CLineRec& l : lines_) {
    left = std::min(left, l.MinX());
    right = std::max(right, l.MaxX());
    bottom = std::min(bottom, l.MinY());
    top = std::max(top, l.MaxY());
  }
  std::int64_t cw = std::max<std::int64_t>(1, (static_cast<std::int64_t>(right) - left) / 20);
  std::int64_t ch = std::max<std::int64_t>(1, (static_cast<std::int64_t>(top) - bottom) / 20);
  std::vector<CWeldCell> cells;
  for (std::int64_t x = left; x <= right; x += cw) {
    for (std::int64_t y = bottom; y <= top; y += ch) {
      cells.emplace_back(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                         static_cast<std::int32_t>(std::min<std::int64_t>(x + cw, INT32_MAX)),
                         static_cast<std::int32_t>(std::min<std::int64_t>(y + ch, INT32_MAX)));
    }
  }
  BeginCrossings(true);
  contactPoints_.clear();
  // A crossing splits both lines; the parts split off are new lines that
  // may cross others in turn. Each pass files the lines added since the
  // last (a shortened line stays filed where it was, a superset of where it
  // lies now) and examines only the pairs with a line split or added in the
  // pass before, until a pass finds no crossing. Splits always end; the cap
  // only guards against links gone wrong, as in the sweep.
  long long splitsLeft = 20LL * n + 5000000;
  int filed = 0;
  std::vector<char> changed(static_cast<std::size_t>(n), 1), changedNext;
  for (bool crossed = true; crossed && splitsLeft > 0;) {
    crossed = false;
    const int count = GetCount();
    for (CWeldCell& cell : cells) {
      for (int i = filed; i < count; ++i) {
        if (cell.Touches(Line(i))) cell.lines.push_back(i);
      }
    }
    filed = count;
    changed.resize(static_cast<std::size_t>(count), 1);
    changedNext.assign(static_cast<std::size_t>(count), 0);
    for (const CWeldCell& cell : cells) {
      const std::vector<std::int32_t>& ids = cell.lines;
      for (std::size_t j = 0; j < ids.size() && splitsLeft > 0; ++j) {
        for (std::size_t k = j + 1; k < ids.size(); ++k) {
          int a = ids[j], b = ids[k];
          if (!changed[static_cast<std::size_t>(a)] && !changed[static_cast<std::size_t>(b)]) {
            continue;
          }
          if (Line(a).SharesEnd(Line(b))) continue;
          LPOINT x;
          if (!Line(a).Intersect(Line(b), x)) continue;
          if (IsTouch(a, b, x)) continue;
          ResolveCrossing(a, b, x);
          splitsLeft -= 2;
          crossed = true;
          changedNext[static_cast<std::size_t>(a)] = 1;
          changedNext[static_cast<std::size_t>(b)] = 1;
          k = j;  // examine j again from its next partner
        }
      }
    }
    changed.swap(changedNext);
  }
  if (splitsLeft <= 0)
    DebugTrace(kTraceTagWeld, "CLinesList::WeldGrid: too many crossings, search ended");
  EndCrossings();
  ResolveCornerCrossings();
  return 1;
}

void CLinesList::AdjustCoincident() {
  keptLayoutLines_ = -1;
  sweepMovesKnown_ = false;
  if (!IsWeldCoincidentAdjust() || CWeldContext::kInlineCoinc1) return;
  int n = sweep_.GetCount();
  int moves = 0, checks = 0;
  // Sweep positions count as filed by y: a line collinear with a line that
  // is not vertical overlaps it in y wherever the two overlap in x.
  CWeldBandLayout layout(*this);
  // With the index sorted and its keys current (the normal case) the lines
  // filed by straight line answer each search directly, and the bands are
  // only a layout; otherwise the bands are filled (laid out as the index's,
  // no line having moved yet) and searched in sweep order.
  bool keyed = collinear_.Build(*this, layout, kMoveMargin);
  sweepTrack_ = collinear_.IsKeyedOncePerLine();
  sweepMovedAny_ = false;
  const std::vector<std::int32_t>& candidates = collinear_.Candidates();
  if (keyed) {
    std::size_t c = 0;
    for (int i = 0; i < n; ++i) {
      if (!collinear_.AnyMoved()) {
        // Until a line moves, only the candidates can find a line.
        while (c < candidates.size() && candidates[c] < i) ++c;
        if (c == candidates.size()) break;
        i = candidates[c];
      } else if (!collinear_.MayFindAlong(i)) {
        continue;
      }
      int a = sweep_[i].index;
      if (Line(a).IsZeroLength()) continue;
      // Moves that keep bringing lines back onto a's line must not go on
      // for ever.
      for (int restarts = 0; restarts < 1000; ++restarts) {
        int j = collinear_.FirstAlong(i, Line(a));
        if (j < 0) break;
        MoveCoincident(153, a, j, sweep_[j].index);
        ++moves;
      }
    }
  } else {
    CWeldBands bands(*this);
    moves += AdjustCoincidentUnsorted(bands, checks);
  }
  // Lines moved, and the neighbours that followed them, are examined once
  // more against every line they now overlap, earlier ones included; a
  // line lying along another is moved off it in turn.
  long long budget = 8LL * n + 1000;
  auto settle = [&] {
    while (!moved_.empty() && budget-- > 0) {
      int b = moved_.back();
      moved_.pop_back();
      // Any line lying along b gives the same move: the move asks only
      // whether the reference line is flat, and parallel lines are alike in
      // that.
      int other = collinear_.AnyOverlapping(b);
      if (other >= 0) {
        MoveLineOff(153, other, b);
        ++moves;
      }
    }
  };
  settle();
  // A scan ends at the first line starting right of the line it examines,
  // by present coordinates, so a line moved right earlier in the pass can
  // end it before a line that lies along the one examined. Two lines left
  // lying along each other would run through each other unseen by the
  // crossing search (and split, give two loops one stretch of outline):
  // every line still lying along another is moved off it now.
  // Moved lines were settled against every line as they moved; what is
  // left to find are pairs of lines that neither moved.
  // Only a candidate can have a later line lying along it.
  for (std::size_t c = 0; c < candidates.size() && budget > 0; ++c) {
    const int p = candidates[c];
    while (budget > 0 && !collinear_.WasMoved(p)) {
      int q = collinear_.OverlappingAfter(p);
      if (q < 0) break;
      MoveLineOff(153, collinear_.LineOf(p), collinear_.LineOf(q));
      ++moves;
      --budget;
      settle();
    }
  }
  moved_.clear();
  checks += collinear_.Checks();
  collinear_.Clear();
  if (moves == 0) {
    keptLayout_ = layout;
    keptLayoutLines_ = GetCount();
  }
  sweepMovesKnown_ = sweepTrack_;
  sweepTrack_ = false;
  DebugTrace(kTraceTagWeld, "Done adjusting for coincidents... (%d moves, %d checks done)", moves,
             checks);
}

int CLinesList::AdjustCoincidentUnsorted(CWeldBands& bands, int& checks) {
  int n = sweep_.GetCount();
  int moves = 0;
  for (int p = 0; p < n; ++p) {
    const CLineRec& l = Line(sweep_[p].index);
    bands.Add(p, l.MinY() - kMoveMargin, l.MaxY() + kMoveMargin);
  }
  std::vector<std::int32_t> candidates;
  // Each band's positions ascend, and the positions asked about below only
  // grow: every band keeps the place of its first position after the last
  // one asked about, instead of searching for it each time.
  std::vector<std::size_t> after(static_cast<std::size_t>(bands.GetCount()), 0);
  // The later positions that may be collinear with line a at position i,
  // in sweep order: those of each band up to the first starting right of a.
  auto collect = [&](int a, int i) {
    candidates.clear();
    const CLineRec& A = Line(a);
    std::int32_t xmax = A.MaxX();
    if (A.x1 == A.x2) {
      for (int j = i + 1; j < n && sweep_[j].key <= xmax; ++j) candidates.push_back(j);
      return;
    }
    int lastBand = bands.BandOf(A.MaxY());
    for (int band = bands.BandOf(A.MinY()); band <= lastBand; ++band) {
      const std::vector<std::int32_t>& v = bands.Band(band);
      std::size_t& k = after[static_cast<std::size_t>(band)];
      while (k < v.size() && v[k] <= i) ++k;
      for (auto it = v.begin() + static_cast<std::ptrdiff_t>(k);
           it != v.end() && sweep_[*it].key <= xmax; ++it) {
        candidates.push_back(*it);
      }
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  };
  for (int i = 0; i < n; ++i) {
    int a = sweep_[i].index;
    if (Line(a).IsZeroLength()) continue;
    bool again = true;
    for (int restarts = 0; again && restarts < 1000; ++restarts) {
      again = false;
      collect(a, i);
      for (int j : candidates) {
        int b = sweep_[j].index;
        if (Line(a).MaxX() < Line(b).MinX()) break;
        if (Line(b).IsZeroLength()) continue;
        ++checks;
        if (Line(a).IsCoincident(Line(b))) {
          MoveCoincident(153, a, j, b);
          ++moves;
          again = true;
          break;
        }
      }
    }
  }
  return moves;
}

void CLinesList::MoveLineOff(int base, int a, int b) {
  int d = base + context_->AdvanceOffsetCounter();
  CLineRec& B = Line(b);
  CLineRec* before = IsValid(B.prev) && B.prev != b ? &Line(B.prev) : nullptr;
  CLineRec* after = IsValid(B.next) && B.next != b ? &Line(B.next) : nullptr;
  // The records as they were, for the filing by straight line.
  CLineRec oldB = B, oldBefore = before ? *before : CLineRec(),
           oldAfter = after ? *after : CLineRec();
  LPOINT s = B.Start(), e = B.End();
  // The move is across the reference line, to the left of b's own
  // direction: loops drawn with their material on the right (outlines
  // clockwise, holes counter-clockwise) grow by it, so two loops that
  // share an edge come to overlap and are joined by the crossing search
  // instead of being left apart with a hairline gap between them.
  if (Line(a).IsFlat()) {
    int dy = B.x2 > B.x1 ? d : -d;
    s.y = Shifted(s.y, dy);
    e.y = Shifted(e.y, dy);
  } else {
    int dx = B.y2 < B.y1 ? d : -d;
    s.x = Shifted(s.x, dx);
    e.x = Shifted(e.x, dx);
  }
  B.MoveStart(s, before);
  B.MoveEnd(e, after);
  if (settledKnown_) {
    Unsettle(b);
    if (before) Unsettle(B.prev);
    if (after) Unsettle(B.next);
  }
  collinear_.Moved(b, oldB);
  if (before) collinear_.Moved(B.prev, oldBefore);
  if (after && B.next != B.prev) collinear_.Moved(B.next, oldAfter);
  // The moved line and its neighbours, whose ends followed, may now lie
  // along lines that were examined before them.
  moved_.push_back(b);
  if (before) moved_.push_back(B.prev);
  if (after) moved_.push_back(B.next);
  if (sweepTrack_) {
    if (!sweepMovedAny_) {
      sweepMoved_.assign(static_cast<std::size_t>(GetCount()), 0);
      sweepMovedAny_ = true;
    }
    sweepMoved_[static_cast<std::size_t>(b)] = 1;
    if (before) sweepMoved_[static_cast<std::size_t>(B.prev)] = 1;
    if (after) sweepMoved_[static_cast<std::size_t>(B.next)] = 1;
  }
}

void CLinesList::MoveCoincident(int base, int a, int j, int b) {
  // Each moved line may have a later collinear line of its own, moved off
  // it in turn; the chain is followed without recursion.
  while (true) {
    MoveLineOff(base, a, b);
    int next = collinear_.NextAlong(*this, j, Line(b));
    if (next < 0) return;
    a = b;
    b = sweep_[next].index;
    j = next;
  }
}
