// The compositing pixel format: the over operator for straight colour in
// floating point, respecting the destination's alpha. A full cover of an
// opaque source gives the source exactly and alpha 255; over an opaque
// destination the alpha stays 255; with nothing over a transparent pixel
// the colour becomes 0.
#pragma once

#include <cmath>

#include "raster/pixfmt/EnginePixel.h"

struct PixFmtOver {
  unsigned limit = 0;  // the walk stops when x is no longer below it
  unsigned width = 0;  // surface width: nothing is drawn at or beyond it

  // Over-blends one pixel with its cover.
  static void BlendPixel(std::uint8_t* d, const EnginePixel& s, int c) {
    const float h = static_cast<float>((c / 255.0) * (s.a / 255.0));
    const float e = static_cast<float>(d[3] / 255.0);
    const double l = (1.0 - h) * static_cast<double>(e);
    const float m = static_cast<float>(h + l);
    if (m == 0) {
      d[0] = d[1] = d[2] = 0;
    } else {
      d[0] = static_cast<std::uint8_t>(
          static_cast<int>((s.b * static_cast<double>(h) + d[0] * l) / m));
      d[1] = static_cast<std::uint8_t>(
          static_cast<int>((s.g * static_cast<double>(h) + d[1] * l) / m));
      d[2] = static_cast<std::uint8_t>(
          static_cast<int>((s.r * static_cast<double>(h) + d[2] * l) / m));
    }
    const int t = (c * s.a) / 255;
    d[3] = static_cast<std::uint8_t>(((255 - t) * d[3] + 255 * t + 127) / 255);
  }

  // The first pixel is always blended; after each pixel the walk stops
  // when len pixels are drawn or x has reached the limit.
  template <class Source>
  void BlendSpan(std::uint8_t* row, int y, unsigned x, unsigned len, const std::uint8_t* covers,
                 Source& source) const {
    pixfmt::BeginSpan(source, static_cast<int>(x), y, len);
    std::uint8_t* d = row + 4 * static_cast<std::size_t>(x);
    for (unsigned i = 0; i < len; ++i, d += 4, ++covers) {
      const unsigned px = x + i;
      if (px >= width || (i > 0 && px >= limit)) break;
      pixfmt::ColourAt(source, static_cast<int>(px), y);
      BlendPixel(d, source.m_color, *covers);
    }
  }
};
