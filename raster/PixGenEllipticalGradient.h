// The elliptical gradient: the pixel (x, yb) rotated by the gradient's
// angle, its offset from the centre with the second axis divided by the
// aspect ratio and the focal offset taken off; the index is that distance,
// limited to L. Then alpha 255, the transparency step and the mask step.
#pragma once

#include "raster/AGGEngine2.h"
#include "raster/GradientIndex.h"
#include "raster/PixGen.h"

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
struct PixGenEllipticalGradient : PixGen {
  void Attach(const TransparencyParams& params) {
    m_params = params;
    m_pEngine = params.engine;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
    if (!m_pEngine || m_nLast < 0 || m_k == 0 ||
        m_nLast >= static_cast<int>(m_pEngine->GradientTable.size()))
      m_bEnabled = 0;
  }

  int Index(int x, int y) {
    const int yb = y + m_pEngine->state.bandOffset;
    m_u = static_cast<int>(x * m_cos - yb * m_sin);
    m_v = static_cast<int>(x * m_sin + yb * m_cos);
    const float dx = static_cast<float>(static_cast<int>(m_u - m_cx)) - m_fx;
    const float dy =
        static_cast<float>(static_cast<int>(static_cast<int>(m_v - m_cy) / m_k)) - m_fy;
    const int d = gradient::Distance(dx, dy);
    return d < m_nLast ? d : m_nLast;
  }

  void ColourAt(int x, int y) {
    m_color =
        gradient::GradientEntry(m_pEngine->GradientTable[static_cast<std::size_t>(Index(x, y))]);
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  double m_cos = 1, m_sin = 0;
  float m_cx = 0, m_cy = 0;  // centre, rotated
  float m_fx = 0, m_fy = 0;  // focal offset
  float m_k = 1;             // aspect ratio
  int m_nLast = 0;
  int m_u = 0, m_v = 0;  // the last rotated position
  TransparencyParams m_params;
  ClipMaskStep m_clipMask;
};
