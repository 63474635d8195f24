#include "geometry/weld/LoopNode.h"

#include <algorithm>
#include <cmath>

#include "geometry/weld/LinesList.h"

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

LPOINT Midpoint(const CLineRec& l) {
  return {static_cast<std::int32_t>((static_cast<std::int64_t>(l.x1) + l.x2) / 2),
          static_cast<std::int32_t>((static_cast<std::int64_t>(l.y1) + l.y2) / 2)};
}

}  // namespace

void CLoopNode::Measure(CLinesList& list, const std::int32_t* lines) {
  // In locals, so that the loop keeps them in registers instead of storing
  // the members for every line.
  __int128 sum = 0;
  int probeLine = -1;
  bool isClosed = lineCount > 0;
  std::int32_t loX = INT32_MAX, loY = INT32_MAX, hiX = INT32_MIN, hiY = INT32_MIN;
  std::int32_t lastX = 0, lastY = 0;
  for (int k = 0; k < lineCount; ++k) {
    const CLineRec& l = list.Line(lines[k]);
    const std::int32_t x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
    loX = std::min(loX, std::min(x1, x2));
    hiX = std::max(hiX, std::max(x1, x2));
    loY = std::min(loY, std::min(y1, y2));
    hiY = std::max(hiY, std::max(y1, y2));
    // Each line begins where the one before it ends.
    if (k > 0 && (x1 != lastX || y1 != lastY)) isClosed = false;
    lastX = x2;
    lastY = y2;
    sum += static_cast<__int128>(x1) * y2 - static_cast<__int128>(x2) * y1;
    if (probeLine < 0 && !(l.flags & (LR_SPLITSTART | LR_SPLIT))) probeLine = lines[k];
  }
  minX = loX;
  minY = loY;
  maxX = hiX;
  maxY = hiY;
  closed = isClosed;
  if (lineCount > 0 && !(list.Line(lines[0]).Start() == LPOINT{lastX, lastY})) closed = false;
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
    int before = list.Line(firstLine).prev;
    probe = Midpoint(list.Line(list.IsValid(before) ? before : firstLine));
  }
}

int CLoopNode::Locate(const CLinesList& list, const std::int32_t* lines, int count, std::int32_t x,
                      std::int32_t y) {
  bool inside = false;
  for (int k = 0; k < count; ++k) {
    // A line counts when it spans the point's y (half-open) and crosses
    // that row right of the point.
    const CLineRec& l = list.Line(lines[k]);
    if (y < l.MinY() || y > l.MaxY()) continue;
    if (y == l.MaxY()) {
      // The top row of the line, or a horizontal line: it does not count,
      // but the point may lie on it.
      if (l.y1 == l.y2 ? (x >= l.MinX() && x <= l.MaxX())
                       : (x == (l.y1 > l.y2 ? l.x1 : l.x2))) {
        return kOnOutline;
      }
      continue;
    }
    double xc = (static_cast<double>(l.x1) - l.x2) * (static_cast<double>(y) - l.y2) /
                    (static_cast<double>(l.y1) - l.y2) +
                l.x2;
    if (x < xc) inside = !inside;
    if (std::fabs(x - xc) < 2 && l.Side(x, y) == 0) return kOnOutline;
  }
  return inside ? kInside : kOutside;
}

bool CLoopNode::IsDegenerate(const CLinesList& list) const {
  if (lineCount != 2) return false;
  int before = list.Line(firstLine).prev;
  return list.IsValid(before) && list.Line(before).End() == list.Line(firstLine).Start();
}

FRECT CLoopNode::Bounds() const {
  FRECT r;
  r.InitLBRT(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX),
             static_cast<float>(maxY));
  return r;
}
