/*
 * Refills a placement record from a graphic's fields, discarding what it held.
 */
#include "raster/PlacementParams.h"

#include "graphics/base/BaseGraphic.h"

PLACEMENT& MakePlacementParams(PLACEMENT& p, const CBaseGraphic& g) {
  p = PLACEMENT();
  // An xScale of 1.5 at scale 2 gives sx 3, sy 2.
  p.sx = static_cast<double>(g.xScale) * g.scale;
  p.sy = g.scale;
  p.tx = g.Org.x;
  p.ty = g.Org.y;
  p.slant = g.Italic;
  p.shear = g.Shear;
  p.rotation = g.Rotation;
  p.inverted = 0;
  p.Prepare();
  return p;
}
