// The mask steps of the fill sources: the value of an engine mask surface
// at a pixel (byte 0, blue, of its pixel there) scales the alpha (multiply
// form) or becomes it (copy form). Only rows are tested: a mask is made at
// least as wide as what is drawn through it, and a pixel on a row outside
// the mask keeps its alpha (255 in copy form).
#pragma once

#include <cstddef>
#include <cstdint>

#include "raster/pixfmt/EnginePixel.h"

class CDIBRenderSurface;
class CMaskBuffer;

// The rows of a mask surface as the steps read them: row r (0 the first
// row, r = y - origin row) starts at top + r x rowStep bytes, whether the
// surface stores its rows top-down or bottom-up.
struct MaskView {
  const std::uint8_t* top = nullptr;  // null: no mask, no row has a value
  std::ptrdiff_t rowStep = 0;         // bytes, negative for bottom-up rows
  int height = 0;
  int originX = 0;
  int originY = 0;

  // The mask's value at (x, y) into v; false on a row outside the mask.
  bool Value(int x, int y, int& v) const {
    const int r = y - originY;
    if (!top || r < 0 || r >= height) return false;
    v = top[r * rowStep + 4 * static_cast<std::ptrdiff_t>(x - originX)];
    return true;
  }
};

// The view of a surface with its origin; an engine scratch surface has its
// y origin above the band by its margin.
MaskView MakeMaskView(CDIBRenderSurface& surface, int originX, int originY);
MaskView MakeMaskView(CMaskBuffer& surface);

struct ClipMaskStep {
  MaskView mask;

  // alpha := ((alpha + 1) x v) >> 8.
  void Multiply(EnginePixel& c, int x, int y) const {
    int v;
    if (mask.Value(x, y, v))
      c.a = static_cast<std::uint8_t>((static_cast<unsigned>(c.a) + 1) * v >> 8);
  }
  // alpha := v; 255 outside the mask's rows.
  void Copy(EnginePixel& c, int x, int y) const {
    int v;
    c.a = mask.Value(x, y, v) ? static_cast<std::uint8_t>(v) : 255;
  }
};
