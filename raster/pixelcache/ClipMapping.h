// ClipMapping: how layout points land in the pixels of the graphic's cache:
// the view mapping of the current render surface (world rectangle, its
// device rectangle, the surface's clip rectangle and the scales) plus the
// cache origin's shift. px = (x - world left) x scaleX + offsetX,
// py = deviceHeight - (y - world bottom) x scaleY + offsetY, in floats.
#pragma once

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CRealWnd;
class CRenderSurface;

namespace pixelcache {

struct ClipMapping {
  int shiftX = 0, shiftY = 0;
  float world[4] = {0, 0, 0, 0};  // left, top, right, bottom (layout units)
  int device[4] = {0, 0, 0, 0};
  int clip[4] = {0, 0, 0, 0};
  float deviceWidth = 0, deviceHeight = 0;
  float scaleX = 0, scaleY = 0;
  float offsetX = 0, offsetY = 0;

  FPOINT Map(const FPOINT& layout) const {
    return FPOINT((layout.x - world[0]) * scaleX + offsetX,
                  deviceHeight - (layout.y - world[3]) * scaleY + offsetY);
  }
};

// The mapping of the view's window onto the surface: world and device
// rectangles of the window, the clip the given rectangle (else the
// surface's rectangle, else the device rectangle), the sizes and scales;
// shift and offsets 0. A null window leaves a zero mapping.
void BuildSurfaceViewMapping(ClipMapping& mapping, const CRealWnd* window, CRenderSurface* surface,
                             const RECT* rect);

}  // namespace pixelcache
