// The lines one weld leaves for the weld that follows it on the same list
// (a list of one segment is welded, then welded again as the whole list).
// Going out to vector elements and back in, the lines become points in
// floats, and the deletions of tiny elements after the first weld and the
// clean-ups before the second may change those points. The loops that a
// walk over the first weld's lines shows none of those steps can change are
// handed to the second weld as the vector elements would have carried them;
// the others go out to vector elements and through those steps, in groups
// that give each step what it meets in the whole list, and come back as
// what the steps left. The vector list between the two welds is never
// built whole.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"

class CLinesList;
class VECLIST;

class CWeldHandOver {
 public:
  // The clean-up before a weld, with the values the hand-over judges by:
  // elements shorter than this (at a small turn) go, ...
  static constexpr double kPrecleanMinLength = 0.0008;
  // ... an element whose end lies within this of the one before in x and
  // in y is mended (the vector repair's fine mode), ...
  static constexpr double kRepairNear = 0.001;
  // ... and two joints in a row turning back by about this (degrees) are a
  // double-back and are undone.
  static constexpr double kDoublebackDegrees = 2.0;

  // One point as the converter writes it: a loop's start or a line's end,
  // with the integers it was written from.
  struct Point {
    FPOINT at;
    std::int32_t x, y;
    bool start;
  };

  // Takes the lines' points, in the order the converter writes them, with
  // the lines' scale; `between` runs the steps between the two welds on a
  // vector list (the deletions after a weld, the clean-ups before one).
  // True, and ready, where the lines would be written as lines alone (no
  // chords fitted as arcs) and what the steps leave is lines alone too.
  // Otherwise nothing is held.
  bool Take(CLinesList& lines, bool rebuildArcs, const std::function<void(VECLIST&)>& between);
  bool Ready() const { return ready_; }
  // Marks the points taken; they stay readable until the next Take.
  void Release() { ready_ = false; }
  // The points taken, PointCount() of them.
  const Point* PointData() const { return points_.data(); }
  std::size_t PointCount() const { return count_; }
  // The points' bounds and the count of vector elements they stand for, as
  // the vector list's would be.
  const FRECT& Bounds() const { return bounds_; }
  int ElementCount() const { return elements_; }

 private:
  void Include(const FPOINT& at);

  // The points, as the walk wrote them and then as the groups left them:
  // the first count_ of the storage.
  std::vector<Point> points_;
  std::size_t count_ = 0;
  std::vector<std::size_t> loops_;  // where each loop began in the walk, then its end
  std::vector<char> changes_;       // by loop, whether the steps could change it
  std::vector<FRECT> loopBounds_;   // by loop, its points' bounds
  std::vector<Point> out_;          // what a group's steps left
  FRECT bounds_;
  int elements_ = 0;
  bool ready_ = false;
};
