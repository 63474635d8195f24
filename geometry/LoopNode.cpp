#include "geometry/LoopNode.h"

#include <algorithm>

#include "geometry/LinesList.h"

CLoopNode::CLoopNode(int first, CLinesList& list) : owner(&list), firstLine(first) {
  bool any = false;
  int steps = list.GetCount();
  for (int i = NextLine(-1); i >= 0 && steps-- > 0; i = NextLine(i)) {
    const CLineRec& l = list.Line(i);
    ++lineCount;
    for (int e = 0; e < 2; ++e) {
      std::int32_t x = e ? l.x2 : l.x1, y = e ? l.y2 : l.y1;
      if (!any) {
        minX = maxX = x;
        minY = maxY = y;
        any = true;
      }
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  bounds.left = static_cast<float>(minX);
  bounds.right = static_cast<float>(maxX);
  bounds.bottom = static_cast<float>(minY);
  bounds.top = static_cast<float>(maxY);
}

int CLoopNode::NextLine(int line) const {
  if (line < 0) return owner->IsValid(firstLine) ? firstLine : -1;
  int n = owner->Line(line).next;
  if (n < 0 || n == firstLine || !owner->IsValid(n)) return -1;
  // A loop has at most every line of the list; a chain that circles without
  // coming back to the first line ends there.
  if (n == line) return -1;
  return n;
}

LPOINT CLoopNode::ProbePoint() {
  int steps = owner->GetCount();
  for (int i = NextLine(-1); i >= 0 && steps-- > 0; i = NextLine(i)) {
    CLineRec& l = owner->Line(i);
    if (!(l.flags & (LR_SPLITSTART | LR_SPLIT))) {
      l.flags |= LR_PROBE;
      // The middle of the line rather than its start: a start is a corner,
      // and a corner that the loop shares with another loop it merely
      // touches lies on that loop's outline, where the containment test
      // could answer either way.
      return {static_cast<std::int32_t>((static_cast<std::int64_t>(l.x1) + l.x2) / 2),
              static_cast<std::int32_t>((static_cast<std::int64_t>(l.y1) + l.y2) / 2)};
    }
  }
  lineCount = 0;
  steps = owner->GetCount();
  for (int i = NextLine(-1); i >= 0 && steps-- > 0; i = NextLine(i)) ++lineCount;
  int last = owner->Line(firstLine).prev;
  const CLineRec& l = owner->Line(owner->IsValid(last) ? last : firstLine);
  return {static_cast<std::int32_t>((static_cast<std::int64_t>(l.x1) + l.x2) / 2),
          static_cast<std::int32_t>((static_cast<std::int64_t>(l.y1) + l.y2) / 2)};
}

namespace {

// Whether a line counts for the point in the even-odd test: it spans the
// point's y (half-open) and crosses that row right of the point.
bool Crosses(const CLineRec& l, std::int32_t x, std::int32_t y) {
  if (y < l.MinY() || y >= l.MaxY()) return false;
  double xc = (static_cast<double>(l.x1) - l.x2) * (static_cast<double>(y) - l.y2) /
                  (static_cast<double>(l.y1) - l.y2) +
              l.x2;
  return x < xc;
}

// Loops with fewer lines are tested line by line.
constexpr std::size_t kBandedLines = 64;

}  // namespace

bool CLoopNode::Contains(std::int32_t x, std::int32_t y) const {
  bool inside = false;
  if (bandStart_.empty()) {
    for (const CLineRec& l : lineCopy) {
      if (Crosses(l, x, y)) inside = !inside;
    }
    return inside;
  }
  // Only the lines filed in the point's band can span its y.
  if (y < minY || y >= maxY) return false;
  std::size_t b = static_cast<std::size_t>((static_cast<std::int64_t>(y) - minY) / bandHeight_);
  for (std::int32_t k = bandStart_[b]; k < bandStart_[b + 1]; ++k) {
    if (Crosses(lineCopy[static_cast<std::size_t>(bandLines_[static_cast<std::size_t>(k)])], x,
                y)) {
      inside = !inside;
    }
  }
  return inside;
}

void CLoopNode::FileBands() {
  bandStart_.clear();
  bandLines_.clear();
  if (lineCopy.size() < kBandedLines || maxY <= minY) return;
  std::int64_t range = static_cast<std::int64_t>(maxY) - minY;
  std::int64_t count = std::min<std::int64_t>(static_cast<std::int64_t>(lineCopy.size() / 2), 8192);
  bandHeight_ = range / count + 1;
  count = range / bandHeight_ + 1;
  // Each line that is not horizontal goes into the bands of its rows
  // MinY .. MaxY - 1, counted first, then filed.
  auto bandOf = [&](std::int64_t v) { return static_cast<std::size_t>((v - minY) / bandHeight_); };
  bandStart_.assign(static_cast<std::size_t>(count) + 1, 0);
  for (const CLineRec& l : lineCopy) {
    if (l.MinY() == l.MaxY()) continue;
    for (std::size_t b = bandOf(l.MinY()), e = bandOf(static_cast<std::int64_t>(l.MaxY()) - 1);
         b <= e; ++b) {
      ++bandStart_[b + 1];
    }
  }
  for (std::size_t b = 1; b < bandStart_.size(); ++b) bandStart_[b] += bandStart_[b - 1];
  bandLines_.resize(static_cast<std::size_t>(bandStart_.back()));
  std::vector<std::int32_t> fill(bandStart_.begin(), bandStart_.end() - 1);
  for (std::size_t i = 0; i < lineCopy.size(); ++i) {
    const CLineRec& l = lineCopy[i];
    if (l.MinY() == l.MaxY()) continue;
    for (std::size_t b = bandOf(l.MinY()), e = bandOf(static_cast<std::int64_t>(l.MaxY()) - 1);
         b <= e; ++b) {
      bandLines_[static_cast<std::size_t>(fill[b]++)] = static_cast<std::int32_t>(i);
    }
  }
}

bool CLoopNode::IsDegenerate() const {
  if (lineCount != 2) return false;
  int before = owner->Line(firstLine).prev;
  return owner->IsValid(before) && owner->Line(before).End() == owner->Line(firstLine).Start();
}

std::int64_t CLoopNode::ComputeArea() const {
  __int128 sum = 0;
  int steps = owner->GetCount();
  for (int i = NextLine(-1); i >= 0 && steps-- > 0; i = NextLine(i)) {
    const CLineRec& l = owner->Line(i);
    sum += static_cast<__int128>(l.x1) * l.y2 - static_cast<__int128>(l.x2) * l.y1;
  }
  if (sum > INT64_MAX) return INT64_MAX;
  if (sum < INT64_MIN) return INT64_MIN;
  return static_cast<std::int64_t>(sum);
}

void CLoopNode::FillLineCopy() {
  lineCopy.clear();
  lineCopy.reserve(static_cast<std::size_t>(lineCount));
  int steps = owner->GetCount();
  for (int i = NextLine(-1); i >= 0 && steps-- > 0; i = NextLine(i)) {
    lineCopy.push_back(owner->Line(i));
  }
  FileBands();
}

bool CLoopNode::IsClosed() const {
  std::size_t n = lineCopy.size();
  if (n == 0) return false;
  for (std::size_t k = 0; k < n; ++k) {
    if (!(lineCopy[k].End() == lineCopy[(k + 1) % n].Start())) return false;
  }
  return true;
}
