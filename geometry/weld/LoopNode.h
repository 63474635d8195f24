// One loop of a weld's line list during the loop classification: where its
// lines lie in the loop set's arrays, its bounds and signed area, the loops
// that contain it and its place in the nesting tree. Nodes refer to each
// other by their index in the set.
#pragma once

#include <cstdint>

#include "geometry/weld/LineRec.h"
#include "geometry/frect.h"

class CLinesList;

class CLoopNode {
 public:
  // States.
  static constexpr int kKeep = 0;
  static constexpr int kWrongDirection = 1;
  static constexpr int kSetAside = 2;

  CLoopNode(int firstLine, int lineBegin) : firstLine(firstLine), lineBegin(lineBegin) {}

  // The loop's lines in order: the first line for -1, then along the next
  // links; -1 after the last (when the next link is negative or leads back
  // to the first line, or a line links to itself).
  int NextLine(const CLinesList& list, int line) const;
  // One pass over the loop's lines (lineCount of them, at `lines`): the
  // bounds, the signed area, whether the loop is closed and the probe
  // point. The probe point is the midpoint of the first line that is
  // neither a loop start as read nor a split point (that line gets
  // LR_PROBE); failing that the midpoint of the line before the first line.
  // The middle of a line rather than its start: a start is a corner, and a
  // corner that the loop shares with another loop it merely touches lies on
  // that loop's outline, where the containment test could answer either
  // way.
  void Measure(CLinesList& list, const std::int32_t* lines);
  // Even-odd test over the given lines of the loop (all of them, or those
  // that may reach y); horizontal lines never count. kOnOutline when the
  // point lies on one of the lines, where the test could answer either
  // way.
  static constexpr int kOutside = 0;
  static constexpr int kInside = 1;
  static constexpr int kOnOutline = -1;
  static int Locate(const CLinesList& list, const std::int32_t* lines, int count, std::int32_t x,
                    std::int32_t y);
  // Two lines that go out and back.
  bool IsDegenerate(const CLinesList& list) const;
  // Every line ends where the next one starts, the last where the first
  // starts.
  bool IsClosed() const { return closed; }
  // The point lies within the bounds, edges included: a closed loop crosses
  // each row an even number of times, so that it can neither contain nor
  // pass through a point left or right of it.
  bool MayReach(const LPOINT& p) const {
    return p.y >= minY && p.y <= maxY && (!closed || (p.x >= minX && p.x <= maxX));
  }
  // The bounds as the float rectangle (left = smallest x, top = largest y).
  FRECT Bounds() const;

  int firstLine;
  int lineBegin;  // the loop's lines start here in the set's line array
  int lineCount = 0;
  int candidateBegin = 0;  // the loops that contain the probe point, in the set
  int candidateCount = 0;
  int parent = -1;
  int firstChild = -1;
  int nextSibling = -1;
  int lastChild = -1;  // the end of the child chain
  int depth = 0;
  int state = kKeep;
  bool closed = false;
  int tests = 0;       // containment tests answered so far
  int bandBegin = -1;  // the loop's bands in the set, once filed
  std::int64_t bandHeight = 1;
  std::int64_t area = 0;  // twice the signed area, kept within 64 bits
  // The bounds in weld integers, exact.
  std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  LPOINT probe;
};
