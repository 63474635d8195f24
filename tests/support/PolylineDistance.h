// The distance of a point from a polyline, for tests that compare outlines
// by their sampled points.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/vec.h"

// The distance of p from the polyline through the points (1e30 for fewer
// than two points).
inline double DistanceToPolyline(const FPOINT& p, const std::vector<FPOINT>& line) {
  double best = 1e30;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const double dx = line[i + 1].x - line[i].x, dy = line[i + 1].y - line[i].y;
    const double length = dx * dx + dy * dy;
    const double t =
        length > 0
            ? std::clamp(((p.x - line[i].x) * dx + (p.y - line[i].y) * dy) / length, 0.0, 1.0)
            : 0.0;
    best = std::min(best, std::hypot(p.x - (line[i].x + t * dx), p.y - (line[i].y + t * dy)));
  }
  return best;
}
