/*
 * Derives the mapping between layout units and device pixels from two rectangles, applies it to
 * points and compares two such mappings. ToDevice relies on the origin, size and scales that
 * InitEngineClipState computes.
 */
#include "raster/EngineClipState.h"

void EngineClipState::ToDevice(double x, double y, double& px, double& py) const {
  px = (x - world[0]) * xScale + origin[0];
  // Layout y grows upwards and device y downwards, so the scaled height is subtracted: size 100,
  // yScale 2 and a point 10 above the world bottom give 80 plus the origin.
  py = size[1] - (y - world[3]) * yScale + origin[1];
}

void InitEngineClipState(EngineClipState& s, const float world[4], const int device[4],
                         const int clip[4], int bandOffset) {
  for (int i = 0; i < 4; ++i) {
    s.world[i] = world[i];
    s.device[i] = device[i];
    s.clip[i] = clip[i];
  }
  s.bandOffset = bandOffset;
  s.valid = 1;
  s.origin[0] = device[0];
  s.origin[1] = device[1];
  s.size[0] = device[2] - device[0];
  s.size[1] = device[3] - device[1];
  s.worldWidth = world[2] - world[0];
  s.worldHeight = world[1] - world[3];
  s.xScale = s.worldWidth != 0 ? s.size[0] / static_cast<double>(s.worldWidth) : 0;
  s.yScale = s.worldHeight != 0 ? s.size[1] / static_cast<double>(s.worldHeight) : 0;
  s.xInvScale = s.size[0] != 0 ? s.worldWidth / static_cast<double>(s.size[0]) : 0;
  s.yInvScale = s.size[1] != 0 ? s.worldHeight / static_cast<double>(s.size[1]) : 0;
  s.clampBox[0] = clip[0] * 256;
  s.clampBox[1] = clip[3] * 256;
  s.clampBox[2] = clip[2] * 256;
  s.clampBox[3] = clip[1] * 256;
}

// Clip, clamp box and band offset are not compared, so views differing only in these count as
// equal.
bool SameClipState(const EngineClipState& a, const EngineClipState& b) {
  for (int i = 0; i < 4; ++i) {
    if (a.world[i] != b.world[i] || a.device[i] != b.device[i]) return false;
  }
  return a.xInvScale == b.xInvScale && a.yInvScale == b.yInvScale;
}
