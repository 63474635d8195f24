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
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A kind that gives the colours of a whole span at once (its kSpanColours
// set), the same colours ColourAt would give pixel by pixel.
template <class Source>
concept PixGenHasSpanColours = requires(Source& s, EnginePixel* out) {
  requires Source::kSpanColours;
  s.SpanColours(0, 0, 1u, out);
};

#if defined(__SSE2__)
// A kind that makes the opaque colours of four pixels at a time (its
// kOpaqueQuads set): OpaqueQuads (x, y, n, quad) calls quad (i, colours)
// for pixels i to i + 3 of the span, i = 0, 4, 8 ..., with the colours
// SpanColours gives, and returns the pixels it did (a multiple of four,
// perhaps none); SpanColours gives the rest.
template <class Source>
concept PixGenHasOpaqueQuads = requires(Source& s) {
  requires Source::kOpaqueQuads;
  s.OpaqueQuads(0, 0, 1u, [](unsigned, __m128i) {});
};
#endif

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

#if defined(__SSE2__)
// Four fully covered pixels of opaque colours (weight 255 x 256): each byte
// d becomes (d x 65536 + (s - d) x 65280) >> 16, which is s - 1 where s is
// above d and s elsewhere, the difference being less than 256.
inline __m128i LerpFullyCoveredOpaque(__m128i px, __m128i colour) {
  const __m128i notAbove = _mm_cmpeq_epi8(_mm_max_epu8(colour, px), px);
  return _mm_add_epi8(colour, _mm_andnot_si128(notAbove, _mm_set1_epi8(-1)));
}
#endif

// The lerp of a span of one colour, four pixels at a time in 16-bit lanes:
// the weight of pixel i is a x (covers[i] + 1), and with CopyOpaque a fully
// covered pixel of a fully opaque colour becomes the colour itself. The
// same bytes as Lerp: the high half of a signed 16 x 16 product is the
// flooring shift by 16 of it, and a weight of 32768 or more, taken as
// negative there, gets its missing 65536 x (s - d) back as s - d in the
// high half. Returns the pixels done (a multiple of four); the caller
// blends the rest.
template <bool CopyOpaque>
inline unsigned LerpSolidQuads(std::uint8_t* d, const EnginePixel& s, const std::uint8_t* covers,
                               unsigned n) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i colour = _mm_set_epi16(s.a, s.r, s.g, s.b, s.a, s.r, s.g, s.b);
  const __m128i alpha = _mm_set1_epi16(s.a);
  const __m128i one = _mm_set1_epi16(1);
  std::uint32_t packed;
  std::memcpy(&packed, &s, 4);
  const __m128i colourPixels = _mm_set1_epi32(static_cast<int>(packed));
  const bool copies = CopyOpaque && s.a == 255;
  auto lerp = [](__m128i dst, __m128i src, __m128i w) {
    const __m128i diff = _mm_sub_epi16(src, dst);
    __m128i high = _mm_mulhi_epi16(diff, w);
    high = _mm_add_epi16(high, _mm_and_si128(diff, _mm_srai_epi16(w, 15)));
    return _mm_add_epi16(dst, high);
  };
  unsigned i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint8_t* p = d + 4 * static_cast<std::size_t>(i);
    std::uint32_t c4;
    std::memcpy(&c4, covers + i, 4);
    if (c4 == 0xFFFFFFFFu && s.a == 255) {
      // Fully covered: the colour itself, or its lerp at the full weight.
      const __m128i out =
          copies ? colourPixels
                 : LerpFullyCoveredOpaque(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                          colourPixels);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
      continue;
    }
    const __m128i c8 = _mm_cvtsi32_si128(static_cast<int>(c4));
    const __m128i w = _mm_mullo_epi16(_mm_add_epi16(_mm_unpacklo_epi8(c8, zero), one), alpha);
    const __m128i w2 = _mm_unpacklo_epi16(w, w);
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i low = lerp(_mm_unpacklo_epi8(px, zero), colour, _mm_unpacklo_epi32(w2, w2));
    const __m128i high = lerp(_mm_unpackhi_epi8(px, zero), colour, _mm_unpackhi_epi32(w2, w2));
    __m128i out = _mm_packus_epi16(low, high);
    if (copies) {
      __m128i full = _mm_cmpeq_epi8(c8, _mm_set1_epi8(static_cast<char>(0xFF)));
      full = _mm_unpacklo_epi8(full, full);
      full = _mm_unpacklo_epi16(full, full);
      out = _mm_or_si128(_mm_and_si128(full, colourPixels), _mm_andnot_si128(full, out));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
  }
  return i;
#else
  (void)d;
  (void)s;
  (void)covers;
  (void)n;
  return 0;
#endif
}

