// The loop classification of a weld pass: every loop finds the loops that
// contain it, the innermost of them is its parent, and a loop whose
// direction does not fit the parity of its nesting depth is dropped, set
// aside or kept, as the weld flags say. The survivors become the list of
// the next pass.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/logs/EnterExitTimer.h"
#include "core/logs/Trace.h"
#include "geometry/weld/LinesList.h"
#include "geometry/weld/LoopNode.h"
#include "geometry/weld/LoopSet.h"
#include "geometry/RectTests.h"
#include "geometry/weld/WeldContext.h"
#include "geometry/weld/WeldStatusText.h"

namespace {

// A grid over the bounds of the closed loops. A closed loop can contain a
// point only when the point lies within its bounds, so the loops filed in
// the point's cell are the only closed candidates; loops that are not
// closed are tested against every point. The cells' lists lie one after
// another in one array.
class LoopGrid {
 public:
  explicit LoopGrid(const std::vector<CLoopNode>& nodes) {
    bool any = false;
    for (const CLoopNode& n : nodes) {
      if (!any) {
        left_ = n.minX;
        bottom_ = n.minY;
        right_ = n.maxX;
        top_ = n.maxY;
        any = true;
      }
      left_ = std::min<std::int64_t>(left_, n.minX);
      bottom_ = std::min<std::int64_t>(bottom_, n.minY);
      right_ = std::max<std::int64_t>(right_, n.maxX);
      top_ = std::max<std::int64_t>(top_, n.maxY);
    }
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nodes.size()))));
    side_ = std::clamp(side, 1, 512);
    cellW_ = (right_ - left_) / side_ + 1;
    cellH_ = (top_ - bottom_) / side_ + 1;
    // Counted first, then filed, each cell's list in node order.
    cellStart_.assign(static_cast<std::size_t>(side_) * side_ + 1, 0);
    for (const CLoopNode& n : nodes) {
      if (!n.IsClosed()) continue;
      int c0 = Column(n.minX), c1 = Column(n.maxX), r0 = Row(n.minY), r1 = Row(n.maxY);
      for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) ++cellStart_[Cell(c, r) + 1];
      }
    }
    for (std::size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
    cellNodes_.resize(static_cast<std::size_t>(cellStart_.back()));
    std::vector<std::int32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
      const CLoopNode& n = nodes[static_cast<std::size_t>(i)];
      if (!n.IsClosed()) {
        open_.push_back(i);
        continue;
      }
      int c0 = Column(n.minX), c1 = Column(n.maxX), r0 = Row(n.minY), r1 = Row(n.maxY);
      for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
          cellNodes_[static_cast<std::size_t>(fill[Cell(c, r)]++)] = i;
        }
      }
    }
  }

  // Calls f for each node that may contain the point, in node order.
  template <typename F>
  void ForEachCandidate(const LPOINT& p, F f) const {
    const std::int32_t* cell = nullptr;
    const std::int32_t* cellEnd = nullptr;
    if (p.x >= left_ && p.x <= right_ && p.y >= bottom_ && p.y <= top_) {
      std::size_t c = Cell(Column(p.x), Row(p.y));
      cell = cellNodes_.data() + cellStart_[c];
      cellEnd = cellNodes_.data() + cellStart_[c + 1];
    }
    const std::int32_t* open = open_.data();
    const std::int32_t* openEnd = open + open_.size();
    while (cell != cellEnd || open != openEnd) {
      if (open == openEnd || (cell != cellEnd && *cell < *open)) {
        f(*cell++);
      } else {
        f(*open++);
      }
    }
  }

 private:
  int Column(std::int64_t x) const {
    return static_cast<int>(std::clamp<std::int64_t>((x - left_) / cellW_, 0, side_ - 1));
  }
  int Row(std::int64_t y) const {
    return static_cast<int>(std::clamp<std::int64_t>((y - bottom_) / cellH_, 0, side_ - 1));
  }
  std::size_t Cell(int c, int r) const { return static_cast<std::size_t>(r) * side_ + c; }

  std::int64_t left_ = 0, bottom_ = 0, right_ = 0, top_ = 0, cellW_ = 1, cellH_ = 1;
  int side_ = 1;
  std::vector<std::int32_t> cellStart_;  // per cell, into cellNodes_
  std::vector<std::int32_t> cellNodes_;
  std::vector<std::int32_t> open_;
};

