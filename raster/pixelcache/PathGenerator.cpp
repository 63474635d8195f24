/*
 * Unions the rotated bounds of the listed graphics, starting from an inverted rectangle that an
 * empty list returns.
 */
#include "raster/pixelcache/PathGenerator.h"

#include "graphics/base/BaseGraphic.h"

FRECT CPathGenerator::GetRotatedBounds() const {
  FRECT bounds = FRECT::Inverted();
  for (const CBaseGraphic* g : graphics_) bounds.Union(CBaseGraphic::GetRotatedBounds(g));
  return bounds;
}
