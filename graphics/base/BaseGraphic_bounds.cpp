// Unit conversions of the bounds helpers.
#include "graphics/base/BaseGraphic.h"

// The member's own factors are divided out first, then its group's: with xScale 1 and scale 2 on
// both, 8 becomes 4, then 2.
float CBaseGraphic::ScaleToLocal(float length) const {
  float value = length / xScale / scale;
  if (OwnerGroup) value = value / OwnerGroup->xScale / OwnerGroup->scale;
  return value;
}

FPOINT CBaseGraphic::LocalToLayoutPoint(float x, float y) const {
  FPOINT p(x, y);
  MapLocalToLayout(p);
  return p;
}

float CBaseGraphic::LayoutToLocalLength(float length) const { return length / scale; }
