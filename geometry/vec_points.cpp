// Moving and scaling every point of one element.
#include "geometry/vec.h"

void VEC::OffsetPoints(const FPOINT& offset) {
  // An element with flags 0 is a colour element without geometry, so its fields stay untouched.
  if (flags == 0) return;
  end.x += offset.x;
  end.y += offset.y;
  if (flags & (VT_ARC | VT_BEZIER)) {
    aux.x += offset.x;
    aux.y += offset.y;
  }
  if (flags & VT_BEZIER) {
    const FPOINT cp1 = GetCP1();
    SetCP1(FPOINT(cp1.x + offset.x, cp1.y + offset.y));
  }
}

void VEC::ScalePoints(double factor) {
  if (flags == 0) return;
  const auto scaled = [factor](const FPOINT& p) {
    return FPOINT(static_cast<float>(p.x * factor), static_cast<float>(p.y * factor));
  };
  end = scaled(end);
  // Scaling is about the origin; an arc's sweep stays, since even a negative factor is only a half
  // turn.
  if (flags & (VT_ARC | VT_BEZIER)) aux = scaled(aux);
  if (flags & VT_BEZIER) SetCP1(scaled(GetCP1()));
}
