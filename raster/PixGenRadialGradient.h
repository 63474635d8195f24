// The radial-or-linear gradient (blend type 14): with the radial switch the
// index is the distance from the centre less the offset, limited to 0..L;
// without it the linear rule. Then alpha 255, the transparency step and
// the mask step.
#pragma once

#include "raster/AGGEngine2.h"
#include "raster/GradientIndex.h"
#include "raster/PixGen.h"

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
struct PixGenRadialGradient : PixGen {
  void Attach(const TransparencyParams& params) {
    m_params = params;
    m_pEngine = params.engine;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
    if (!m_pEngine || m_nLast < 0 || m_nLast >= static_cast<int>(m_pEngine->GradientTable.size()))
      m_bEnabled = 0;
  }

  int Index(int x, int y) const {
    const int yb = y + m_pEngine->state.bandOffset;
    if (!m_bRadial) {
      const int i = gradient::LinearPosition(x, yb, m_kx, m_ky, m_nStart);
      return m_bReflect ? gradient::Reflect(i, m_nLast) : gradient::Pad(i, m_nLast);
    }
    const int d = gradient::Distance(static_cast<float>(x) - m_cx, static_cast<float>(yb) - m_cy);
    return gradient::Pad(static_cast<int>(d - m_dOffset), m_nLast);
  }

  void ColourAt(int x, int y) {
    m_color =
        gradient::GradientEntry(m_pEngine->GradientTable[static_cast<std::size_t>(Index(x, y))]);
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  bool m_bRadial = true;
  float m_cx = 0, m_cy = 0;
  double m_dOffset = 0;
  int m_kx = 65536, m_ky = 0, m_nStart = 0;
  bool m_bReflect = false;
  int m_nLast = 0;
  TransparencyParams m_params;
  ClipMaskStep m_clipMask;
};
