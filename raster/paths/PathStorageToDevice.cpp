/*
 * Converts path vertices in place from layout units to window pixels, with scales taken from the
 * view's world and device sizes. The overload for the engine state only gathers the numbers and
 * calls the other. A second run would map the same vertices again, so first must lie past those
 * already converted.
 */
#include "raster/paths/PathStorageToDevice.h"

#include "raster/EngineClipState.h"

VIEWMAPPING ViewMappingOf(const EngineClipState& state) {
  VIEWMAPPING m;
  m.worldLeft = state.WorldLeft();
  m.worldBottom = state.WorldBottom();
  m.worldWidth = state.worldWidth;
  m.worldHeight = state.worldHeight;
  m.deviceLeft = state.origin[0];
  m.deviceTop = state.origin[1];
  m.deviceWidth = state.size[0];
  m.deviceHeight = state.size[1];
  return m;
}

void TransformPathStorageToDevice(agg::path_storage& path, const VIEWMAPPING& v, unsigned first) {
  if (v.worldWidth == 0 || v.worldHeight == 0) return;
  const double xs = static_cast<double>(v.deviceWidth) / v.worldWidth;
  const double ys = static_cast<double>(v.deviceHeight) / v.worldHeight;
  for (unsigned i = first; i < path.total_vertices(); ++i) {
    double x = 0, y = 0;
    const unsigned cmd = path.vertex(i, &x, &y);
    if (agg::is_stop(cmd)) break;
    if (!agg::is_vertex(cmd)) continue;
    x = (x - v.worldLeft) * xs + v.deviceLeft;
    // With device height 100, world bottom 0, scale 2 and device top 10, a y of 20 gives 100 - 40
    // + 10 = 70.
    y = v.deviceHeight - (y - v.worldBottom) * ys + v.deviceTop;
    path.modify_vertex(i, x, y);
  }
}

void TransformPathStorageToDevice(agg::path_storage& path, const EngineClipState& state,
                                  unsigned first) {
  TransformPathStorageToDevice(path, ViewMappingOf(state), first);
}
