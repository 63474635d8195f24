// The loops of a weld's line list, in walk order, held in flat arrays: the
// nodes, the lines of every loop one after another (indices into the line
// list), the containing loops each node found, and the bands of y in which
// long loops file their lines for the containment test.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/weld/LoopNode.h"

class CLinesList;

class CLoopSet {
 public:
  // Without a line list: an empty set. With one, one node per loop start
  // of the list's walk, each measured (CLoopNode::Measure).
  explicit CLoopSet(CLinesList* lines = nullptr, CLinesList* setAside = nullptr);
  CLoopSet(const CLoopSet&) = delete;
  CLoopSet& operator=(const CLoopSet&) = delete;

  int GetCount() const { return static_cast<int>(nodes.size()); }
  // The lines of a node, in loop order.
  const std::int32_t* LinesOf(const CLoopNode& node) const {
    return lines_.data() + node.lineBegin;
  }
  // The whole line array, for compacting the lines of the loops that stay;
  // it begins with the walk's lines, in the walk's order.
  std::int32_t* LineArray() { return lines_.data(); }
  int WalkedCount() const { return walked_; }
  // No line belongs to two loops: every loop's lines are the walk's own,
  // one stretch each.
  bool IsDisjoint() const { return disjoint_; }
  // Whether node m contains the point (even-odd), or the point lies on
  // its outline (CLoopNode::Locate). A long loop files its lines in bands
  // of y from its second test on, so that later tests read only the lines
  // of the point's band.
  int Locate(int m, const LPOINT& p);
  // Whether node m contains node n, judged at n's probe point, or where
  // that lies on m's outline at the first of n's corners and midpoints of
  // its lines that does not. A loop that lies wholly on m's outline is
  // not contained.
  bool ContainsLoop(int m, int n);

  bool hasLoops = false;
  std::vector<CLoopNode> nodes;  // in walk order
  // The containing loops of every node, node after node
  // (CLoopNode::candidateBegin, candidateCount).
  std::vector<std::int32_t> candidates;
  CLinesList* setAside;

 private:
  void FileBands(CLoopNode& node);

  CLinesList* list_ = nullptr;
  bool disjoint_ = true;
  int walked_ = 0;
  std::vector<std::int32_t> lines_;  // the walk, then the loops it does not hold in one piece
  // Per band of a filed loop, where its lines start in bandLines_; each
  // loop's run ends with the end of its last band.
  std::vector<std::int32_t> bandStart_;
  std::vector<std::int32_t> bandLines_;  // line indices
};
