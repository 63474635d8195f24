// The horizontal bands over the y range of a weld's lines: where they begin,
// how high they are and how many there are. The band searches of the line
// list (geometry/weld/WeldBands.h, geometry/weld/WeldActiveBands.h) file lines by it.
#pragma once

#include <cstdint>
#include <utility>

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
    // A division costs far more than the multiplies below.
    std::int64_t d = y - bottom_;
    std::int64_t b;
    if (d <= static_cast<std::int64_t>(UINT32_MAX)) [[likely]] {
      // A distance of 32 bits is divided exactly by the high half of its
      // product with the rounded-up reciprocal in 64 bits (one multiply);
      // a height of one has no such reciprocal and needs no division.
      b = magic_
              ? static_cast<std::int64_t>(
                    (static_cast<unsigned __int128>(magic_) * static_cast<std::uint64_t>(d)) >> 64)
              : d;
    } else {
      // By the reciprocal as a double: for distances below 2^52 the
      // product errs only below an exact multiple of the height, by one,
      // and is put right.
      b = static_cast<std::int64_t>(static_cast<double>(d) * perHeight_);
      if ((b + 1) * height_ <= d) ++b;
    }
    return b < last_ ? static_cast<int>(b) : static_cast<int>(last_);
  }
  // BandOf(lo) and BandOf(hi) for lo <= hi; the second needs no multiply
  // where hi lies in lo's band, as both ends of most lines do.
  std::pair<int, int> BandsOf(std::int64_t lo, std::int64_t hi) const {
    const int first = BandOf(lo);
    if (first == last_ || hi < bottom_ + (first + 1) * height_) return {first, first};
    return {first, BandOf(hi)};
  }

 private:
  std::int64_t bottom_ = 0;
  std::int64_t height_ = 1;
  double perHeight_ = 1.0;
  std::uint64_t magic_ = 0;  // 2^64 / height rounded up, 0 for a height of one
  std::int64_t last_ = 0;    // the last band
};
