// The shared-boundary analysis of one vectorizing run: every boundary
// point learns the colour of its loop and the points of other loops at the
// same pixel corner (its sisters, at most four); where a shared boundary
// begins or ends, or three or more loops meet, the point becomes a corner,
// so that two adjacent regions get their common boundary cut at the same
// places.
#pragma once

#include <cstdint>
#include <vector>

#include "bitmaps/vectorize/PTFArray.h"

struct CSisters {
  std::int32_t index[4] = {-1, -1, -1, -1};  // -1: an empty slot
  int Count() const;
};

class CSisterFinder {
 public:
  // The records, not owned; their side arrays must be built.
  explicit CSisterFinder(CPTFArray* points) : points_(points) {}

  // The colour of every record's loop, colour records included (0 before
  // the first colour record).
  void FindColors();
  // Sorts by x (then y) once and collects, for each point, the points of other
  // loops with exactly its x and y.
  void FindSisters();
  // Sets the corner bit on a point (not the last) whose sisters begin or
  // end there, or that has two sisters or more.
  void MarkSharedCorners();

  const std::vector<CSisters>& GetSisters() const { return sisters_; }
  const std::vector<std::uint32_t>& GetColors() const { return colours_; }
  // True when no loop start lies after the lower index up to and including
  // the higher one.
  bool InSameLoop(int a, int b) const;

 private:
  void SortByX();
  void CollectSisters(int position);
  // The loop colour of the point's first sister; -1 without one (or out of
  // range).
  std::int64_t FirstSisterColour(int i) const;

  CPTFArray* points_;
  std::vector<CSisters> sisters_;
  std::vector<std::uint32_t> colours_;
  std::vector<int> byX_;
  std::vector<int> startsUpTo_;
};
