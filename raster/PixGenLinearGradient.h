// The linear gradient (blend types 1, 5, 6): the colour is the engine's
// gradient table entry at the pixel's position along the gradient (16.16
// cosine and sine of the direction, measured from the start's projection),
// padded at both ends or mirrored beyond them; alpha 255; then the
// transparency step and the mask step (the masked set copies the mask
// buffer into the alpha).
#pragma once

#include "raster/GradientSetUps.h"
#include "raster/LinearGradientRamp.h"
#include "raster/PixGenTableGradient.h"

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
};
