/*
 * Orders each rectangle's sides, then compares the ranges per axis: x ranges 0..2 and 2..5 share 2
 * and so still overlap.
 */
#include "geometry/RectTests.h"

#include <algorithm>

bool FRECT_Overlaps(const FRECT& a, const FRECT& b) {
  float aLeft = std::min(a.left, a.right), aRight = std::max(a.left, a.right);
  float aBottom = std::min(a.bottom, a.top), aTop = std::max(a.bottom, a.top);
  float bLeft = std::min(b.left, b.right), bRight = std::max(b.left, b.right);
  float bBottom = std::min(b.bottom, b.top), bTop = std::max(b.bottom, b.top);
  return aLeft <= bRight && bLeft <= aRight && aBottom <= bTop && bBottom <= aTop;
}
