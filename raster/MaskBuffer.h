// CMaskBuffer: the raster engine's scratch surface, a top-down 32-bit
// surface that carries rows of margin above and below the band (for blurs),
// so that its y origin is minus the margin.
#pragma once

#include "render/DIBRenderSurface.h"

class CMaskBuffer : public CDIBRenderSurface {
 public:
  CMaskBuffer() = default;
  ~CMaskBuffer() override = default;

  int GetMargin() override { return marginRows; }
  // The device row of the surface's first row relative to the band.
  int GetYOrigin() const { return yOrigin; }

  int marginRows = 0;
  int yOrigin = 0;
};

namespace MaskBuffer {
// Makes the surface (right - left) x (bottom - top + 2 x margin) pixels,
// top-down, unnamed, with the margin recorded and y origin -margin; 1 when
// it was (re)created, 0 when it already had that size (its pixels stay).
// An empty size creates nothing and answers 0.
int Create(CMaskBuffer& surface, const RECT& rect, int margin, const char* name);
}  // namespace MaskBuffer