#if defined(__SSE2__)
// The lerp of four pixels of their own colours (the same bytes as Lerp):
// the weight of pixel i is colour i's alpha x (cover i + 1), and with
// CopyOpaque a fully covered pixel of an opaque colour becomes its colour.
// With KnownOpaque every colour's alpha is 255 and is not looked at.
template <bool CopyOpaque, bool KnownOpaque = false>
inline void LerpQuad(std::uint8_t* p, __m128i colour, std::uint32_t c4) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi16(1);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  auto lerp = [](__m128i dst, __m128i src, __m128i w) {
    const __m128i diff = _mm_sub_epi16(src, dst);
    __m128i high = _mm_mulhi_epi16(diff, w);
    high = _mm_add_epi16(high, _mm_and_si128(diff, _mm_srai_epi16(w, 15)));
    return _mm_add_epi16(dst, high);
  };
  if (c4 == 0xFFFFFFFFu && (KnownOpaque || _mm_movemask_epi8(_mm_cmpeq_epi32(
                                               _mm_and_si128(colour, opaque), opaque)) == 0xFFFF)) {
    // Fully covered opaque colours: themselves, or their lerp at the full
    // weight.
    const __m128i out =
        CopyOpaque
            ? colour
            : LerpFullyCoveredOpaque(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), colour);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
    return;
  }
  const __m128i alpha32 = KnownOpaque ? _mm_set1_epi32(255) : _mm_srli_epi32(colour, 24);
  const __m128i c8 = _mm_cvtsi32_si128(static_cast<int>(c4));
  const __m128i w = _mm_mullo_epi16(_mm_add_epi16(_mm_unpacklo_epi8(c8, zero), one),
                                    _mm_packs_epi32(alpha32, zero));
  const __m128i w2 = _mm_unpacklo_epi16(w, w);
  const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i low = lerp(_mm_unpacklo_epi8(px, zero), _mm_unpacklo_epi8(colour, zero),
                           _mm_unpacklo_epi32(w2, w2));
  const __m128i high = lerp(_mm_unpackhi_epi8(px, zero), _mm_unpackhi_epi8(colour, zero),
                            _mm_unpackhi_epi32(w2, w2));
  __m128i out = _mm_packus_epi16(low, high);
  if constexpr (CopyOpaque) {
    __m128i full = _mm_cmpeq_epi8(c8, _mm_set1_epi8(static_cast<char>(0xFF)));
    full = _mm_unpacklo_epi8(full, full);
    full = _mm_unpacklo_epi16(full, full);
    if constexpr (!KnownOpaque)
      full = _mm_and_si128(full, _mm_cmpeq_epi32(alpha32, _mm_set1_epi32(255)));
    out = _mm_or_si128(_mm_and_si128(full, colour), _mm_andnot_si128(full, out));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
}
#endif

// The lerp of pixels of their own colours, four at a time (LerpQuad).
// Returns the pixels done (a multiple of four); the caller blends the rest.
template <bool CopyOpaque>
inline unsigned LerpQuads(std::uint8_t* d, const EnginePixel* colours, const std::uint8_t* covers,
                          unsigned n) {
#if defined(__SSE2__)
  unsigned i = 0;
  for (; i + 4 <= n; i += 4) {
    std::uint32_t c4;
    std::memcpy(&c4, covers + i, 4);
    LerpQuad<CopyOpaque>(d + 4 * static_cast<std::size_t>(i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i)), c4);
  }
  return i;
