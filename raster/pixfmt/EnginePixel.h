// The raster engine's pixel and the colour-source protocol of its pixel
// formats. A pixel is four bytes in memory order blue, green, red, alpha,
// straight (not premultiplied) colour, the order of the engine's 32-bit
// surfaces. A colour source (a pixel generator) begins with its current
// colour in that order and offers, by kind, BeginSpan (x, y, len) once per
// span, ColourAt (x, y) per pixel, and NextColour with SetColumn for the
// kinds that walk a column of their own. The formats find out at compile
// time which of these a kind has, so that every pixel walk runs without
// dispatch.
#pragma once

#include <cstddef>
#include <cstdint>

struct EnginePixel {
  std::uint8_t b = 0;
  std::uint8_t g = 0;
  std::uint8_t r = 0;
  std::uint8_t a = 0;
};
static_assert(sizeof(EnginePixel) == 4);

template <class Source>
concept PixGenHasBeginSpan = requires(Source& s) {
  s.BeginSpan(0, 0, 1);
};

template <class Source>
concept PixGenHasColourAt = requires(Source& s) {
  s.ColourAt(0, 0);
};

template <class Source>
concept PixGenHasNextColour = requires(Source& s) {
  s.SetColumn(0);
  s.NextColour();
};

namespace pixfmt {

template <class Source>
inline void BeginSpan(Source& source, int x, int y, unsigned len) {
  if constexpr (PixGenHasBeginSpan<Source>) source.BeginSpan(x, y, len);
}

// The colour of pixel (x, y) into the source's current colour; a kind
// without a per-pixel rule keeps its colour.
template <class Source>
inline void ColourAt(Source& source, int x, int y) {
  if constexpr (PixGenHasColourAt<Source>) source.ColourAt(x, y);
}

// d := (d * 65536 + (s - d) * w) >> 16 for each byte, in signed 32-bit
// arithmetic with a flooring shift; for 0 <= w <= 65536 the result lies
// between d and s.
inline void Lerp(std::uint8_t* d, const EnginePixel& s, int w) {
  d[0] = static_cast<std::uint8_t>((d[0] * 65536 + (s.b - d[0]) * w) >> 16);
  d[1] = static_cast<std::uint8_t>((d[1] * 65536 + (s.g - d[1]) * w) >> 16);
  d[2] = static_cast<std::uint8_t>((d[2] * 65536 + (s.r - d[2]) * w) >> 16);
  d[3] = static_cast<std::uint8_t>((d[3] * 65536 + (s.a - d[3]) * w) >> 16);
}

// The span walk of copy-or-blend and blend: BeginSpan with the len given,
// then nothing when x is at or beyond the limit (or the surface width),
// else each pixel up to there: its colour, then the lerp with the weight
// weight (cover, source alpha).
template <class Source, class Weight>
inline void LerpSpan(std::uint8_t* row, int y, unsigned x, unsigned len, const std::uint8_t* covers,
                     Source& source, unsigned limit, unsigned width, Weight weight) {
  BeginSpan(source, static_cast<int>(x), y, len);
  const unsigned end = limit < width ? limit : width;
  if (x >= end) return;
  const unsigned n = x + len > end ? end - x : len;
  std::uint8_t* d = row + 4 * static_cast<std::size_t>(x);
  if constexpr (PixGenHasColourAt<Source>) {
    for (unsigned i = 0; i < n; ++i) {
      source.ColourAt(static_cast<int>(x + i), y);
      const EnginePixel s = source.m_color;
      Lerp(d + 4 * i, s, weight(covers[i], s.a));
    }
  } else {
    // A colour fixed for the span: held in a local, so the stores into the
    // row (which may alias anything) do not make it be read again.
    const EnginePixel s = source.m_color;
    for (unsigned i = 0; i < n; ++i) Lerp(d + 4 * i, s, weight(covers[i], s.a));
  }
}

}  // namespace pixfmt
