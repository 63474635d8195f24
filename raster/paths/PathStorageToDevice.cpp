#include "raster/paths/PathStorageToDevice.h"

#include "geometry/device/RealWnd.h"

VIEWMAPPING ViewMappingOf(const CRealWnd& view) {
  VIEWMAPPING m;
  const FRECT& world = view.GetWorld();
  const RECT device = view.GetDeviceRect();
  m.worldLeft = world.left;
  m.worldBottom = world.bottom;
  m.worldWidth = world.Width();
  m.worldHeight = world.Height();
  m.deviceLeft = device.left;
  m.deviceTop = device.top;
  m.deviceWidth = device.right - device.left;
  m.deviceHeight = device.bottom - device.top;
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
    y = v.deviceHeight - (y - v.worldBottom) * ys + v.deviceTop;
    path.modify_vertex(i, x, y);
  }
}

void TransformPathStorageToDevice(agg::path_storage& path, const CRealWnd& view, unsigned first) {
  TransformPathStorageToDevice(path, ViewMappingOf(view), first);
}