#else
  (void)d;
  (void)colours;
  (void)covers;
  (void)n;
  return 0;
#endif
}

// The span walk of copy-or-blend and blend: BeginSpan with the len given,
// then nothing when x is at or beyond the limit (or the surface width),
// else each pixel up to there: its colour, then the lerp with the weight
// weight (cover, source alpha), which is a x (cover + 1), or 65536 for a
// fully covered pixel of an opaque colour with CopyOpaque.
template <bool CopyOpaque, class Source, class Weight>
inline void LerpSpan(std::uint8_t* row, int y, unsigned x, unsigned len, const std::uint8_t* covers,
                     Source& source, unsigned limit, unsigned width, Weight weight) {
  BeginSpan(source, static_cast<int>(x), y, len);
  const unsigned end = limit < width ? limit : width;
  if (x >= end) return;
  const unsigned n = x + len > end ? end - x : len;
  std::uint8_t* d = row + 4 * static_cast<std::size_t>(x);
  if constexpr (PixGenHasSpanColours<Source>) {
#if defined(__SSE2__)
    if constexpr (PixGenHasOpaqueQuads<Source>) {
      // Four pixels' colours made and blended together, where the kind can.
      const unsigned first =
          source.OpaqueQuads(static_cast<int>(x), y, n, [d, covers](unsigned i, __m128i c) {
            std::uint32_t c4;
            std::memcpy(&c4, covers + i, 4);
            LerpQuad<CopyOpaque, true>(d + 4 * static_cast<std::size_t>(i), c, c4);
          });
      if (first != 0) {
        // The last pixels, fewer than four, one by one; the last pixel's
        // colour stays the source's, as the walk pixel by pixel leaves it.
        const unsigned rest = n - first;
        if (rest == 0) {
          source.SpanColours(static_cast<int>(x + n - 1), y, 1, &source.m_color);
          return;
        }
        EnginePixel tail[4];
        source.SpanColours(static_cast<int>(x + first), y, rest, tail);
        for (unsigned i = 0; i < rest; ++i)
          Lerp(d + 4 * (first + i), tail[i], weight(covers[first + i], tail[i].a));
        source.m_color = tail[rest - 1];
        return;
      }
    }
#endif
    // The colours a block at a time, then blended four pixels at a time.
    constexpr unsigned kBlock = 64;
    EnginePixel colours[kBlock];
    for (unsigned done = 0; done < n; done += kBlock) {
      const unsigned m = n - done < kBlock ? n - done : kBlock;
      source.SpanColours(static_cast<int>(x + done), y, m, colours);
      std::uint8_t* p = d + 4 * static_cast<std::size_t>(done);
      unsigned i = LerpQuads<CopyOpaque>(p, colours, covers + done, m);
      for (; i < m; ++i) Lerp(p + 4 * i, colours[i], weight(covers[done + i], colours[i].a));
      // The last pixel's colour, as the walk pixel by pixel leaves it.
      source.m_color = colours[m - 1];
    }
  } else if constexpr (PixGenHasColourAt<Source>) {
    for (unsigned i = 0; i < n; ++i) {
      source.ColourAt(static_cast<int>(x + i), y);
      const EnginePixel s = source.m_color;
      Lerp(d + 4 * i, s, weight(covers[i], s.a));
    }
  } else {
    // A colour fixed for the span: held in a local, so the stores into the
    // row (which may alias anything) do not make it be read again.
    const EnginePixel s = source.m_color;
    unsigned i = LerpSolidQuads<CopyOpaque>(d, s, covers, n);
    for (; i < n; ++i) Lerp(d + 4 * i, s, weight(covers[i], s.a));
  }
}

}  // namespace pixfmt
