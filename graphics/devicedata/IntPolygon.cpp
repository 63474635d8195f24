/*
 * Gives an integer polygon its orientation flag; with fewer than two points the sum stays zero and
 * the flag false.
 */
#include "graphics/devicedata/IntPolygon.h"

#include <cstdint>

void ComputeIntPolygonOrientation(CIntPolygon& polygon) {
  std::int64_t sum = 0;
  const std::vector<POINT>& p = polygon.Points;
  for (std::size_t i = 0; i + 1 < p.size(); ++i)
    sum += static_cast<std::int64_t>(p[i].x) * p[i + 1].y -
           static_cast<std::int64_t>(p[i].y) * p[i + 1].x;
  polygon.Positive = sum > 0;
  polygon.Prepared = true;
}
