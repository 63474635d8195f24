// One radar of the next-generation placement: a ray from a point to the
// letter's outline, cut short where it first meets the outline or a wire
// between two placed modules. A plain record copied by value; a cleared
// radar has every field 0.
#pragma once

#include <cstdint>

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

// Bits of NGRadar::flags.
constexpr DWORD NGR_HIDDEN = 0x1;    // not drawn
constexpr DWORD NGR_WIRE_CUT = 0x2;  // ends at a wire
constexpr DWORD NGR_END_MARK = 0x4;  // a square at its end
constexpr DWORD NGR_BALANCED = 0x8;  // member of a balanced pair
constexpr DWORD NGR_CHOSEN = 0x10;   // chosen by a placement step

struct NGRadar {
  DWORD flags = 0;
  FPOINT end;        // where the ray stops
  FPOINT origin;     // where it starts
  double angle = 0;  // from the origin to the end, radians 0..2pi
  double distance = 0;
  double distanceSq = 0;
  double reach = 0;
  std::int32_t index = 0;
  COLORREF colour = 0;

  void Clear() { *this = NGRadar(); }
  // Length, squared length and angle from origin and end.
  void Measure() {
    distanceSq = static_cast<double>(end.x - origin.x) * (end.x - origin.x) +
                 static_cast<double>(end.y - origin.y) * (end.y - origin.y);
    distance = origin.DistanceTo(end);
  }
};
