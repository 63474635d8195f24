// The circular gradient (blend type 2): the blend's start point is the
// centre and its distance to the end point the radius; the index is the
// distance of (trunc(cx - x) - ox, trunc(cy - Y) - oy), limited to the
// radius. Then alpha 255, the transparency step and the mask step.
#pragma once

#include "raster/fills/GradientSetUps.h"
#include "raster/fills/PixGenTableGradient.h"

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
struct PixGenCircularGradient
    : PixGenTableGradient<PixGenCircularGradient<Step, Mask>, Step, Mask> {
  // The set-up from the graphic's blend record (traced "Init
  // PixGenCircularGradient"): centre, radius and m_radius + 1 colours.
  static CircularGradientSetUp SetUp(const CGraphic& graphic, CAGGEngine2& engine) {
    return SetUpCircularGradient(graphic, engine);
  }
  void Take(const CircularGradientSetUp& g) {
    m_centre = g.centre;
    m_endPt = g.endPt;
    m_centreOffset = FPOINT(0, 0);
    m_radius = g.radius;
    this->Check();
  }

  int LastIndex() const { return m_radius; }
  int Index(int x, int y) const {
    const int yb = y + this->m_pEngine->state.bandOffset;
    const float dx = static_cast<float>(static_cast<int>(m_centre.x - x)) - m_centreOffset.x;
    const float dy = static_cast<float>(static_cast<int>(m_centre.y - yb)) - m_centreOffset.y;
    const int d = gradient::Distance(dx, dy);
    return d < m_radius ? d : m_radius;
  }

  FPOINT m_centre;  // device pixels
  FPOINT m_endPt;
  FPOINT m_centreOffset;  // (0, 0) after every set-up
  int m_radius = 0;
};
