#include "geometry/optweld/WeldLoops.h"

#include "geometry/optweld/WELDSEG.h"

int CWeldLoops::Add(WELDSEG* s) {
  Node n;
  n.segment = s;
  // A fixed xorshift sequence: the trees' shapes, and so the weld, are the
  // same from run to run.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  n.priority = seed_;
  n.start = s->loopStart != 0;
  n.starts = n.start ? 1 : 0;
  nodes_.push_back(n);
  s->node = static_cast<int>(nodes_.size()) - 1;
  return s->node;
}

void CWeldLoops::Update(int t) {
  Node& n = At(t);
  n.size = 1 + Size(n.left) + Size(n.right);
  n.starts = (n.start ? 1 : 0) + Starts(n.left) + Starts(n.right);
  if (n.left >= 0) At(n.left).parent = t;
  if (n.right >= 0) At(n.right).parent = t;
}

int CWeldLoops::Root(int t) const {
  while (At(t).parent >= 0) t = At(t).parent;
  return t;
}

int CWeldLoops::Index(int t) const {
  int index = Size(At(t).left);
  for (int at = t; At(at).parent >= 0; at = At(at).parent) {
    const int up = At(at).parent;
    if (At(up).right == at) index += Size(At(up).left) + 1;
  }
  return index;
}

int CWeldLoops::Merge(int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  if (At(a).priority > At(b).priority) {
    At(a).right = Merge(At(a).right, b);
    Update(a);
    return a;
  }
  At(b).left = Merge(a, At(b).left);
  Update(b);
  return b;
}

void CWeldLoops::Split(int t, int k, int& first, int& rest) {
  if (t < 0) {
    first = rest = -1;
    return;
  }
  At(t).parent = -1;
  if (Size(At(t).left) < k) {
    int a, b;
    Split(At(t).right, k - Size(At(t).left) - 1, a, b);
    At(t).right = a;
    Update(t);
    first = t;
    rest = b;
  } else {
    int a, b;
    Split(At(t).left, k, a, b);
    At(t).left = b;
    Update(t);
    first = a;
    rest = t;
  }
  if (first >= 0) At(first).parent = -1;
  if (rest >= 0) At(rest).parent = -1;
}

int CWeldLoops::Kth(int t, int k) const {
  while (t >= 0) {
    const int ls = Size(At(t).left);
    if (k < ls) {
      t = At(t).left;
    } else if (k == ls) {
      return t;
    } else {
      k -= ls + 1;
      t = At(t).right;
    }
  }
  return -1;
}

int CWeldLoops::FirstStartFrom(int t, int k) const {
  if (t < 0 || Starts(t) == 0) return -1;
  const int ls = Size(At(t).left);
  if (k < ls) {
    const int found = FirstStartFrom(At(t).left, k);
    if (found >= 0) return found;
  }
  if (k <= ls && At(t).start) return t;
  return FirstStartFrom(At(t).right, k > ls ? k - ls - 1 : 0);
}

int CWeldLoops::MakeRoot(int t, bool ring) {
  if (t >= 0) {
    At(t).parent = -1;
    At(t).ring = ring;
  }
  return t;
}

int CWeldLoops::EndWith(int root, int t) {
  int first, rest;
  Split(root, Index(t) + 1, first, rest);
  return Merge(rest, first);
}

void CWeldLoops::Link(const std::vector<WELDSEG*>& segments) {
  std::vector<char> followed(nodes_.size(), 0), done(nodes_.size(), 0);
  for (WELDSEG* s : segments)
    if (s->next) followed[static_cast<std::size_t>(s->next->node)] = 1;
  auto Take = [&](WELDSEG* from, bool ring) {
    int root = -1;
    for (WELDSEG* at = from; at && !done[static_cast<std::size_t>(at->node)]; at = at->next) {
      done[static_cast<std::size_t>(at->node)] = 1;
      root = Merge(root, at->node);
    }
    MakeRoot(root, ring);
  };
  for (WELDSEG* s : segments)
    if (!followed[static_cast<std::size_t>(s->node)]) Take(s, false);
  for (WELDSEG* s : segments)
    if (!done[static_cast<std::size_t>(s->node)]) Take(s, true);
}

void CWeldLoops::RotateUp(int x) {
  const int p = At(x).parent;
  const int g = At(p).parent;
  if (At(p).left == x) {
    At(p).left = At(x).right;
    At(x).right = p;
  } else {
    At(p).right = At(x).left;
    At(x).left = p;
  }
  At(x).parent = g;
  if (g >= 0) (At(g).left == p ? At(g).left : At(g).right) = x;
  Update(p);
  Update(x);
}

