// The lanes of return tape across the material: as many as whole tapes
// and gaps fit in the material width, each with its used length. Strips go
// longest first, each into the lane used least (the lowest on a tie), a
// gap after what the lane holds already.
#pragma once

#include <vector>

#include "geometry/fpoint.h"

class ReturnTapeLanes {
 public:
  ReturnTapeLanes(float materialWidth, float tapeWidth, float gap);

  int Count() const { return static_cast<int>(used_.size()); }
  // The lower left corner of each strip, by the strips' widths in their
  // given order; empty when no lane fits.
  std::vector<FPOINT> Place(const std::vector<float>& widths);

 private:
  float pitch_;
  float gap_;
  std::vector<float> used_;
};
