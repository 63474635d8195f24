// One loop of a weld's line list during the loop classification: its
// lines, bounds and signed area, the loops that contain it and its place in
// the nesting tree.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/LineRec.h"
#include "geometry/LoopSet.h"
#include "geometry/frect.h"

class CLinesList;

class CLoopNode {
 public:
  // States.
  static constexpr int kKeep = 0;
  static constexpr int kWrongDirection = 1;
  static constexpr int kSetAside = 2;

  // Counts the loop's lines and takes their bounds.
  CLoopNode(int firstLine, CLinesList& owner);

  // The loop's lines in order: the first line for -1, then along the next
  // links; -1 after the last (when the next link is negative or leads back
  // to the first line).
  int NextLine(int line) const;
  // The midpoint of the first line that is neither a loop start as read
  // nor a split point (that line gets LR_PROBE); failing that the midpoint
  // of the loop's last line.
  LPOINT ProbePoint();
  // Even-odd test over the line copy; horizontal lines never count.
  bool Contains(std::int32_t x, std::int32_t y) const;
  // Two lines that go out and back.
  bool IsDegenerate() const;
  // Twice the signed area, sum of x1 y2 - x2 y1 over the lines (kept
  // within 64 bits; only its sign matters).
  std::int64_t ComputeArea() const;
  void FillLineCopy();
  // Every line ends where the next one starts, the last where the first
  // starts.
  bool IsClosed() const;

  CLinesList* owner;
  int firstLine;
  CLoopSet candidates;
  CLoopNode* parent = nullptr;
  CLoopNode* firstChild = nullptr;
  CLoopNode* nextSibling = nullptr;
  CLoopNode* lastChild = nullptr;  // the end of the child chain
  int depth = 0;
  int state = kKeep;
  std::int64_t area = 0;
  int lineCount = 0;
  FRECT bounds;
  // The same bounds in weld integers, exact.
  std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  std::vector<CLineRec> lineCopy;

 private:
  // Files the lines of a long copy by rows of their y ranges, so that the
  // point-in-loop test looks only at the lines of the point's row.
  void FileBands();

  std::int64_t bandHeight_ = 1;
  std::vector<std::int32_t> bandStart_;  // per band, into bandLines_; empty: no bands
  std::vector<std::int32_t> bandLines_;  // indices into lineCopy
};
