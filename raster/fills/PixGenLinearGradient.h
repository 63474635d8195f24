// The linear gradient (blend types 1, 5, 6): the colour is the engine's
// gradient table entry at the pixel's position along the gradient (16.16
// cosine and sine of the direction, measured from the start's projection),
// padded at both ends or mirrored beyond them; alpha 255; then the
// transparency step and the mask step (the masked set copies the mask
// buffer into the alpha).
#pragma once

#include <cstdint>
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
};
