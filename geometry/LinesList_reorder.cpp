// The loop classification of a weld pass: every loop finds the loops that
// contain it, the innermost of them is its parent, and a loop whose
// direction does not fit the parity of its nesting depth is dropped, set
// aside or kept, as the weld flags say. The survivors become the list of
// the next pass.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/EnterExitTimer.h"
#include "core/Trace.h"
#include "geometry/LinesList.h"
#include "geometry/LoopNode.h"
#include "geometry/LoopSet.h"
#include "geometry/RectTests.h"
#include "geometry/WeldContext.h"
#include "geometry/WeldStatusText.h"

namespace {

// A grid over the bounds of the closed loops. A closed loop can contain a
// point only when the point lies within its bounds, so the loops filed in
// the point's cell are the only closed candidates; loops that are not
// closed are tested against every point.
class LoopGrid {
 public:
  explicit LoopGrid(const std::vector<CLoopNode*>& nodes) {
    bool any = false;
    for (const CLoopNode* n : nodes) {
      if (!any) {
        left_ = n->minX;
        bottom_ = n->minY;
        right_ = n->maxX;
        top_ = n->maxY;
        any = true;
      }
      left_ = std::min<std::int64_t>(left_, n->minX);
      bottom_ = std::min<std::int64_t>(bottom_, n->minY);
      right_ = std::max<std::int64_t>(right_, n->maxX);
      top_ = std::max<std::int64_t>(top_, n->maxY);
    }
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(nodes.size()))));
    side_ = std::clamp(side, 1, 512);
    cellW_ = (right_ - left_) / side_ + 1;
    cellH_ = (top_ - bottom_) / side_ + 1;
    cells_.resize(static_cast<std::size_t>(side_) * side_);
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
      const CLoopNode* n = nodes[static_cast<std::size_t>(i)];
      if (!n->IsClosed()) {
        open_.push_back(i);
        continue;
      }
      int c0 = Column(n->minX), c1 = Column(n->maxX), r0 = Row(n->minY), r1 = Row(n->maxY);
      for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) cells_[Cell(c, r)].push_back(i);
      }
    }
  }

  // The nodes that may contain the point, in node order.
  void Candidates(const LPOINT& p, std::vector<int>& out) const {
    out.clear();
    if (p.x >= left_ && p.x <= right_ && p.y >= bottom_ && p.y <= top_) {
      const std::vector<int>& cell = cells_[Cell(Column(p.x), Row(p.y))];
      out.assign(cell.begin(), cell.end());
    }
    if (!open_.empty()) {
      std::vector<int> merged;
      merged.reserve(out.size() + open_.size());
      std::merge(out.begin(), out.end(), open_.begin(), open_.end(), std::back_inserter(merged));
      out.swap(merged);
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
  std::vector<std::vector<int>> cells_;
  std::vector<int> open_;
};

// Appends a loop's lines to a list; when its start line is rejected (zero
// length) the next line appended takes the loop-start flag.
void AppendLoop(CLinesList& to, const CLoopNode& node) {
  bool needStart = false;
  int steps = node.owner->GetCount();
  for (int i = node.NextLine(-1); i >= 0 && steps-- > 0; i = node.NextLine(i)) {
    CLineRec rec = node.owner->Line(i);
    if (needStart) rec.flags |= LR_LOOPSTART;
    int added = to.AddLine(rec);
    if (i == node.firstLine) {
      needStart = added < 0 && (rec.flags & LR_LOOPSTART);
    } else if (added >= 0) {
      needStart = false;
    }
  }
}

}  // namespace

