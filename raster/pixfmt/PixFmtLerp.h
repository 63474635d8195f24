// The blend pixel format: every byte moves toward the source colour by the
// weight a x (c + 1), at most 65280, so no byte reaches the source value
// exactly (255 over 0 at full cover and alpha gives 254).
#pragma once

#include "raster/pixfmt/EnginePixel.h"

struct PixFmtLerp {
  unsigned limit = 0;  // first column the format never reaches
  unsigned width = 0;  // surface width: nothing is drawn at or beyond it

  // Blends len pixels from (x, y) of the row (pixel 0 of row y), one cover
  // per pixel, taking each pixel's colour from the source first. Nothing is
  // drawn from the limit on.
  template <class Source>
  void BlendSpan(std::uint8_t* row, int y, unsigned x, unsigned len, const std::uint8_t* covers,
                 Source& source) const {
    pixfmt::LerpSpan<false>(row, y, x, len, covers, source, limit, width,
                            [](int c, int a) { return a * (c + 1); });
  }
};
