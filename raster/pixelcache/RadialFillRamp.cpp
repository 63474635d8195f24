/*
 * Samples the graphic's blend once for each whole pixel of radius, so anchors 10.7 apart give 11
 * colours; PixelAt may be used only after Setup answers true.
 */
#include "raster/pixelcache/RadialFillRamp.h"

#include "bitmaps/blends/Blender.h"
#include "geometry/fpoint.h"
#include "graphics/Graphic.h"
#include "raster/pixelcache/LinearFillRamp.h"

bool RadialFillRamp::Setup(const CGraphic& graphic, float x1, float y1, float x2, float y2) {
  centreX = x1;
  centreY = y1;
  lastIndex = static_cast<std::int32_t>(FPOINT(x1, y1).DistanceTo(FPOINT(x2, y2)));
  table.clear();
  if (!graphic.Blender) return false;
  table = RampTableFrom(*graphic.Blender, BlendRampColours(*graphic.Blender, lastIndex), true);
  return !table.empty();
}