void CWeldLoops::InsertAfter(WELDSEG* s, WELDSEG* piece) {
  // The piece, a sequence of its own, goes in as the node right after s in
  // order (the leftmost of s's right subtree, or s's right child) and is
  // turned up while its priority is above its parent's, as a treap insert.
  const bool ring = At(Root(s->node)).ring;
  const int x = piece->node;
  int u = s->node;
  if (At(u).right < 0) {
    At(u).right = x;
  } else {
    u = At(u).right;
    while (At(u).left >= 0) u = At(u).left;
    At(u).left = x;
  }
  At(x).parent = u;
  while (At(x).parent >= 0 && At(x).priority > At(At(x).parent).priority) RotateUp(x);
  int top = x;
  for (int t = At(x).parent; t >= 0; t = At(t).parent) {
    Update(t);
    top = t;
  }
  MakeRoot(top, ring);
}

void CWeldLoops::Exchange(WELDSEG* a, WELDSEG* b) {
  if (a == b) return;
  const int ra = Root(a->node), rb = Root(b->node);
  const bool ringA = At(ra).ring, ringB = At(rb).ring;
  if (ra == rb) {
    if (ringA) {
      // [after a .. b] and [after b .. a], both rings. A ring may start
      // anywhere (every question asked of it goes round it), so each is
      // cut out of the sequence as it stands.
      const int ia = Index(a->node), ib = Index(b->node);
      const int lo = ia < ib ? ia : ib, hi = ia < ib ? ib : ia;
      int head, tail, middle, rest;
      Split(ra, lo + 1, head, tail);
      Split(tail, hi - lo, middle, rest);
      MakeRoot(middle, true);
      MakeRoot(Merge(rest, head), true);
      return;
    }
    // A chain: the stretch between the two closes into a ring.
    const int ia = Index(a->node), ib = Index(b->node);
    const int lo = ia < ib ? ia : ib, hi = ia < ib ? ib : ia;
    int left, middle, right, tail;
    Split(ra, lo + 1, left, tail);
    Split(tail, hi - lo, middle, right);
    MakeRoot(Merge(left, right), false);
    MakeRoot(middle, true);
    return;
  }
  if (ringA && ringB) {
    MakeRoot(Merge(EndWith(ra, a->node), EndWith(rb, b->node)), true);
  } else if (ringA) {
    int head, tail;
    Split(rb, Index(b->node) + 1, head, tail);
    MakeRoot(Merge(Merge(head, EndWith(ra, a->node)), tail), false);
  } else if (ringB) {
    int head, tail;
    Split(ra, Index(a->node) + 1, head, tail);
    MakeRoot(Merge(Merge(head, EndWith(rb, b->node)), tail), false);
  } else {
    int headA, tailA, headB, tailB;
    Split(ra, Index(a->node) + 1, headA, tailA);
    Split(rb, Index(b->node) + 1, headB, tailB);
    MakeRoot(Merge(headA, tailB), false);
    MakeRoot(Merge(headB, tailA), false);
  }
}

void CWeldLoops::SetLoopStart(WELDSEG* s, bool start) {
  s->loopStart = start ? 1 : 0;
  At(s->node).start = start;
  for (int t = s->node; t >= 0; t = At(t).parent) {
    Node& n = At(t);
    n.starts = (n.start ? 1 : 0) + Starts(n.left) + Starts(n.right);
  }
}

WELDSEG* CWeldLoops::LoopStartOf(WELDSEG* s) const {
  const int root = Root(s->node);
  int found = FirstStartFrom(root, Index(s->node));
  if (found < 0 && At(root).ring) found = FirstStartFrom(root, 0);
  return found < 0 ? nullptr : At(found).segment;
}

bool CWeldLoops::Reaches(WELDSEG* from, WELDSEG* to) const {
  if (from == to) return false;
  const int root = Root(from->node);
  if (Root(to->node) != root) return false;
  return At(root).ring || Index(to->node) > Index(from->node);
}

WELDSEG* CWeldLoops::PredecessorOf(WELDSEG* s) const {
  const int root = Root(s->node);
  if (!At(root).ring) return nullptr;
  const int index = Index(s->node);
  return At(Kth(root, index > 0 ? index - 1 : At(root).size - 1)).segment;
}