// Moves lines[src[d]] to lines[d] for every d below count, within the
// array. The sources are distinct, and exactly the source lines carry
// LR_VISITED. A slot to fill that holds no source begins a chain: filling
// it frees the slot its line came from, which is filled next while it is
// one to fill. The slots left then form circles, each begun by setting its
// first line aside. The slots that hold no source are given as a list, or
// found by their marks when `unused` is null. src is spent: every slot
// filled is marked as its own source.
void GatherInPlace(std::vector<CLineRec>& lines, std::int32_t* src, int count,
                   const std::vector<std::int32_t>* unused) {
  auto chain = [&](int d) {
    for (int j = d;;) {
      int k = src[j];
      lines[static_cast<std::size_t>(j)] = lines[static_cast<std::size_t>(k)];
      src[j] = j;
      if (k >= count) break;
      j = k;
    }
  };
  if (unused) {
    for (std::int32_t d : *unused) {
      if (d < count) chain(d);
    }
  } else {
    for (int d = 0; d < count; ++d) {
      if (!(lines[static_cast<std::size_t>(d)].flags & LR_VISITED)) chain(d);
    }
  }
  for (int d = 0; d < count; ++d) {
    if (src[d] == d) continue;
    CLineRec first = lines[static_cast<std::size_t>(d)];
    for (int j = d;;) {
      int k = src[j];
      src[j] = j;
      if (k == d) {
        lines[static_cast<std::size_t>(j)] = first;
        break;
      }
      lines[static_cast<std::size_t>(j)] = lines[static_cast<std::size_t>(k)];
      j = k;
    }
  }
}

}  // namespace

void CLinesList::AppendLoop(const CLinesList& from, const std::int32_t* loop, int count) {
  // A loop start whose line is rejected (zero length) passes its flag to
  // the next line appended.
  bool needStart = false;
  for (int k = 0; k < count; ++k) {
    CLineRec rec = from.Line(loop[k]);
    rec.flags &= ~LR_SPLITSTART;
    bool start = (rec.flags & LR_LOOPSTART) != 0;
    if (needStart) rec.flags |= LR_LOOPSTART;
    int added = AddLine(rec);
    if (k == 0) {
      needStart = added < 0 && start;
    } else if (added >= 0) {
      needStart = false;
    }
  }
}

