// CPlane: one side wall of an extruded shadow, a closed loop of straight
// lines between an edge of the front outline and the same edge of the back
// outline. It remembers whether its front edge ended a loop of the front
// and the direction its own loop runs in.
#pragma once

#include <cstdint>

#include "geometry/veclist.h"

class CPlane : public VECLIST {
 public:
  CPlane() : VECLIST("VEC") {}

  // Computes the direction of the plane's loop from its first element and
  // keeps that element's direction bits (VT_CW or VT_CCW).
  void SetDirection();

  // 1 when the front edge the plane was made from is the last edge of its
  // loop.
  std::int32_t closesLoop = 0;
  // VT_CW or VT_CCW once SetDirection ran, else 0.
  std::int32_t direction = 0;
};
