/*
 * Walks a loop's lines, measures them and tests points against them. Measure takes bounds,
 * closedness, area and probe point in one pass, and Bounds and IsDegenerate depend on the fields
 * describing the loop.
 */
#include "geometry/LoopNode.h"

#include <algorithm>

#include "geometry/LinesList.h"

int CLoopNode::NextLine(const CLinesList& list, int line) const {
  if (line < 0) return list.IsValid(firstLine) ? firstLine : -1;
  int n = list.Line(line).next;
  if (n < 0 || n == firstLine || !list.IsValid(n)) return -1;
  // A loop has at most every line of the list; a chain that circles without
  // coming back to the first line ends there.
  if (n == line) return -1;
  return n;
}

namespace {

// The sum of two 32-bit coordinates may not fit 32 bits, hence the wider type. Halves are cut
// towards zero: -3 and 0 give -1.
LPOINT Midpoint(const CLineRec& l) {
  return {static_cast<std::int32_t>((static_cast<std::int64_t>(l.x1) + l.x2) / 2),
          static_cast<std::int32_t>((static_cast<std::int64_t>(l.y1) + l.y2) / 2)};
}

}  // namespace

// Needs firstLine and lineCount set, and `lines` holding that many indices in loop order. It also
// changes the list, by flagging the probe line.
void CLoopNode::Measure(CLinesList& list, const std::int32_t* lines) {
  __int128 sum = 0;
  int probeLine = -1;
  closed = lineCount > 0;
  minX = minY = INT32_MAX;
  maxX = maxY = INT32_MIN;
  std::int32_t lastX = 0, lastY = 0;
  for (int k = 0; k < lineCount; ++k) {
    CLineRec& l = list.Line(lines[k]);
    minX = std::min(minX, std::min(l.x1, l.x2));
    maxX = std::max(maxX, std::max(l.x1, l.x2));
    minY = std::min(minY, std::min(l.y1, l.y2));
    maxY = std::max(maxY, std::max(l.y1, l.y2));
    // Each line begins where the one before it ends.
    if (k > 0 && (l.x1 != lastX || l.y1 != lastY)) closed = false;
    lastX = l.x2;
    lastY = l.y2;
    // One product can reach 2^62, so a few lines could overflow 64 bits. The square (0,0), (2,0),
    // (2,2), (0,2) sums to 8, twice its area; the reverse order gives -8.
    sum += static_cast<__int128>(l.x1) * l.y2 - static_cast<__int128>(l.x2) * l.y1;
    if (probeLine < 0 && !(l.flags & (LR_SPLITSTART | LR_SPLIT))) probeLine = lines[k];
  }
  if (lineCount > 0 && !(list.Line(lines[0]).Start() == LPOINT{lastX, lastY})) closed = false;
  // Clamping keeps the sign, which a plain cast could lose.
  if (sum > INT64_MAX) {
    area = INT64_MAX;
  } else if (sum < INT64_MIN) {
    area = INT64_MIN;
  } else {
    area = static_cast<std::int64_t>(sum);
  }
  if (probeLine >= 0) {
    CLineRec& l = list.Line(probeLine);
    l.flags |= LR_PROBE;
    probe = Midpoint(l);
  } else {
    // The line before the first is the loop's last; without a valid link the first line serves.
    int before = list.Line(firstLine).prev;
    probe = Midpoint(list.Line(list.IsValid(before) ? before : firstLine));
  }
}

bool CLoopNode::Contains(const CLinesList& list, const std::int32_t* lines, int count,
                         std::int32_t x, std::int32_t y) {
  bool inside = false;
  for (int k = 0; k < count; ++k) {
    // A line counts when it spans the point's y (half-open) and crosses
    // that row right of the point.
    const CLineRec& l = list.Line(lines[k]);
    // Half-open, so a vertex at y 5 between lines spanning 0..5 and 5..9 counts once. Horizontal
    // lines are skipped too, which keeps the division below from a zero divisor.
    if (y < l.MinY() || y >= l.MaxY()) continue;
    double xc = (static_cast<double>(l.x1) - l.x2) * (static_cast<double>(y) - l.y2) /
                    (static_cast<double>(l.y1) - l.y2) +
                l.x2;
    // For the line (10,0)-(10,4) and the point (3,2), xc is 10 and the state flips.
    if (x < xc) inside = !inside;
  }
  return inside;
}

bool CLoopNode::IsDegenerate(const CLinesList& list) const {
  if (lineCount != 2) return false;
  int before = list.Line(firstLine).prev;
  return list.IsValid(before) && list.Line(before).End() == list.Line(firstLine).Start();
}

// Floats hold integers exactly only up to 2^24, so larger bounds may be rounded.
FRECT CLoopNode::Bounds() const {
  FRECT r;
  r.InitLBRT(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX),
             static_cast<float>(maxY));
  return r;
}
