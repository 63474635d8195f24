// The linear gradient (blend types 1, 5, 6): the colour is the engine's
// gradient table entry at the pixel's position along the gradient (16.16
// cosine and sine of the direction, measured from the start's projection),
// padded at both ends or mirrored beyond them; alpha 255; then the
// transparency step and the mask step (the masked set copies the mask
// buffer into the alpha).
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "raster/fills/GradientSetUps.h"
#include "raster/fills/LinearGradientRamp.h"
#include "raster/fills/PixGenTableGradient.h"

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
struct PixGenLinearGradient : PixGenTableGradient<PixGenLinearGradient<Step, Mask>, Step, Mask>,
                              LinearGradientRamp {
  // The geometry in the view and the table of m_length + 1 colours in the
  // engine.
  static LinearGradientSetUp SetUp(const CGraphic& graphic, CAGGEngine2& engine) {
    return SetUpLinearGradient(graphic, engine);
  }
  void Take(const LinearGradientSetUp& g) {
    TakeRamp(g);
    this->Check();
  }

  int LastIndex() const { return m_length; }
  int Index(int x, int y) const { return RampIndex(x, y + this->m_pEngine->state.bandOffset); }

  // The colours of n pixels from (x, y) along the row, as ColourAt gives
  // them one by one; the span walk takes them for the kinds without a
  // transparency or mask step. The product x kx grows by kx from one pixel
  // to the next, so the position needs no multiplication per pixel.
  static constexpr bool kSpanColours = Step::kNone && Mask::kNone;
  // The ramp's fields are read once into locals: the colours' byte stores
  // may alias anything, so read in the loop they were loaded again for
  // every pixel. Padding, the usual mode, has a loop of its own.
  void SpanColours(int x, int y, unsigned n, EnginePixel* out) const {
    const DWORD* table = this->m_pEngine->GradientTable.data();
    const std::int64_t yb = y + this->m_pEngine->state.bandOffset;
    const std::int64_t rowTerm = ((yb * m_sin16) >> 16) + m_start;
    const std::int64_t step = m_cos16;
    const int length = m_length;
    std::int64_t xk = static_cast<std::int64_t>(x) * step;
    if (m_bMirror) {
      for (unsigned i = 0; i < n; ++i, xk += step)
        out[i] = gradient::GradientEntry(
            table[gradient::Reflect(static_cast<int>((xk >> 16) - rowTerm), length)]);
      return;
    }
    for (unsigned i = 0; i < n; ++i, xk += step) {
      const int t = static_cast<int>((xk >> 16) - rowTerm);
      const std::uint32_t entry = gradient::OpaqueEntry(table[gradient::Pad(t, length)]);
      std::memcpy(static_cast<void*>(out + i), &entry, sizeof entry);
    }
  }

#if defined(__SSE2__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // The padded ramp's colours four pixels at a time, handed to quad with
  // their pixel's offset in the span. Along a row the position grows by
  // kx / 65536 a pixel: a vertical gradient (kx 0) has one colour a span,
  // and a horizontal one of one entry a pixel (kx 65536) loads the four
  // neighbouring entries of a quad at once. Other directions take the
  // products x kx in 32-bit lanes, where every pixel's product lies within
  // 32 bits (the position's truncation to int is then the lanes' own
  // wrap), padded by compares, the four entries loaded by index. A
  // mirrored ramp does none.
  static constexpr bool kOpaqueQuads = kSpanColours;
  template <class Quad>
  unsigned OpaqueQuads(int x, int y, unsigned n, Quad quad) const {
    if (m_bMirror || m_length < 0 || n < 4) return 0;
    const std::int64_t step = m_cos16;
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const DWORD* table = this->m_pEngine->GradientTable.data();
    const std::int64_t yb = y + this->m_pEngine->state.bandOffset;
    const std::int64_t rowTerm = ((yb * m_sin16) >> 16) + m_start;
    const unsigned quads = n & ~3u;
    if (step == 0) {
      // Along the gradient's rows (a vertical gradient): one colour for the
      // whole span.
      const int t = static_cast<int>(-rowTerm);
      const __m128i colours =
          _mm_or_si128(_mm_set1_epi32(static_cast<int>(table[gradient::Pad(t, m_length)])), alpha);
      for (unsigned i = 0; i < quads; i += 4) quad(i, colours);
      return quads;
    }
    if (step == 65536) {
      // A horizontal gradient of one entry a pixel: the four entries of a
      // quad within the table lie side by side and are loaded at once.
      std::uint32_t t = static_cast<std::uint32_t>(x) - static_cast<std::uint32_t>(rowTerm);
      const std::uint32_t inner = m_length >= 3 ? static_cast<std::uint32_t>(m_length - 3) : 0;
      for (unsigned i = 0; i < quads; i += 4, t += 4) {
        __m128i colours;
        if (m_length >= 3 && t <= inner) {
          colours = _mm_loadu_si128(reinterpret_cast<const __m128i*>(table + t));
        } else {
          colours = _mm_set_epi32(static_cast<int>(table[PadWrapped(t + 3)]),
                                  static_cast<int>(table[PadWrapped(t + 2)]),
                                  static_cast<int>(table[PadWrapped(t + 1)]),
                                  static_cast<int>(table[PadWrapped(t)]));
        }
        quad(i, _mm_or_si128(colours, alpha));
      }
      return quads;
    }
    const std::int64_t lastX = static_cast<std::int64_t>(x) + n - 1;
    const std::int64_t reach =
        std::max(std::abs(static_cast<std::int64_t>(x) * step), std::abs(lastX * step));
    if (reach > INT32_MAX) return 0;
    const __m128i row = _mm_set1_epi32(static_cast<std::int32_t>(rowTerm));
    const __m128i last = _mm_set1_epi32(m_length);
    const auto s = static_cast<std::int32_t>(step);
    const __m128i advance = _mm_set1_epi32(static_cast<std::int32_t>(4 * step));
    const auto x0 = static_cast<std::int32_t>(static_cast<std::int64_t>(x) * step);
    __m128i xk = _mm_add_epi32(_mm_set1_epi32(x0), _mm_set_epi32(3 * s, 2 * s, s, 0));
    alignas(16) std::int32_t index[4];
    unsigned i = 0;
    for (; i + 4 <= n; i += 4, xk = _mm_add_epi32(xk, advance)) {
      __m128i t = _mm_sub_epi32(_mm_srai_epi32(xk, 16), row);
      t = _mm_and_si128(t, _mm_cmpgt_epi32(t, _mm_setzero_si128()));
      const __m128i beyond = _mm_cmpgt_epi32(t, last);
      t = _mm_or_si128(_mm_andnot_si128(beyond, t), _mm_and_si128(beyond, last));
      _mm_store_si128(reinterpret_cast<__m128i*>(index), t);
      const __m128i colours =
          _mm_set_epi32(static_cast<int>(table[index[3]]), static_cast<int>(table[index[2]]),
                        static_cast<int>(table[index[1]]), static_cast<int>(table[index[0]]));
      quad(i, _mm_or_si128(colours, alpha));
    }
    return i;
  }

 private:
  // The padded index of a position held as the bits of a 32-bit int.
  int PadWrapped(std::uint32_t t) const {
    return gradient::Pad(static_cast<std::int32_t>(t), m_length);
  }

 public:
#endif
};
