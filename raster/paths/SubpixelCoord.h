// The one conversion of a coordinate into the rasterizer's 32-bit integer
// grid: truncated toward zero, and held within the range of the type so
// that a point far off the surface never overflows the conversion.
#pragma once

#include <cstdint>
#include <limits>

template <class Real>
inline int TruncToSubpixel(Real v) {
  constexpr Real lo = static_cast<Real>(std::numeric_limits<int>::min());
  constexpr Real hi = static_cast<Real>(std::numeric_limits<int>::max());
  if (!(v > lo)) return std::numeric_limits<int>::min();  // also NaN
  if (v >= hi) return std::numeric_limits<int>::max();
  if constexpr (sizeof(Real) > sizeof(double)) {
    // Extended precision: truncate through double (one fast conversion),
    // then undo the rounding to double where it crossed an integer.
    std::int64_t t = static_cast<std::int64_t>(static_cast<double>(v));
    if (v >= 0 && static_cast<Real>(t) > v) --t;
    if (v < 0 && static_cast<Real>(t) < v) ++t;
    return static_cast<int>(t);
  } else {
    return static_cast<int>(v);  // the conversion truncates toward zero
  }
}
