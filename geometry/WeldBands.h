// Horizontal bands over the y range of a weld's lines, each holding the
// lines (or sweep positions) whose y range reaches into it. The searches
// over the line list use them to test only lines whose y ranges can
// overlap, on top of the x order of the sweep.
#pragma once

#include <cstdint>
#include <vector>

class CLinesList;

class CWeldBands {
 public:
  // Bands over the y range of the list's lines, about twice as high as
  // its lines are on average, at most one band per line.
  explicit CWeldBands(const CLinesList& lines);

  int GetCount() const { return static_cast<int>(bands_.size()); }
  // The band of a y value; values outside the range go to the first or last.
  int BandOf(std::int64_t y) const {
    if (y < bottom_) return 0;
    // By the reciprocal of the height: a division costs far more. For
    // distances below 2^52 the product errs only below an exact multiple of
    // the height, by one, and is put right.
    std::int64_t d = y - bottom_;
    auto b = static_cast<std::int64_t>(static_cast<double>(d) * perHeight_);
    if ((b + 1) * height_ <= d) ++b;
    return b < last_ ? static_cast<int>(b) : static_cast<int>(last_);
  }
  std::vector<std::int32_t>& Band(int b) { return bands_[static_cast<std::size_t>(b)]; }
  // Adds the value to every band from that of y0 to that of y1.
  void Add(std::int32_t value, std::int64_t y0, std::int64_t y1);

 private:
  std::int64_t bottom_ = 0;
  std::int64_t height_ = 1;
  double perHeight_ = 1.0;
  std::int64_t last_ = 0;  // the last band
  std::vector<std::vector<std::int32_t>> bands_;
};
