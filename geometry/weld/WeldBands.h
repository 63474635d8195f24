// Horizontal bands over the y range of a weld's lines, each holding the
// lines (or sweep positions) whose y range reaches into it. The searches
// over the line list use them to test only lines whose y ranges can
// overlap, on top of the x order of the sweep.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/weld/WeldBandLayout.h"

class CLinesList;

class CWeldBands {
 public:
  // Bands over the y range of the list's lines, about twice as high as
  // its lines are on average, at most one band per line.
  explicit CWeldBands(const CLinesList& lines);

  int GetCount() const { return static_cast<int>(bands_.size()); }
  // The band of a y value; values outside the range go to the first or last.
  int BandOf(std::int64_t y) const { return layout_.BandOf(y); }
  std::vector<std::int32_t>& Band(int b) { return bands_[static_cast<std::size_t>(b)]; }
  // Adds the value to every band from that of y0 to that of y1.
  void Add(std::int32_t value, std::int64_t y0, std::int64_t y1);

 private:
  CWeldBandLayout layout_;
  std::vector<std::vector<std::int32_t>> bands_;
};
