// A list of points with a device transform, fed straight into the engine's
// scanline rasterizer as move-to and line-to commands in 1/256 pixel. The
// transform already holds the rasterizer's factor 256. Only points marked
// drawn (bit 31) reach the rasterizer; bit 0 starts a loop.
#pragma once

#include <cstddef>
#include <vector>

#include <agg2/agg_rasterizer_scanline_aa.h>

#include "platform/windows/WinTypes.h"

constexpr DWORD DP_START = 0x1;
constexpr DWORD DP_DRAWN = 0x80000000;

struct DevicePoint {
  double x = 0;  // layout units, before the device transform
  double y = 0;
  DWORD flags = 0;
  float tx = 0;  // transformed, 1/256 device pixel
  float ty = 0;
};

// Milliseconds spent adding device point lists to the rasterizer; the
// timed screen drawing resets it and reports it.
extern long g_RenderOnlyTime;

class DevicePointList {
 public:
  // From index on, the next drawn point: its transformed position is
  // computed (when the transform is set) and stored, and the point is
  // copied to out. The index moves past every point looked at. False when
  // no drawn point follows.
  bool NextDrawnPoint(DevicePoint& out, std::size_t& index);
  // Resets the rasterizer and adds every drawn point, truncated toward
  // zero; a move closes the loop before it.
  void AddToRasterizer(agg::rasterizer_scanline_aa<>& rasterizer);

  std::vector<DevicePoint> points;
  double matrix[6] = {1, 0, 0, 1, 0, 0};  // sx, shy, shx, sy, tx, ty
  bool transformSet = false;
};
