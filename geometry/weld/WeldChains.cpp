#include "geometry/weld/WeldChains.h"

#include <algorithm>

#include "geometry/weld/LinesList.h"

void CWeldChains::Clear() {
  // The storage stays for the next pass of the same weld.
  nodes_.clear();
  active_ = false;
}

void CWeldChains::Add(int line, bool flag) {
  if (static_cast<std::size_t>(line) >= nodes_.size()) {
    nodes_.resize(std::max(static_cast<std::size_t>(line) + 1, nodes_.size() * 3 / 2));
  }
  Node& node = nodes_[static_cast<std::size_t>(line)];
  node = Node();
  // xorshift: priorities only need to be spread, not unpredictable.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  node.priority = seed_;
  node.flag = flag;
  node.flags = flag ? 1 : 0;
}

void CWeldChains::Update(int t) {
  Node& node = nodes_[static_cast<std::size_t>(t)];
  node.size = 1 + Size(node.left) + Size(node.right);
  node.flags = (node.flag ? 1 : 0) + Flags(node.left) + Flags(node.right);
}

int CWeldChains::Root(int t) const {
  while (nodes_[static_cast<std::size_t>(t)].parent >= 0)
    t = nodes_[static_cast<std::size_t>(t)].parent;
  return t;
}

int CWeldChains::Position(int t) const {
  int k = Size(nodes_[static_cast<std::size_t>(t)].left);
  for (int p = nodes_[static_cast<std::size_t>(t)].parent; p >= 0;
       t = p, p = nodes_[static_cast<std::size_t>(p)].parent) {
    if (nodes_[static_cast<std::size_t>(p)].right == t)
      k += Size(nodes_[static_cast<std::size_t>(p)].left) + 1;
  }
  return k;
}

int CWeldChains::Kth(int t, int k) const {
  while (t >= 0) {
    const Node& node = nodes_[static_cast<std::size_t>(t)];
    int ls = Size(node.left);
    if (k < ls) {
      t = node.left;
    } else if (k == ls) {
      return t;
    } else {
      k -= ls + 1;
      t = node.right;
    }
  }
  return -1;
}

int CWeldChains::FirstFlagFrom(int t, int k) const {
  if (t < 0 || Flags(t) == 0) return -1;
  const Node& node = nodes_[static_cast<std::size_t>(t)];
  int ls = Size(node.left);
  if (k < ls) {
    int found = FirstFlagFrom(node.left, k);
    if (found >= 0) return found;
  }
  if (k <= ls && node.flag) return t;
  return FirstFlagFrom(node.right, std::max(0, k - ls - 1));
}

int CWeldChains::LastFlagUpTo(int t, int k) const {
  if (t < 0 || k < 0 || Flags(t) == 0) return -1;
  const Node& node = nodes_[static_cast<std::size_t>(t)];
  int ls = Size(node.left);
  if (k > ls) {
    int found = LastFlagUpTo(node.right, k - ls - 1);
    if (found >= 0) return found;
  }
  if (k >= ls && node.flag) return t;
  return LastFlagUpTo(node.left, std::min(k, ls - 1));
}

int CWeldChains::Merge(int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  Node& na = nodes_[static_cast<std::size_t>(a)];
  Node& nb = nodes_[static_cast<std::size_t>(b)];
  if (na.priority > nb.priority) {
    int r = Merge(na.right, b);
    nodes_[static_cast<std::size_t>(a)].right = r;
    nodes_[static_cast<std::size_t>(r)].parent = a;
    Update(a);
    return a;
  }
  int l = Merge(a, nb.left);
  nodes_[static_cast<std::size_t>(b)].left = l;
  nodes_[static_cast<std::size_t>(l)].parent = b;
  Update(b);
  return b;
}

void CWeldChains::Split(int t, int k, int& l, int& r) {
  if (t < 0) {
    l = r = -1;
    return;
  }
  Node& node = nodes_[static_cast<std::size_t>(t)];
  int ls = Size(node.left);
  if (k <= ls) {
    int inner;
    Split(node.left, k, l, inner);
    nodes_[static_cast<std::size_t>(t)].left = inner;
    if (inner >= 0) nodes_[static_cast<std::size_t>(inner)].parent = t;
    Update(t);
    r = t;
  } else {
    int inner;
    Split(node.right, k - ls - 1, inner, r);
    nodes_[static_cast<std::size_t>(t)].right = inner;
    if (inner >= 0) nodes_[static_cast<std::size_t>(inner)].parent = t;
    Update(t);
    l = t;
  }
}

void CWeldChains::MakeRoot(int t, bool loop) {
  if (t < 0) return;
  nodes_[static_cast<std::size_t>(t)].parent = -1;
  nodes_[static_cast<std::size_t>(t)].loop = loop;
}

