// The hard-edge pixel format: every covered pixel counts as fully covered
// (weight a x 255, so 255 over 0 gives 253), and an uncovered one still
// weighs a, which moves each byte that lies above the source down by
// exactly 1. Every kind takes each pixel's own colour here, as in the other
// formats: column sources through NextColour from the span's first column,
// the others through ColourAt.
#pragma once

#include "raster/pixfmt/EnginePixel.h"

struct PixFmtAliased {
  unsigned limit = 0;  // the walk stops when x is no longer below it
  unsigned width = 0;  // surface width: nothing is drawn at or beyond it

  // The first pixel is always blended; after each pixel the walk stops
  // when len pixels are drawn or x has reached the limit.
  template <class Source>
  void BlendSpan(std::uint8_t* row, int y, unsigned x, unsigned len, const std::uint8_t* covers,
                 Source& source) const {
    pixfmt::BeginSpan(source, static_cast<int>(x), y, len);
    if constexpr (PixGenHasNextColour<Source>) source.SetColumn(static_cast<int>(x));
    std::uint8_t* d = row + 4 * static_cast<std::size_t>(x);
    for (unsigned i = 0; i < len; ++i, d += 4, ++covers) {
      const unsigned px = x + i;
      if (px >= width || (i > 0 && px >= limit)) break;
      if constexpr (PixGenHasNextColour<Source>) {
        source.NextColour();
      } else {
        pixfmt::ColourAt(source, static_cast<int>(px), y);
      }
      const EnginePixel& s = source.m_color;
      pixfmt::Lerp(d, s, *covers ? s.a * 255 : s.a);
    }
  }
};
