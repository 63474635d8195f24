// CPolylineRows: VECLIST::IsPointInside over one flattened outline (a
// PLNODE list) for many points that share horizontal rows, as a grid of
// sample points does. The loops, their segments and the direction each
// loop counts with are taken once from the list; a row then holds every
// counted loop's crossings sorted, so that a point of the row is tested by
// a binary search per loop instead of a walk over the whole outline. The
// result is the same as IsPointInside on that list, point for point.
// Building is not thread-safe; the object and its rows may then be read
// from several threads.
#pragma once

#include <vector>

class LIST;

class CPolylineRows {
 public:
  // The crossings of one row, per counted loop, sorted.
  struct Row {
    std::vector<std::vector<double>> loops;
  };

  explicit CPolylineRows(LIST* polyline);

  Row MakeRow(float y) const;
  bool IsInside(const Row& row, float x) const;
  bool IsEmpty() const { return loops_.empty(); }

 private:
  struct Segment {
    double x1, y1, x2, y2;  // the node, then the one before it
  };
  // A loop end of the walk: its segments since the last start or end and
  // whether it counts as clockwise.
  struct Loop {
    std::size_t first, last;
    bool clockwise;
  };
  std::vector<Segment> segments_;
  std::vector<Loop> loops_;
};