bool CWeldChains::Build(const CLinesList& lines) {
  Clear();
  int n = lines.GetCount();
  for (int i = 0; i < n; ++i) {
    const CLineRec& l = lines.Line(i);
    if (l.next != -1 && (!lines.IsValid(l.next) || lines.Line(l.next).prev != i)) return false;
    if (l.prev != -1 && (!lines.IsValid(l.prev) || lines.Line(l.prev).next != i)) return false;
  }
  nodes_.resize(static_cast<std::size_t>(n));
  std::vector<bool> placed(static_cast<std::size_t>(n), false);
  std::vector<std::int32_t> spine;
  for (int i = 0; i < n; ++i) {
    if (placed[static_cast<std::size_t>(i)]) continue;
    // Back to the head of the chain, or round the loop to this line.
    int head = i;
    bool loop = false;
    for (int steps = n; steps > 0; --steps) {
      int p = lines.Line(head).prev;
      if (p < 0) break;
      if (p == i) {
        loop = true;
        head = i;
        break;
      }
      head = p;
    }
    // The tree is built in link order along its right edge, as merging the
    // lines in one by one would build it, in linear time: a line takes the
    // place of the edge's lower nodes of no higher priority, which become
    // its left subtree. Nodes leave the edge complete, and are counted then.
    spine.clear();
    int line = head;
    for (int steps = n; steps > 0 && line >= 0 && !placed[static_cast<std::size_t>(line)];
         --steps) {
      placed[static_cast<std::size_t>(line)] = true;
      Add(line, (lines.Line(line).flags & LR_LOOPSTART) != 0);
      Node& added = nodes_[static_cast<std::size_t>(line)];
      int below = -1;
      while (!spine.empty() &&
             nodes_[static_cast<std::size_t>(spine.back())].priority <= added.priority) {
        below = spine.back();
        spine.pop_back();
        Update(below);
      }
      added.left = below;
      if (below >= 0) nodes_[static_cast<std::size_t>(below)].parent = line;
      if (!spine.empty()) {
        nodes_[static_cast<std::size_t>(spine.back())].right = line;
        added.parent = spine.back();
      }
      spine.push_back(line);
      line = lines.Line(line).next;
    }
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) Update(*it);
    MakeRoot(spine.empty() ? -1 : spine.front(), loop);
  }
  active_ = true;
  return true;
}

int CWeldChains::LoopStartOf(int line) const {
  int root = Root(line);
  int found = LastFlagUpTo(root, Position(line));
  if (found >= 0) return found;
  // Round a loop to its last start; a loop without one, like a chain
  // without one before the line, has none.
  if (nodes_[static_cast<std::size_t>(root)].loop) return LastFlagUpTo(root, Size(root) - 1);
  return -1;
}

int CWeldChains::LoopEndOf(int line, int count) const {
  int root = Root(line);
  int m = Size(root);
  int k = Position(line);
  bool loop = nodes_[static_cast<std::size_t>(root)].loop;
  int start = FirstFlagFrom(root, k + 1);
  if (start < 0 && loop) start = FirstFlagFrom(root, 0);
  if (start >= 0) {
    // The line before the next loop start: in link order its predecessor.
    int p = Position(start);
    if (p > 0) return Kth(root, p - 1);
    return loop ? Kth(root, m - 1) : line;
  }
  // A chain ends at its last line; the walk round a loop without a start
  // stops after count + 1 steps.
  if (!loop) return Kth(root, m - 1);
  return Kth(root, static_cast<int>((static_cast<long long>(k) + count + 1) % m));
}

void CWeldChains::SetFlag(int line, bool on) {
  Node& node = nodes_[static_cast<std::size_t>(line)];
  if (node.flag == on) return;
  node.flag = on;
  for (int t = line; t >= 0; t = nodes_[static_cast<std::size_t>(t)].parent) {
    nodes_[static_cast<std::size_t>(t)].flags += on ? 1 : -1;
  }
}

void CWeldChains::RotateUp(int t) {
  auto node = [this](int i) -> Node& { return nodes_[static_cast<std::size_t>(i)]; };
  int p = node(t).parent;
  int g = node(p).parent;
  if (node(p).left == t) {
    int inner = node(t).right;
    node(p).left = inner;
    if (inner >= 0) node(inner).parent = p;
    node(t).right = p;
  } else {
    int inner = node(t).left;
    node(p).right = inner;
    if (inner >= 0) node(inner).parent = p;
    node(t).left = p;
  }
  node(p).parent = t;
  node(t).parent = g;
  if (g >= 0) {
    if (node(g).left == p)
      node(g).left = t;
    else
      node(g).right = t;
  } else {
    node(t).loop = node(p).loop;
  }
  Update(p);
  Update(t);
}

void CWeldChains::InsertBefore(int added, bool flag, int line) {
  Add(added, flag);
  auto node = [this](int i) -> Node& { return nodes_[static_cast<std::size_t>(i)]; };
  // In link order right before the line: as its left child when it has
  // none, else as the right child of the last node of its left subtree.
  int at = line;
  if (node(line).left < 0) {
    node(line).left = added;
  } else {
    at = node(line).left;
    while (node(at).right >= 0) at = node(at).right;
    node(at).right = added;
  }
  node(added).parent = at;
  for (int t = at; t >= 0; t = node(t).parent) {
    node(t).size += 1;
    node(t).flags += flag ? 1 : 0;
  }
  // Up to the place its priority gives it, as in a tree built by merging.
  while (node(added).parent >= 0 && node(added).priority > node(node(added).parent).priority)
    RotateUp(added);
}

void CWeldChains::CutBefore(int line) {
  int root = Root(line);
  bool loop = nodes_[static_cast<std::size_t>(root)].loop;
  int k = Position(line);
  int l, r;
  Split(root, k, l, r);
  MakeRoot(l, false);
  MakeRoot(r, false);
  if (loop) {
    // The loop opens into one chain that begins at the line.
    MakeRoot(Merge(r, l), false);
  }
}

void CWeldChains::Join(int last, int first) {
  int a = Root(last), b = Root(first);
  if (a == b) {
    nodes_[static_cast<std::size_t>(a)].loop = true;
    return;
  }
  MakeRoot(Merge(a, b), false);
}
