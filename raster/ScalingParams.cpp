/*
 * Replaces the scales by their reciprocals and negates offsets and angles in place, refreshing the
 * trigonometric fields only for non-zero angles.
 */
#include "raster/ScalingParams.h"

#include <cmath>

void ScalingParams::Invert() {
  ++inversions;
  scaleX = 1 / scaleX;
  scaleY = 1 / scaleY;
  offsetX = -offsetX;
  offsetY = -offsetY;
  if (slantAngle != 0) {
    slantAngle = -slantAngle;
    tanSlant = std::tan(slantAngle);
  }
  if (rotation != 0) {
    rotation = -rotation;
    cosRotation = std::cos(rotation);
    sinRotation = std::sin(rotation);
  }
}
