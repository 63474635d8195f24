// The radial-or-linear gradient (blend type 14): the linear gradient,
// unless the graphic is a text whose arc record is active; then the index
// is the distance from the arc's centre less the offset (the start
// point's distance from it), limited to 0..m_radius. Then alpha 255, the transparency step and the
// mask step.
#pragma once

#include "raster/fills/GradientSetUps.h"
#include "raster/fills/LinearGradientRamp.h"
#include "raster/fills/PixGenTableGradient.h"

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
struct PixGenRadialGradient : PixGenTableGradient<PixGenRadialGradient<Step, Mask>, Step, Mask>,
                              LinearGradientRamp {
  // The set-up from the graphic's blend record and, for a text set along
  // an arc, its arc record.
  static RadialGradientSetUp SetUp(const CGraphic& graphic, CAGGEngine2& engine) {
    return SetUpRadialGradient(graphic, engine);
  }
  void Take(const RadialGradientSetUp& g) {
    m_startPt = g.startPt;
    m_endPt = g.endPt;
    m_bRadial = g.radial ? 1 : 0;
    if (g.radial) {
      m_centre = g.centre;
      m_radius = g.radius;
      m_offset = g.offset;
    } else {
      TakeRamp(g.linear);
    }
    this->Check();
  }

  int LastIndex() const { return m_bRadial ? m_radius : m_length; }
  int Index(int x, int y) const {
    const int yb = y + this->m_pEngine->state.bandOffset;
    if (!m_bRadial) return RampIndex(x, yb);
    const int d =
        gradient::Distance(static_cast<float>(x) - m_centre.x, static_cast<float>(yb) - m_centre.y);
    return gradient::Pad(static_cast<int>(d - m_offset), m_radius);
  }

  FPOINT m_startPt, m_endPt;
  FPOINT m_centre;  // the arc's centre (circular form)
  int m_radius = 0;
  double m_offset = 0;
  int m_bRadial = 0;
};
