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

bool CLoopSet::Contains(int m, const LPOINT& p) {
  CLoopNode& node = nodes[static_cast<std::size_t>(m)];
  if (node.bandBegin < 0 && node.lineCount >= kBandedLines && node.maxY > node.minY &&
      ++node.tests > 1) {
    FileBands(node);
  }
  if (node.bandBegin < 0)
    return CLoopNode::Contains(*list_, LinesOf(node), node.lineCount, p.x, p.y);
  // Only the lines filed in the point's band can span its y.
  if (p.y < node.minY || p.y >= node.maxY) return false;
  std::size_t b =
      static_cast<std::size_t>(node.bandBegin) +
      static_cast<std::size_t>((static_cast<std::int64_t>(p.y) - node.minY) / node.bandHeight);
  std::int32_t from = bandStart_[b];
  return CLoopNode::Contains(*list_, bandLines_.data() + from, bandStart_[b + 1] - from, p.x, p.y);
}

void CLoopSet::FileBands(CLoopNode& node) {
  std::int64_t range = static_cast<std::int64_t>(node.maxY) - node.minY;
  std::int64_t count = std::min<std::int64_t>(node.lineCount / 2, 8192);
  node.bandHeight = range / count + 1;
  count = range / node.bandHeight + 1;
  const std::int64_t height = node.bandHeight, minY = node.minY;
  auto bandOf = [&](std::int64_t v) { return static_cast<std::size_t>((v - minY) / height); };
  // Each line that is not horizontal goes into the bands of its rows
  // MinY .. MaxY - 1, counted first, then filed.
  std::size_t base = bandStart_.size();
  node.bandBegin = static_cast<int>(base);
  bandStart_.resize(base + static_cast<std::size_t>(count) + 1, 0);
  std::int32_t* start = bandStart_.data() + base;
  const std::int32_t* lines = LinesOf(node);
  for (int k = 0; k < node.lineCount; ++k) {
    const CLineRec& l = list_->Line(lines[k]);
    if (l.y1 == l.y2) continue;
    for (std::size_t b = bandOf(l.MinY()), e = bandOf(static_cast<std::int64_t>(l.MaxY()) - 1);
         b <= e; ++b) {
      ++start[b + 1];
    }
  }
  start[0] = static_cast<std::int32_t>(bandLines_.size());
  for (std::int64_t b = 1; b <= count; ++b) start[b] += start[b - 1];
  bandLines_.resize(static_cast<std::size_t>(start[count]));
  std::vector<std::int32_t> fill(start, start + count);
  for (int k = 0; k < node.lineCount; ++k) {
    const CLineRec& l = list_->Line(lines[k]);
    if (l.y1 == l.y2) continue;
    for (std::size_t b = bandOf(l.MinY()), e = bandOf(static_cast<std::int64_t>(l.MaxY()) - 1);
         b <= e; ++b) {
      bandLines_[static_cast<std::size_t>(fill[b]++)] = lines[k];
    }
  }
}
