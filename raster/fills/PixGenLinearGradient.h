// The linear gradient (blend types 1, 5, 6): the colour is the engine's
// gradient table entry at the pixel's position along the gradient (16.16
// cosine and sine of the direction, measured from the start's projection),
// padded at both ends or mirrored beyond them; alpha 255; then the
// transparency step and the mask step (the masked set copies the mask
// buffer into the alpha).
#pragma once

#include <cstdint>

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
  void SpanColours(int x, int y, unsigned n, EnginePixel* out) const {
    const DWORD* table = this->m_pEngine->GradientTable.data();
    const std::int64_t yb = y + this->m_pEngine->state.bandOffset;
    const std::int64_t rowTerm = ((yb * m_sin16) >> 16) + m_start;
    std::int64_t xk = static_cast<std::int64_t>(x) * m_cos16;
    for (unsigned i = 0; i < n; ++i, xk += m_cos16) {
      const int t = static_cast<int>((xk >> 16) - rowTerm);
      const int index = m_bMirror ? gradient::Reflect(t, m_length) : gradient::Pad(t, m_length);
      out[i] = gradient::GradientEntry(table[index]);
    }
  }
};
