// One projection of a poly radar: a ray cast outward from a point of the
// small ellipse around a placed module to the first letter wall (or other
// module's ellipse) it meets. A plain record, copied by value.
#pragma once

#include <cstdint>

#include "geometry/curves/fpolar.h"
#include "geometry/curves/lineseg.h"
#include "geometry/fpoint.h"

struct CPolyRadarProjection {
  // The bearing from the origin to the hit.
  double Angle() const { return origin.AngleTo(hit); }
  // The distance from the origin to the hit.
  double Length() const { return origin.DistanceTo(hit); }

  std::int32_t index = 0;           // number of the hit in the order found, from 2
  FPOINT origin;                    // the ellipse point the ray starts from
  LINESEG wall;                     // the node-to-node segment the ray hit
  FPOINT hit;                       // the crossing
  FPOLAR ray;                       // direction of the ray and its (clipped) length
  double incidence = 0;             // absolute angle between the ray and the wall
  std::int32_t wallRef = 0;         // placeRef of the node ending the wall segment
  std::uint8_t is_right_angle = 0;  // the ray meets the wall nearly square
};
