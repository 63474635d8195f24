// The boundary records of one vectorizing run: the tracer's output as PTF
// records, with side arrays of their points and kinds that the later
// stages read and mark.
#pragma once

#include <cstdint>
#include <vector>

#include "bitmaps/vectorize/ColorRegionTracer.h"

// Kind bits of a boundary record; 0 is a colour record, whose x and y both
// hold the loop's colour.
constexpr std::uint32_t PTF_START = 0x1;
constexpr std::uint32_t PTF_LINE = 0x2;
constexpr std::uint32_t PTF_END = 0x10;
constexpr std::uint32_t PTF_CORNER = 0x1000;

struct PTF {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int16_t kind = 0;
};

class CPTFArray : public std::vector<PTF> {
 public:
  using Point = ColorRegionTracer::Point;

  // The size becomes count; each record takes its point and kind.
  void SetFromRuns(const Point* points, const std::int16_t* kinds, int count);
  // The side arrays sized to the records, with x, y and kind of each.
  void BuildPointArrays();

  // The side arrays (valid after BuildPointArrays).
  std::vector<Point> points;
  std::vector<std::int16_t> kinds;
};

// Fills the axis-parallel gaps of the records in place: between two
// consecutive boundary points on one column (or else one row) more than a
// pixel apart, the points between are added with the first one's kind less
// the start bit. Diagonal gaps stay; a colour record stops the filling.
// Throws std::invalid_argument on an empty array, leaving it unchanged.
void CollapseRuns(CPTFArray& array);
