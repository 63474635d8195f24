// The integer scale of a weld: vector coordinates become 32-bit integers
// (truncated towards zero after multiplying by the factor) so that crossing
// tests and joins compare exactly, and integers become coordinates again by
// dividing by it.
#pragma once

#include <cmath>
#include <cstdint>

#include "geometry/frect.h"

class CWeldScale {
 public:
  // The factor a weld starts from and keeps for small drawings.
  static constexpr float kResting = 1000000.0f;
  // The largest integer magnitude a converted coordinate may have. The rest
  // of the 32-bit range is headroom for the small moves the coincident
  // adjustment makes and for the sums of two coordinates.
  static constexpr std::int32_t kLimit = 2147483647 - (1 << 20);

  float factor = kResting;

  // Chooses the factor from the bounds of the list to weld: 10,000 for
  // drawings reaching beyond 20,000 units (or wider or taller than that),
  // 100,000 beyond 2,000 units, else the factor stays as it is.
  void ChooseFor(const FRECT& bounds);
  // True when every point of the bounds converts within kLimit; false also
  // for bounds that are not numbers.
  bool Fits(const FRECT& bounds) const;
  // The conversions of single coordinates are inline: they run for every
  // point going into and coming out of a weld.
  bool Fits(float coordinate) const {
    const double v = static_cast<double>(coordinate) * factor;
    return std::fabs(v) <= kLimit;  // false for NaN
  }
  // Truncation of coordinate x factor; a value beyond kLimit (or not a
  // number) is clamped to the limit, so conversion never overflows. Callers
  // test Fits first.
  std::int32_t ToInt(float coordinate) const {
    const double v = static_cast<double>(coordinate) * factor;
    if (!(v <= kLimit)) return v != v ? 0 : kLimit;
    if (v < -kLimit) return -kLimit;
    return static_cast<std::int32_t>(v);  // truncates towards zero
  }
  float ToFloat(std::int32_t value) const {
    return static_cast<float>(static_cast<double>(value) / factor);
  }
};