int CLinesList::ReorderLoops(std::uint32_t flags, CLinesList* setAside) {
  CEnterExitTimer timer("CLinesList::ReorderLoops");
  CLoopSet set(this, setAside);
  std::vector<CLoopNode*>& nodes = set.nodes;

  DebugTrace(kTraceTagWeld, "RO: GetParentList()\n");
  for (CLoopNode* n : nodes) n->FillLineCopy();
  if (nodes.size() > 1) {
    LoopGrid grid(nodes);
    std::vector<int> pool;
    for (CLoopNode* n : nodes) {
      LPOINT p = n->ProbePoint();
      grid.Candidates(p, pool);
      for (int m : pool) {
        CLoopNode* other = nodes[static_cast<std::size_t>(m)];
        if (other == n || other->firstLine == n->firstLine) continue;
        if (FRECT_Overlaps(n->bounds, other->bounds) && other->Contains(p.x, p.y)) {
          n->candidates.Add(other);
        }
      }
    }
  }

  DebugTrace(kTraceTagWeld, "RO: FindParents()\n");
  for (CLoopNode* n : nodes) {
    CLoopNode* best = nullptr;
    for (CLoopNode* c : n->candidates.nodes) {
      if (!best || c->candidates.GetCount() > best->candidates.GetCount()) best = c;
    }
    n->parent = best;
  }

  DebugTrace(kTraceTagWeld, "RO: FindChildren()\n");
  for (CLoopNode* n : nodes) {
    CLoopNode* p = n->parent;
    if (!p) continue;
    // Appended at the end of the chain, which the parent keeps track of:
    // a loop may have thousands of children (the holes of a large union).
    if (!p->firstChild) {
      p->firstChild = n;
    } else {
      p->lastChild->nextSibling = n;
    }
    p->lastChild = n;
  }

  DebugTrace(kTraceTagWeld, "RO: SetCorrectLoopDirection()\n");
  int limit = static_cast<int>(nodes.size());
  for (CLoopNode* n : nodes) {
    int depth = 0;
    for (CLoopNode* a = n->parent; a && depth <= limit; a = a->parent) {
      if (a->parent && a->parent->parent == a) break;  // two loops naming each other
      ++depth;
    }
    n->depth = depth;
    n->area = n->ComputeArea();
    bool even = (depth % 2) == 0;
    if ((even && n->area >= 0) || (!even && n->area < 0)) {
      n->state = setAside ? CLoopNode::kSetAside : CLoopNode::kWrongDirection;
    }
  }
  for (CLineRec& l : lines_) l.flags &= ~LR_SPLITSTART;

  DebugTrace(kTraceTagWeld, "RO: Collecting()\n");
  CLinesList survivors(*context_);
  // The survivors go into the storage the previous pass left, which is
  // already mapped, rather than into fresh memory.
  if (spareLines_.capacity() >= lines_.size()) {
    survivors.lines_.swap(spareLines_);
    survivors.lines_.clear();
  } else {
    // The survivors are at most the lines there are.
    survivors.lines_.reserve(lines_.size());
  }
  if (spareSweep_.Capacity() >= sweep_.GetCount()) {
    survivors.sweep_.Swap(spareSweep_);
    survivors.sweep_.Clear();
  }
  int count = 0;
  for (CLoopNode* n : nodes) {
    if (n->state == CLoopNode::kWrongDirection && (flags & WELD_DROP_INNER)) {
      ++count;
    } else if (n->state == CLoopNode::kSetAside || n->IsDegenerate()) {
      count += n->lineCount;
      if (setAside) AppendLoop(*setAside, *n);
      if (n->state == CLoopNode::kSetAside) n->state = CLoopNode::kWrongDirection;
    } else {
      AppendLoop(survivors, *n);
    }
  }

  // As Assign, without copying what is about to be freed.
  lines_.swap(survivors.lines_);
  sweep_.Swap(survivors.sweep_);
  spareLines_.swap(survivors.lines_);
  spareLines_.clear();
  spareSweep_.Swap(survivors.sweep_);
  spareSweep_.Clear();
  walkStart_ = 0;
  currentLoopStart_ = 0;
  SetWeldStatusText("ROL: done");
  DebugTrace(kTraceTagWeld, "RO: Done()\n");
  return count;
}
