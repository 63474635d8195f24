#include "raster/paths/DevicePointList.h"

#include "platform/windows/Timers.h"
#include "raster/paths/SubpixelCoord.h"

long g_RenderOnlyTime = 0;

bool DevicePointList::NextDrawnPoint(DevicePoint& out, std::size_t& index) {
  while (index < points.size()) {
    DevicePoint& p = points[index++];
    if (!(p.flags & DP_DRAWN)) continue;
    if (transformSet) {
      const double x = static_cast<float>(p.x);
      const double y = static_cast<float>(p.y);
      p.tx = static_cast<float>(matrix[0] * x + matrix[2] * y + matrix[4]);
      p.ty = static_cast<float>(matrix[1] * x + matrix[3] * y + matrix[5]);
    }
    out = p;
    return true;
  }
  return false;
}

void DevicePointList::AddToRasterizer(agg::rasterizer_scanline_aa<>& rasterizer) {
  const DWORD start = GetTickCount();
  rasterizer.reset();
  std::size_t index = 0;
  DevicePoint p;
  while (NextDrawnPoint(p, index)) {
    const int x = TruncToSubpixel(p.tx);
    const int y = TruncToSubpixel(p.ty);
    if (p.flags & DP_START) {
      rasterizer.move_to(x, y);
    } else {
      rasterizer.line_to(x, y);
    }
  }
  g_RenderOnlyTime += static_cast<long>(GetTickCount() - start);
}
