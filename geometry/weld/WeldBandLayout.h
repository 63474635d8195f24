// The horizontal bands over the y range of a weld's lines: where they begin,
// how high they are and how many there are. The band searches of the line
// list (geometry/weld/WeldBands.h, geometry/weld/WeldActiveBands.h) file lines by it.
#pragma once

#include <cstdint>

class CLinesList;

class CWeldBandLayout {
 public:
  // Bands over the y range of the list's lines, about twice as high as
  // its lines are on average, at most one band per line.
  explicit CWeldBandLayout(const CLinesList& lines);
  // One band.
  CWeldBandLayout() = default;

  int GetCount() const { return static_cast<int>(last_ + 1); }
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

 private:
  std::int64_t bottom_ = 0;
  std::int64_t height_ = 1;
  double perHeight_ = 1.0;
  std::int64_t last_ = 0;  // the last band
};
