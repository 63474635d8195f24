// CWeldLoops: the loops of the newer weld's segments as sequences in
// balanced trees (treaps by position), kept beside the segments' next links,
// so that the questions a split asks of a loop (its start mark after a
// segment, whether one segment follows another, a segment's predecessor)
// cost the logarithm of the loop's length rather than a walk round it. A
// sequence is a chain (an open path, the last segment's next is null) or a
// ring (the last segment's next is the first).
#pragma once

#include <cstdint>
#include <vector>

struct WELDSEG;

class CWeldLoops {
 public:
  // A new sequence of the one segment, a chain; answers its node.
  int Add(WELDSEG* s);
  // The sequences from the segments' next links as they stand.
  void Link(const std::vector<WELDSEG*>& segments);

  // The piece now follows s in its sequence.
  void InsertAfter(WELDSEG* s, WELDSEG* piece);
  // The two segments exchange what follows them (a ring cut in two or two
  // sequences joined), as setting a.next and b.next to each other's does.
  // Answers whether, after it, following next from the one past a reaches
  // b before the chain ends or comes back to a.
  bool Exchange(WELDSEG* a, WELDSEG* b);
  // The segment's loop-start byte.
  void SetLoopStart(WELDSEG* s, bool start);

  // The first segment with the loop-start byte from s on, following next
  // (round a ring once); null when there is none.
  WELDSEG* LoopStartOf(WELDSEG* s) const;
  // The segment whose next is s when s is on a ring; null on a chain.
  WELDSEG* PredecessorOf(WELDSEG* s) const;

 private:
  struct Node {
    WELDSEG* segment = nullptr;
    int left = -1, right = -1, parent = -1;
    std::uint32_t priority = 0;
    int size = 1;
    int starts = 0;     // segments with the loop-start byte in the subtree
    bool ring = false;  // on the root: the sequence is a ring
    // The segment's loop-start byte, kept here so that the trees' updates
    // read no segment.
    bool start = false;
  };

  int Size(int t) const { return t < 0 ? 0 : nodes_[static_cast<std::size_t>(t)].size; }
  int Starts(int t) const { return t < 0 ? 0 : nodes_[static_cast<std::size_t>(t)].starts; }
  Node& At(int t) { return nodes_[static_cast<std::size_t>(t)]; }
  const Node& At(int t) const { return nodes_[static_cast<std::size_t>(t)]; }
  void Update(int t);
  int Root(int t) const;
  int Index(int t) const;
  int Merge(int a, int b);
  // The sequence of node t cut after it: first ends with t, rest holds
  // what followed; answers the root the sequence had. One walk from t up.
  int SplitAfter(int t, int& first, int& rest);
  int Kth(int t, int k) const;
  int FirstStartFrom(int t, int k) const;
  // The first node with the start mark from t on in its sequence, -1 when
  // none; one walk from t up and one descent.
  int FirstStartAtOrAfter(int t) const;
  int MakeRoot(int t, bool ring);
  // Turns node x above its parent, keeping the order.
  void RotateUp(int x);

  std::vector<Node> nodes_;
  std::uint32_t seed_ = 0x9E3779B9u;
};
