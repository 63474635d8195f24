// The circular gradient with a focal offset: the index is the distance of
// (trunc(cx - x) - fx, trunc(cy - yb) - fy), limited to L; then alpha 255,
// the transparency step and the mask step.
#pragma once

#include "raster/AGGEngine2.h"
#include "raster/GradientIndex.h"
#include "raster/PixGen.h"

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
struct PixGenCircularGradient : PixGen {
  void Attach(const TransparencyParams& params) {
    m_params = params;
    m_pEngine = params.engine;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
    if (!m_pEngine || m_nLast < 0 || m_nLast >= static_cast<int>(m_pEngine->GradientTable.size()))
      m_bEnabled = 0;
  }

  int Index(int x, int y) const {
    const int yb = y + m_pEngine->state.bandOffset;
    const float dx = static_cast<float>(static_cast<int>(m_cx - x)) - m_fx;
    const float dy = static_cast<float>(static_cast<int>(m_cy - yb)) - m_fy;
    const int d = gradient::Distance(dx, dy);
    return d < m_nLast ? d : m_nLast;
  }

  void ColourAt(int x, int y) {
    m_color =
        gradient::GradientEntry(m_pEngine->GradientTable[static_cast<std::size_t>(Index(x, y))]);
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  float m_cx = 0, m_cy = 0;  // centre, device pixels
  float m_fx = 0, m_fy = 0;  // focal offset
  int m_nLast = 0;
  TransparencyParams m_params;
  ClipMaskStep m_clipMask;
};
