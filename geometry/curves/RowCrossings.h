// CRowCrossings: where a straight row crosses the outline of a vector
// list, for testing many points along the row against the outline at
// once. The row is a line from an origin in a direction; each segment of
// the outline (lines from one end point to the next, curves by their
// chords) that runs from one side of the line to the other crosses it at a
// distance along the row. A point of the row lies inside the outline when
// an odd number of crossings lies beyond it (the even-odd rule, which for
// properly nested loops is the nesting rule of VECLIST::IsPointInside).
#pragma once

#include <vector>

#include "geometry/fpoint.h"

class VECLIST;

class CRowCrossings {
 public:
  // The segments of the list, each from the end of one element to the end
  // of the next within a loop.
  explicit CRowCrossings(VECLIST& list);

  // The crossings of the row from the origin in the direction (radians),
  // sorted by their distance along the row.
  void SetRow(const FPOINT& origin, double direction);
  // Whether the point at the distance along the row lies inside.
  bool IsInside(double along) const;
  const std::vector<double>& Crossings() const { return crossings_; }

 private:
  struct Segment {
    double ax, ay, bx, by;
  };
  std::vector<Segment> segments_;
  std::vector<double> crossings_;
};
