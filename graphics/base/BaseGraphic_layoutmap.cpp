// The mapping of layout points back into a graphic's own units: the exact
// inverse of MapLocalToLayout.
#include <cmath>

#include "graphics/base/BaseGraphic.h"

FPOINT& CBaseGraphic::LayoutToLocalInto(const FPOINT& layoutPoint, FPOINT& out) const {
  FPOINT p = layoutPoint;
  if (scale == 0 || xScale == 0) return out = p;
  if (Rotation != 0) p.RotateAround(Org, -Rotation);
  // The shear used the slanted x, so it is undone first.
  if (Shear != 0) p.y = static_cast<float>(p.y - std::tan(Shear) * (p.x - Org.x));
  if (Italic != 0) p.x = static_cast<float>(p.x - std::tan(Italic) * (p.y - Org.y));
  if (xScale != 1) p.x = Org.x + (p.x - Org.x) / xScale;
  p.x = (p.x - Org.x) / scale;
  p.y = (p.y - Org.y) / scale;
  return out = p;
}
