/*
 * Trades precision for range: a right edge at 15,000 takes factor 100,000, giving 1.5 billion,
 * within kLimit.
 */
#include "geometry/weld/WeldScale.h"

#include <cmath>

void CWeldScale::ChooseFor(const FRECT& b) {
  float width = b.right - b.left;
  float height = b.top - b.bottom;
  // Tested first, since such bounds would also pass the 2,000 test.
  if (b.right > 20000 || b.left < -20000 || width > 20000 || height > 20000) {
    factor = 10000.0f;
  } else if (b.right > 2000 || b.left < -2000 || width > 2000 || height > 2000) {
    factor = 100000.0f;
  }
}

bool CWeldScale::Fits(const FRECT& b) const {
  return Fits(b.left) && Fits(b.right) && Fits(b.top) && Fits(b.bottom);
}
