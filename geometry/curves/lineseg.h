// LINESEG: the straight segment record of the outline, neon and LED code: its
// two end points, its direction (stored when the record is made, not when an
// end moves later) and the link fields those callers keep in it.
#pragma once

#include <cstdint>

#include "geometry/fpoint.h"

struct LINESEG {
  FPOINT start;
  FPOINT end;
  double angle;        // direction from start to end, 0..2pi
  std::int32_t link;   // -1 when unset
  std::int16_t order;  // 16-bit link, the order number of a line; -1 when unset
  std::int32_t value;
  double param;
  // Further fields the outline and neon code keep with a line; copied only.
  std::int32_t extra[4];

  LINESEG() { InitPoints(FPOINT(0, 0), FPOINT(0, 0)); }

  // Both points, the direction from start to end (FPOINT::AngleTo), links
  // -1 and the value and parameter 0.
  void InitPoints(const FPOINT& from, const FPOINT& to);
  // From a point along a direction for a length; fields as InitPoints, the
  // direction being the one given.
  void InitPolar(const FPOINT& from, double direction, float length);
  // The point's distance from the infinite line through the two ends (from
  // the start for a segment of no length).
  double DistanceToLine(const FPOINT& p) const;
  // The point lies closer than the tolerance to the line and, with
  // endCheck, its perpendicular foot lies strictly between the two ends.
  bool ProjectsWithin(const FPOINT& p, double tolerance, bool endCheck) const;
  // Both ends moved by (dx, dy); the direction stays.
  void Offset(float dx, float dy) {
    start = FPOINT(start.x + dx, start.y + dy);
    end = FPOINT(end.x + dx, end.y + dy);
  }
};
