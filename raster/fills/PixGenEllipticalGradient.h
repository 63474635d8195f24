// The two-colour elliptical gradient (blend type 3): the pixel (x, Y)
// turned by the gradient's angle, its offset from the turned start point
// with the second axis divided by the ratio; the index is that distance,
// limited to the radius (a ratio of 0 gives the last entry everywhere).
// Then alpha 255, the transparency step and the mask step.
#pragma once

#include <algorithm>

#include "raster/fills/GradientSetUps.h"
#include "raster/fills/PixGenTableGradient.h"

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
struct PixGenEllipticalGradient
    : PixGenTableGradient<PixGenEllipticalGradient<Step, Mask>, Step, Mask> {
  // The set-up from the graphic's blend record: the turned points, the
  // ratio and the ramp of m_radius + 1 colours between its two colours.
  static EllipticalGradientSetUp SetUp(const CGraphic& graphic, CAGGEngine2& engine) {
    return SetUpEllipticalGradient(graphic, engine);
  }
  void Take(const EllipticalGradientSetUp& g) {
    m_cos = g.cos;
    m_sin = g.sin;
    m_startRot = g.startRot;
    m_endRot = g.endRot;
    m_thirdRot = g.thirdRot;
    m_centreOffset = FPOINT(0, 0);
    m_radius = g.radius;
    m_ratio = g.ratio;
    this->Check();
  }

  int LastIndex() const { return m_radius; }
  int Index(int x, int y) {
    if (m_ratio == 0) return m_radius;
    const int yb = y + this->m_pEngine->state.bandOffset;
    m_u = static_cast<int>(x * m_cos - yb * m_sin);
    m_v = static_cast<int>(x * m_sin + yb * m_cos);
    const float du = static_cast<float>(static_cast<int>(m_u - m_startRot.x)) - m_centreOffset.x;
    // The quotient is held within the int range; beyond the radius every
    // distance gives the last entry anyway.
    const float q = std::clamp(static_cast<int>(m_v - m_startRot.y) / m_ratio, -1e8f, 1e8f);
    const float dv = static_cast<float>(static_cast<int>(q)) - m_centreOffset.y;
    const int d = gradient::Distance(du, dv);
    return d < m_radius ? d : m_radius;
  }

  double m_cos = 1, m_sin = 0;  // of -theta
  FPOINT m_startRot, m_endRot, m_thirdRot;
  FPOINT m_centreOffset;
  int m_radius = 0;
  float m_ratio = 1;
  int m_u = 0, m_v = 0;  // the last turned position
};
