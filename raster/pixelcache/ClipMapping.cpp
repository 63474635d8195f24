/*
 * Derives the layout-to-device part of a ClipMapping from a window's world and device rectangles.
 * The shift and offsets come out 0, and SetClipMapping fills them in afterwards from the clip and
 * the cache origin.
 */
#include "raster/pixelcache/ClipMapping.h"

#include "geometry/device/RealWnd.h"
#include "render/RenderSurface.h"

namespace pixelcache {

void BuildSurfaceViewMapping(ClipMapping& mapping, const CRealWnd* window, CRenderSurface* surface,
                             const RECT* rect) {
  mapping = ClipMapping{};
  if (!window) return;
  const FRECT& w = window->GetWorld();
  mapping.world[0] = w.left;
  mapping.world[1] = w.top;
  mapping.world[2] = w.right;
  mapping.world[3] = w.bottom;
  const RECT& d = window->m_DevRect;
  mapping.device[0] = d.left;
  mapping.device[1] = d.top;
  mapping.device[2] = d.right;
  mapping.device[3] = d.bottom;
  RECT clip = d;
  if (rect)
    clip = *rect;
  else if (surface)
    clip = surface->GetSurfaceRect();
  mapping.clip[0] = clip.left;
  mapping.clip[1] = clip.top;
  mapping.clip[2] = clip.right;
  mapping.clip[3] = clip.bottom;
  mapping.deviceWidth = static_cast<float>(d.right - d.left);
  mapping.deviceHeight = static_cast<float>(d.bottom - d.top);
  const float worldWidth = w.right - w.left;
  const float worldHeight = w.top - w.bottom;
  // A world extent of 0 gives scale 0 instead of a division by zero. Otherwise a device width of
  // 200 over a world width of 50 gives 4 pixels per layout unit.
  mapping.scaleX = worldWidth != 0 ? mapping.deviceWidth / worldWidth : 0;
  mapping.scaleY = worldHeight != 0 ? mapping.deviceHeight / worldHeight : 0;
}

}  // namespace pixelcache
