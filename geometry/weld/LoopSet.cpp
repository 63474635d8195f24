#include "geometry/weld/LoopSet.h"

#include <algorithm>

#include "geometry/weld/LinesList.h"

CLoopSet::CLoopSet(CLinesList* list, CLinesList* aside) : setAside(aside), list_(list) {
  if (!list) return;
  std::vector<std::int32_t> starts;
  list->WalkOrder(lines_, starts);
  std::size_t walked = lines_.size();
  walked_ = static_cast<int>(walked);
  nodes.reserve(starts.size());
  for (std::size_t k = 0; k < starts.size(); ++k) {
    // The walk leaves a loop where its next link ends, leads back to its
    // start or to the line itself; the loop's lines then are the walk's
    // from its start to the next loop start (or the walk's end). When the
    // walk left it for another reason (a line already walked, a loop start
    // within the circle), the loop's lines are followed again and kept
    // after the walk.
    std::int32_t begin = starts[k];
    std::int32_t end = k + 1 < starts.size() ? starts[k + 1] : static_cast<std::int32_t>(walked);
    CLoopNode node(lines_[static_cast<std::size_t>(begin)], begin);
    int last = lines_[static_cast<std::size_t>(end - 1)];
    int after = list->Line(last).next;
    if (after == last || !list->IsValid(after) || after == node.firstLine) {
      node.lineCount = end - begin;
    } else {
      disjoint_ = false;
      node.lineBegin = static_cast<int>(lines_.size());
      int steps = list->GetCount();
      for (int i = node.NextLine(*list, -1); i >= 0 && steps-- > 0; i = node.NextLine(*list, i)) {
        lines_.push_back(i);
      }
      node.lineCount = static_cast<int>(lines_.size()) - node.lineBegin;
    }
    nodes.push_back(node);
  }
  hasLoops = !nodes.empty();
  for (CLoopNode& n : nodes) n.Measure(*list, LinesOf(n));
}

namespace {

// Loops with fewer lines are always tested line by line.
constexpr int kBandedLines = 64;

}  // namespace

int CLoopSet::Locate(int m, const LPOINT& p) {
  CLoopNode& node = nodes[static_cast<std::size_t>(m)];
  if (node.bandBegin < 0 && node.lineCount >= kBandedLines && node.maxY > node.minY &&
      ++node.tests > 1) {
    FileBands(node);
  }
  if (node.bandBegin < 0)
    return CLoopNode::Locate(*list_, LinesOf(node), node.lineCount, p.x, p.y);
  // Only the lines filed in the point's band can reach its y.
  if (p.y < node.minY || p.y > node.maxY) return CLoopNode::kOutside;
  std::size_t b =
      static_cast<std::size_t>(node.bandBegin) +
      static_cast<std::size_t>((static_cast<std::int64_t>(p.y) - node.minY) / node.bandHeight);
  std::int32_t from = bandStart_[b];
  return CLoopNode::Locate(*list_, bandLines_.data() + from, bandStart_[b + 1] - from, p.x, p.y);
}

bool CLoopSet::ContainsLoop(int m, int n) {
  const CLoopNode& other = nodes[static_cast<std::size_t>(m)];
  const CLoopNode& node = nodes[static_cast<std::size_t>(n)];
  int where = other.MayReach(node.probe) ? Locate(m, node.probe) : CLoopNode::kOutside;
  if (where != CLoopNode::kOnOutline) return where == CLoopNode::kInside;
  // Loops that do not cross touch at most: any point of n off m's outline
  // tells.
  const std::int32_t* lines = LinesOf(node);
  for (int k = 0; k < node.lineCount; ++k) {
    const CLineRec& l = list_->Line(lines[k]);
    const LPOINT points[2] = {
        l.Start(), {static_cast<std::int32_t>((static_cast<std::int64_t>(l.x1) + l.x2) / 2),
                    static_cast<std::int32_t>((static_cast<std::int64_t>(l.y1) + l.y2) / 2)}};
    for (const LPOINT& q : points) {
      where = other.MayReach(q) ? Locate(m, q) : CLoopNode::kOutside;
      if (where != CLoopNode::kOnOutline) return where == CLoopNode::kInside;
    }
  }
  return false;
}

void CLoopSet::FileBands(CLoopNode& node) {
  std::int64_t range = static_cast<std::int64_t>(node.maxY) - node.minY;
  std::int64_t count = std::min<std::int64_t>(node.lineCount / 2, 8192);
  node.bandHeight = range / count + 1;
  count = range / node.bandHeight + 1;
  const std::int64_t height = node.bandHeight, minY = node.minY;
  auto bandOf = [&](std::int64_t v) { return static_cast<std::size_t>((v - minY) / height); };
  // Each line goes into the bands of its rows MinY .. MaxY, counted first,
  // then filed: the rows it spans for the even-odd count, its top row
  // (and a horizontal line its only row) for points on the outline.
  std::size_t base = bandStart_.size();
  node.bandBegin = static_cast<int>(base);
  bandStart_.resize(base + static_cast<std::size_t>(count) + 1, 0);
  std::int32_t* start = bandStart_.data() + base;
  const std::int32_t* lines = LinesOf(node);
  for (int k = 0; k < node.lineCount; ++k) {
    const CLineRec& l = list_->Line(lines[k]);
    for (std::size_t b = bandOf(l.MinY()), e = bandOf(l.MaxY()); b <= e; ++b) ++start[b + 1];
  }
  start[0] = static_cast<std::int32_t>(bandLines_.size());
  for (std::int64_t b = 1; b <= count; ++b) start[b] += start[b - 1];
  bandLines_.resize(static_cast<std::size_t>(start[count]));
  std::vector<std::int32_t> fill(start, start + count);
  for (int k = 0; k < node.lineCount; ++k) {
    const CLineRec& l = list_->Line(lines[k]);
    for (std::size_t b = bandOf(l.MinY()), e = bandOf(l.MaxY()); b <= e; ++b) {
      bandLines_[static_cast<std::size_t>(fill[b]++)] = lines[k];
    }
  }
}
