/*
 * Maps float coordinates to 32-bit integers and back by one factor, which ChooseFor lowers for
 * large bounds and otherwise leaves as it was.
 */
#include "geometry/WeldScale.h"

#include <cmath>

void CWeldScale::ChooseFor(const FRECT& b) {
  float width = b.right - b.left;
  float height = b.top - b.bottom;
  if (b.right > 20000 || b.left < -20000 || width > 20000 || height > 20000) {
    factor = 10000.0f;
  } else if (b.right > 2000 || b.left < -2000 || width > 2000 || height > 2000) {
    factor = 100000.0f;
  }
}

bool CWeldScale::Fits(float coordinate) const {
  double v = static_cast<double>(coordinate) * factor;
  return std::fabs(v) <= kLimit;  // false for NaN
}

bool CWeldScale::Fits(const FRECT& b) const {
  return Fits(b.left) && Fits(b.right) && Fits(b.top) && Fits(b.bottom);
}

std::int32_t CWeldScale::ToInt(float coordinate) const {
  double v = static_cast<double>(coordinate) * factor;
  // The negated test catches NaN as well as large values; both must be handled before the cast,
  // which is undefined for them.
  if (!(v <= kLimit)) return v != v ? 0 : kLimit;
  if (v < -kLimit) return -kLimit;
  return static_cast<std::int32_t>(v);  // truncates towards zero
}

float CWeldScale::ToFloat(std::int32_t value) const {
  return static_cast<float>(static_cast<double>(value) / factor);
}
