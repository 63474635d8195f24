// CMaskBuffer: the raster engine's scratch surface, a top-down 32-bit
// surface of the clip rectangle's size that carries rows of margin above and
// below it (for blurs). Its first pixel is device pixel (x origin, y origin):
// the clip's left edge, and its top edge less the margin.
#pragma once

#include <utility>

#include "render/DIBRenderSurface.h"

class CMaskBuffer : public CDIBRenderSurface {
 public:
  CMaskBuffer() = default;
  ~CMaskBuffer() override = default;

  int GetMargin() override { return marginRows; }
  // The device column and row (relative to the band) of the surface's
  // first pixel.
  int GetXOrigin() const { return xOrigin; }
  int GetYOrigin() const { return yOrigin; }

  // Trades the pixels and the placement with the other mask.
  void Swap(CMaskBuffer& other) noexcept {
    CDIBRenderSurface::Swap(other);
    std::swap(marginRows, other.marginRows);
    std::swap(xOrigin, other.xOrigin);
    std::swap(yOrigin, other.yOrigin);
  }

  int marginRows = 0;
  int xOrigin = 0;
  int yOrigin = 0;
};

namespace MaskBuffer {
// Makes the surface (right - left) x (bottom - top + 2 x margin) pixels,
// top-down, unnamed, with the margin recorded, x origin left and y origin
// top - margin; 1 when it was (re)created, 0 when it already had that size
// (its pixels stay, its origin follows the rectangle). An empty size
// creates nothing and answers 0.
int Create(CMaskBuffer& surface, const RECT& rect, int margin, const char* name);
}  // namespace MaskBuffer
