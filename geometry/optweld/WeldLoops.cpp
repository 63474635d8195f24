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

int CWeldLoops::SplitAfter(int t, int& first, int& rest) {
  // Bottom up: t and what precedes it within its subtree start the first
  // part, what follows it there the rest; each ancestor on the way up joins
  // the part its subtree lies on, above that part (its priority is higher
  // than anything under it, so both parts stay treaps).
  int left = t;
  int right = At(t).right;
  int up = At(t).parent;
  At(t).right = -1;
  Update(t);
  int from = t;
  int top = t;
  while (up >= 0) {
    const int next = At(up).parent;
    if (At(up).left == from) {
      At(up).left = right;
      right = up;
    } else {
      At(up).right = left;
      left = up;
    }
    Update(up);
    from = up;
    top = up;
    up = next;
  }
  if (left >= 0) At(left).parent = -1;
  if (right >= 0) At(right).parent = -1;
  first = left;
  rest = right;
  return top;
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

int CWeldLoops::FirstStartAtOrAfter(int t) const {
  // t itself, then the subtree after it, then up: each ancestor reached
  // from its left comes after everything below it there, and its right
  // subtree after the ancestor.
  if (At(t).start) return t;
  int from = t;
  int right = At(t).right;
  for (;;) {
    if (Starts(right) > 0) return FirstStartFrom(right, 0);
    int up = At(from).parent;
    while (up >= 0 && At(up).right == from) {
      from = up;
      up = At(up).parent;
    }
    if (up < 0) return -1;
    if (At(up).start) return up;
    from = up;
    right = At(up).right;
  }
}

int CWeldLoops::MakeRoot(int t, bool ring) {
  if (t >= 0) {
    At(t).parent = -1;
    At(t).ring = ring;
  }
  return t;
}

void CWeldLoops::Link(const std::vector<WELDSEG*>& segments) {
  std::vector<char> followed(nodes_.size(), 0), done(nodes_.size(), 0);
  for (WELDSEG* s : segments)
    if (s->next) followed[static_cast<std::size_t>(s->next->node)] = 1;
  // Each sequence built in one pass, as merging its nodes one by one does:
  // the tree's right spine kept as a stack, a new node taking as its left
  // subtree the spine's nodes of lower priority; a node's subtree is final
  // when it leaves the spine, so its counts are made then.
  std::vector<int> spine;
  auto Take = [&](WELDSEG* from, bool ring) {
    spine.clear();
    for (WELDSEG* at = from; at && !done[static_cast<std::size_t>(at->node)]; at = at->next) {
      const int x = at->node;
      done[static_cast<std::size_t>(x)] = 1;
      int last = -1;
      while (!spine.empty() && !(At(spine.back()).priority > At(x).priority)) {
        last = spine.back();
        spine.pop_back();
        Update(last);
      }
      At(x).left = last;
      At(x).parent = spine.empty() ? -1 : spine.back();
      if (!spine.empty()) At(spine.back()).right = x;
      spine.push_back(x);
    }
    if (spine.empty()) return;
    for (std::size_t k = spine.size(); k-- > 0;) Update(spine[k]);
    MakeRoot(spine.front(), ring);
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
  if (g >= 0) {
    (At(g).left == p ? At(g).left : At(g).right) = x;
  } else {
    At(x).ring = At(p).ring;  // x is the root now
  }
  Update(p);
  Update(x);
}

void CWeldLoops::InsertAfter(WELDSEG* s, WELDSEG* piece) {
  // The piece, a sequence of its own, goes in as the node right after s in
  // order (the leftmost of s's right subtree, or s's right child) and is
  // turned up while its priority is above its parent's, as a treap insert.
  // The root's ring mark goes with the root when the piece turns above it.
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
  for (int t = At(x).parent; t >= 0; t = At(t).parent) Update(t);
}

bool CWeldLoops::Exchange(WELDSEG* a, WELDSEG* b) {
  if (a == b) return false;
  // Both sequences cut after a and after b; b's walk up ends on one of a's
  // two parts when the two were one sequence.
  int headA, tailA, headB, tailB;
  const bool ringA = At(SplitAfter(a->node, headA, tailA)).ring;
  const int topB = SplitAfter(b->node, headB, tailB);
  if (topB == headA || topB == tailA) {
    // One sequence: the stretch from after the first of the two to the
    // second closes into a ring; the rest is a ring again, or the chain
    // less the stretch.
    int stretch, before, after;
    if (topB == tailA) {  // a first: [.. a] [after a .. b] [after b ..]
      stretch = headB;
      before = headA;
      after = tailB;
    } else {  // b first: [.. b] [after b .. a] [after a ..]
      stretch = tailB;
      before = headB;
      after = tailA;
    }
    MakeRoot(stretch, true);
    if (ringA) {
      MakeRoot(Merge(after, before), true);
    } else {
      MakeRoot(Merge(before, after), false);
    }
    return false;
  }
  const bool ringB = At(topB).ring;
  if (ringA && ringB) {
    // One ring: after a round to a, then after b round to b.
    MakeRoot(Merge(Merge(tailA, headA), Merge(tailB, headB)), true);
  } else if (ringA) {
    // b's chain up to b, a's ring from after a round to a, the rest of b's.
    MakeRoot(Merge(Merge(headB, Merge(tailA, headA)), tailB), false);
  } else if (ringB) {
    MakeRoot(Merge(Merge(headA, Merge(tailB, headB)), tailA), false);
  } else {
    MakeRoot(Merge(headA, tailB), false);
    MakeRoot(Merge(headB, tailA), false);
  }
  // b follows a where b's ring went in after a.
  return ringB;
}

void CWeldLoops::SetLoopStart(WELDSEG* s, bool start) {
  s->loopStart = start ? 1 : 0;
  if (At(s->node).start == start) return;  // the counts stand
  At(s->node).start = start;
  for (int t = s->node; t >= 0; t = At(t).parent) {
    Node& n = At(t);
    n.starts = (n.start ? 1 : 0) + Starts(n.left) + Starts(n.right);
  }
}

WELDSEG* CWeldLoops::LoopStartOf(WELDSEG* s) const {
  int found = FirstStartAtOrAfter(s->node);
  if (found < 0) {
    const int root = Root(s->node);
    if (At(root).ring) found = FirstStartFrom(root, 0);
  }
  return found < 0 ? nullptr : At(found).segment;
}

WELDSEG* CWeldLoops::PredecessorOf(WELDSEG* s) const {
  const int root = Root(s->node);
  if (!At(root).ring) return nullptr;
  const int index = Index(s->node);
  return At(Kth(root, index > 0 ? index - 1 : At(root).size - 1)).segment;
}
