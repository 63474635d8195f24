// The raster engine's view record: the mapping between layout units (y up)
// and device pixels (y down) of one paint, with the clip rectangle of the
// band and the clamp box that node arrays clamp their rasterized points to.
// Node arrays keep a copy of the view their cells were made for and compare
// it with the engine's through SameClipState.
#pragma once

#include "platform/windows/WinTypes.h"

class CAGGEngine2;

struct EngineClipState {
  float world[4] = {0, 0, 0, 0};  // left, top, right, bottom (top > bottom)
  int device[4] = {0, 0, 0, 0};   // left, top, right, bottom
  int clip[4] = {0, 0, 0, 0};     // clip rectangle, device pixels
  int origin[2] = {0, 0};         // device left and top
  int size[2] = {0, 0};           // device width and height
  double xScale = 0;              // device width / world width
  double yScale = 0;
  double xInvScale = 0;  // world width / device width
  double yInvScale = 0;
  float worldWidth = 0;
  float worldHeight = 0;
  int bandOffset = 0;  // device row of the band's first row
  BYTE valid = 0;      // 1 once set
  CAGGEngine2* owner = nullptr;
  // Minimum x, maximum y, maximum x, minimum y in 1/256 pixel: the clip
  // rectangle, where clamped rasterization keeps its points.
  int clampBox[4] = {0, 0, 0, 0};

  float WorldLeft() const { return world[0]; }
  float WorldBottom() const { return world[3]; }

  // Device pixels of a layout point: x' = (x - world left) x xScale +
  // origin x, y' = device height - (y - world bottom) x yScale + origin y.
  void ToDevice(double x, double y, double& px, double& py) const;
};

// The view record under its second name.
using RASTERVIEW = EngineClipState;

// Sets world, device, clip and band offset, valid to 1, and recomputes the
// origin, size, the four scales and the clamp box. A zero world or device
// extent leaves the scales that depend on it at 0.
void InitEngineClipState(EngineClipState& state, const float world[4], const int device[4],
                         const int clip[4], int bandOffset);

// The engine's equality test: the same world rectangle, device rectangle
// and inverse scales.
bool SameClipState(const EngineClipState& a, const EngineClipState& b);