int CLinesList::ReorderLoops(std::uint32_t flags, CLinesList* setAside) {
  CEnterExitTimer timer("CLinesList::ReorderLoops");
  CLoopSet set(this, setAside);
  std::vector<CLoopNode>& nodes = set.nodes;

  DebugTrace(kTraceTagWeld, "RO: GetParentList()\n");
  if (nodes.size() > 1) {
    LoopGrid grid(nodes);
    // A loop holds another only when its area is the larger: its probe
    // point, truncated to the grid, may fall a unit across a line of a
    // smaller loop running beside it, which would then seem to hold it
    // (two loops naming each other as parents, both kept).
    auto size = [](const CLoopNode& n) {
      return n.area < 0 ? -static_cast<__int128>(n.area) : static_cast<__int128>(n.area);
    };
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
      CLoopNode& n = nodes[static_cast<std::size_t>(i)];
      const LPOINT p = n.probe;
      n.candidateBegin = static_cast<int>(set.candidates.size());
      grid.ForEachCandidate(p, [&](int m) {
        const CLoopNode& other = nodes[static_cast<std::size_t>(m)];
        if (m == i || other.firstLine == n.firstLine || size(other) <= size(n)) return;
        if (other.MayReach(p) && FRECT_Overlaps(n.Bounds(), other.Bounds()) &&
            set.ContainsLoop(m, i)) {
          set.candidates.push_back(m);
        }
      });
      n.candidateCount = static_cast<int>(set.candidates.size()) - n.candidateBegin;
    }
  }

  DebugTrace(kTraceTagWeld, "RO: FindParents()\n");
  for (CLoopNode& n : nodes) {
    int best = -1;
    for (int k = 0; k < n.candidateCount; ++k) {
      int c = set.candidates[static_cast<std::size_t>(n.candidateBegin + k)];
      if (best < 0 || nodes[static_cast<std::size_t>(c)].candidateCount >
                          nodes[static_cast<std::size_t>(best)].candidateCount) {
        best = c;
      }
    }
    n.parent = best;
  }

  DebugTrace(kTraceTagWeld, "RO: FindChildren()\n");
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    int p = nodes[static_cast<std::size_t>(i)].parent;
    if (p < 0) continue;
    // Appended at the end of the chain, which the parent keeps track of:
    // a loop may have thousands of children (the holes of a large union).
    CLoopNode& parent = nodes[static_cast<std::size_t>(p)];
    if (parent.firstChild < 0) {
      parent.firstChild = i;
    } else {
      nodes[static_cast<std::size_t>(parent.lastChild)].nextSibling = i;
    }
    parent.lastChild = i;
  }

  DebugTrace(kTraceTagWeld, "RO: SetCorrectLoopDirection()\n");
  auto parentOf = [&](int i) { return i < 0 ? -1 : nodes[static_cast<std::size_t>(i)].parent; };
  int limit = static_cast<int>(nodes.size());
  for (CLoopNode& n : nodes) {
    int depth = 0;
    for (int a = n.parent; a >= 0 && depth <= limit; a = parentOf(a)) {
      int up = parentOf(a);
      if (up >= 0 && parentOf(up) == a) break;  // two loops naming each other
      ++depth;
    }
    n.depth = depth;
    bool even = (depth % 2) == 0;
    if ((even && n.area >= 0) || (!even && n.area < 0)) {
      n.state = setAside ? CLoopNode::kSetAside : CLoopNode::kWrongDirection;
    }
  }
  // The split-start marks of the lines go; the copies below leave them out,
  // and the lines that are not copied are dropped with the list.

  DebugTrace(kTraceTagWeld, "RO: Collecting()\n");
  int count = 0;
  if (set.IsDisjoint()) {
    // Every line belongs to one loop at most, so the survivors can be
    // gathered within the list's own storage: their indices are compacted
    // into the set's line array (never ahead of where it is read), their
    // flags, links and sweep entries set for the places they go to, and the
    // lines then moved there. The walk marked every line it visited; the
    // marks stay on the lines that are kept only. When the walk visited
    // every line, the others are listed as they are met.
    std::int32_t* kept = set.LineArray();
    int keptCount = 0;
    const bool allWalked = set.WalkedCount() == GetCount();
    std::vector<std::int32_t> unused;
    auto drop = [&](std::int32_t i) {
      Line(i).flags &= ~LR_VISITED;
      if (allWalked) unused.push_back(i);
    };
    for (int k = 0; k < (nodes.empty() ? set.WalkedCount() : nodes.front().lineBegin); ++k) {
      drop(kept[k]);  // walked before the first loop start
    }
    // What the next search needs to look at again follows the lines kept;
    // a loop that loses a zero-length line relinks the lines beside it.
    const bool settled = settledKnown_ && unsettled_.size() == lines_.size();
    std::vector<std::uint8_t>& keptUnsettled = keptUnsettled_;
    if (settled) keptUnsettled.resize(lines_.size());
    for (CLoopNode& n : nodes) {
      const std::int32_t* loop = set.LinesOf(n);
      if (n.state == CLoopNode::kWrongDirection && (flags & WELD_DROP_INNER)) {
        ++count;
        for (int k = 0; k < n.lineCount; ++k) drop(loop[k]);
      } else if (n.state == CLoopNode::kSetAside || n.IsDegenerate(*this)) {
        count += n.lineCount;
        if (setAside) setAside->AppendLoop(*this, loop, n.lineCount);
        if (n.state == CLoopNode::kSetAside) n.state = CLoopNode::kWrongDirection;
        for (int k = 0; k < n.lineCount; ++k) drop(loop[k]);
      } else {
        // A zero-length line is left out; when it is the loop's start, the
        // next line kept takes the loop-start flag.
        bool needStart = false;
        const int loopBegin = keptCount;
        bool relinked = false;
        for (int k = 0; k < n.lineCount; ++k) {
          CLineRec& l = Line(loop[k]);
          if (l.IsZeroLength()) {
            if (k == 0) needStart = (l.flags & LR_LOOPSTART) != 0;
            drop(loop[k]);
            relinked = true;
            continue;
          }
          l.flags &= ~LR_SPLITSTART;
          if (needStart) l.flags |= LR_LOOPSTART;
          needStart = false;
          l.prev = keptCount - 1;
          l.next = keptCount + 1;
          if (settled) {
            keptUnsettled[static_cast<std::size_t>(keptCount)] =
                unsettled_[static_cast<std::size_t>(loop[k])];
          }
          kept[keptCount++] = loop[k];
        }
        if (settled && relinked) {
          std::fill(keptUnsettled.begin() + loopBegin, keptUnsettled.begin() + keptCount, 1);
        }
      }
    }
    GatherInPlace(lines_, kept, keptCount, allWalked ? &unused : nullptr);
    lines_.resize(static_cast<std::size_t>(keptCount));
    settledKnown_ = settled;
    if (settled) {
      keptUnsettled.resize(static_cast<std::size_t>(keptCount));
      unsettled_.swap(keptUnsettled);
    }
    if (keptCount > 0) lines_.back().next = -1;
    // The index gets one entry per survivor in line order, written over the
    // old entries in one sequential pass.
    const int reused = std::min(keptCount, sweep_.GetCount());
    for (int d = 0; d < reused; ++d) sweep_[d] = {lines_[static_cast<std::size_t>(d)].MinX(), d};
    sweep_.Truncate(reused);
    for (int d = reused; d < keptCount; ++d) {
      sweep_.Add({lines_[static_cast<std::size_t>(d)].MinX(), d}, context_->growthStep);
    }
  } else {
    CLinesList survivors(*context_);
    // The survivors are at most the lines there are.
    survivors.Reserve(GetCount());
    for (CLoopNode& n : nodes) {
      if (n.state == CLoopNode::kWrongDirection && (flags & WELD_DROP_INNER)) {
        ++count;
      } else if (n.state == CLoopNode::kSetAside || n.IsDegenerate(*this)) {
        count += n.lineCount;
        if (setAside) setAside->AppendLoop(*this, set.LinesOf(n), n.lineCount);
        if (n.state == CLoopNode::kSetAside) n.state = CLoopNode::kWrongDirection;
      } else {
        survivors.AppendLoop(*this, set.LinesOf(n), n.lineCount);
      }
    }
    lines_.swap(survivors.lines_);
    sweep_.Swap(survivors.sweep_);
    settledKnown_ = false;
  }
  walkStart_ = 0;
  currentLoopStart_ = 0;
  SetWeldStatusText("ROL: done");
  DebugTrace(kTraceTagWeld, "RO: Done()\n");
  return count;
}
