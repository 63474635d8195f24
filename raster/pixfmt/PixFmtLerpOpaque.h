// The copy-or-blend pixel format: a fully covered pixel of a fully opaque
// source becomes an exact copy of it (weight 65536); every other pixel moves
// toward the source by a x (c + 1), as in PixFmtLerp.
#pragma once

#include "raster/pixfmt/EnginePixel.h"

struct PixFmtLerpOpaque {
  unsigned limit = 0;  // first column the format never reaches
  unsigned width = 0;  // surface width: nothing is drawn at or beyond it

  // As PixFmtLerp::BlendSpan, with the copy of opaque covered pixels.
  template <class Source>
  void BlendSpan(std::uint8_t* row, int y, unsigned x, unsigned len, const std::uint8_t* covers,
                 Source& source) const {
    pixfmt::LerpSpan<true>(row, y, x, len, covers, source, limit, width,
                           [](int c, int a) { return c == 255 && a == 255 ? 65536 : a * (c + 1); });
  }
};
