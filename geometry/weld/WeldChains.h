// The loops and open chains of a weld's line list while its crossings are
// resolved, kept as balanced trees in link order, with the count of loop
// starts under every node. Resolving one crossing asks several times for
// the loop start before a line and the loop end after it; following the
// links for that costs a walk along the whole loop, which on large drawings
// (loops of many thousand lines, as many crossings) dominates the weld. The
// trees answer the same questions in logarithmic time.
//
// The trees mirror the links only while every next link has the matching
// prev link; Build refuses lists where that is not so, and the line list
// then walks its links as before. When every line lies on a circle with
// one loop start, the line list needs neither: it settles the starts once
// the crossings are resolved (CLinesList::BeginCrossings).
#pragma once

#include <cstdint>
#include <vector>

class CLinesList;

class CWeldChains {
 public:
  // Takes the chains and loops of the list's links and its loop-start
  // flags; false (and inactive) when the links are not mutual.
  bool Build(const CLinesList& lines);
  bool IsActive() const { return active_; }
  // Drops the trees; the list walks its links again.
  void Clear();

  // As CLinesList::LoopStartOf and CLinesList::LoopEndOf; count is the
  // number of lines, which bounds the walk along a loop without a start.
  int LoopStartOf(int line) const;
  int LoopEndOf(int line, int count) const;

  // The line's loop-start flag changed.
  void SetFlag(int line, bool on);
  // A new line, with its loop-start flag, linked in front of another.
  void InsertBefore(int added, bool flag, int line);
  // The link into the line's start was cut: a loop opens at the line, a
  // chain falls into two.
  void CutBefore(int line);
  // The end of one chain was linked to the start of another (or of the
  // same chain, which closes it into a loop).
  void Join(int last, int first);

 private:
  struct Node {
    std::int32_t left = -1, right = -1, parent = -1;
    std::uint32_t priority = 0;
    std::int32_t size = 1;
    std::int32_t flags = 0;  // loop starts in the subtree
    bool flag = false;       // this line is a loop start
    bool loop = false;       // at a root: the chain is closed into a loop
  };

  void Add(int line, bool flag);
  int Size(int t) const { return t < 0 ? 0 : nodes_[static_cast<std::size_t>(t)].size; }
  int Flags(int t) const { return t < 0 ? 0 : nodes_[static_cast<std::size_t>(t)].flags; }
  void Update(int t);
  int Root(int t) const;
  int Position(int t) const;
  int Kth(int root, int k) const;
  // The first loop start at position k or later, -1 for none; the last at
  // position k or earlier.
  int FirstFlagFrom(int root, int k) const;
  int LastFlagUpTo(int root, int k) const;
  int Merge(int a, int b);
  // The first k nodes of the tree go to l, the rest to r.
  void Split(int t, int k, int& l, int& r);
  // A tree cut out or joined keeps no parent.
  void MakeRoot(int t, bool loop);
  // Turns the node and its parent round so that the node takes the
  // parent's place; link order and the counts stay right.
  void RotateUp(int t);

  std::vector<Node> nodes_;
  std::uint32_t seed_ = 0x9E3779B9u;
  bool active_ = false;
};
