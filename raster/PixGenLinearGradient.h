// The linear gradient: the colour is the engine's gradient table entry at
// the pixel's position along the ramp (16.16 steps kx, ky from the start),
// padded at both ends or mirrored beyond them; alpha 255; then the
// transparency step and the mask step (the masked set copies the mask
// buffer into the alpha).
#pragma once

#include "raster/AGGEngine2.h"
#include "raster/GradientIndex.h"
#include "raster/PixGen.h"

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
struct PixGenLinearGradient : PixGen {
  void Attach(const TransparencyParams& params) {
    m_params = params;
    m_pEngine = params.engine;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
    if (!m_pEngine || m_nLast < 0 || m_nLast >= static_cast<int>(m_pEngine->GradientTable.size()))
      m_bEnabled = 0;
  }

  int Index(int x, int y) const {
    const int i =
        gradient::LinearPosition(x, y + m_pEngine->state.bandOffset, m_kx, m_ky, m_nStart);
    return m_bReflect ? gradient::Reflect(i, m_nLast) : gradient::Pad(i, m_nLast);
  }

  void ColourAt(int x, int y) {
    m_color =
        gradient::GradientEntry(m_pEngine->GradientTable[static_cast<std::size_t>(Index(x, y))]);
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  int m_kx = 65536, m_ky = 0, m_nStart = 0;
  int m_nLast = 0;  // L, the last table index
  bool m_bReflect = false;
  TransparencyParams m_params;
  ClipMaskStep m_clipMask;
};
