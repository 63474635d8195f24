// The circular gradient (blend type 2): the blend's start point is the
// centre and its distance to the end point the radius; the index is the
// distance of (trunc(cx - x) - ox, trunc(cy - Y) - oy), limited to the
// radius. Then alpha 255, the transparency step and the mask step.
#pragma once

#include "raster/AGGEngine2.h"
#include "raster/GradientIndex.h"
#include "raster/GradientSetUps.h"
#include "raster/PixGen.h"

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
struct PixGenCircularGradient : PixGen {
  // The set-up from the graphic's blend record (traced "Init
  // PixGenCircularGradient"): centre, radius and m_radius + 1 colours.
  PixGenCircularGradient& Init(const CGraphic& graphic, TransparencyParams& params,
                               const EngineClipState& view) {
    InitFrame(params, view);
    Attach(params);
    if (m_pEngine) Take(SetUpCircularGradient(graphic, *m_pEngine));
    return *this;
  }
  void Take(const CircularGradientSetUp& g) {
    m_centre = g.centre;
    m_endPt = g.endPt;
    m_centreOffset = FPOINT(0, 0);
    m_radius = g.radius;
    Check();
  }

  void Attach(const TransparencyParams& params) {
    m_params = params;
    m_pEngine = params.engine;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
    Check();
  }
  void Check() {
    m_bEnabled =
        m_pEngine && m_radius >= 0 && m_radius < static_cast<int>(m_pEngine->GradientTable.size());
  }

  int Index(int x, int y) const {
    const int yb = y + m_pEngine->state.bandOffset;
    const float dx = static_cast<float>(static_cast<int>(m_centre.x - x)) - m_centreOffset.x;
    const float dy = static_cast<float>(static_cast<int>(m_centre.y - yb)) - m_centreOffset.y;
    const int d = gradient::Distance(dx, dy);
    return d < m_radius ? d : m_radius;
  }

  void ColourAt(int x, int y) {
    m_color =
        gradient::GradientEntry(m_pEngine->GradientTable[static_cast<std::size_t>(Index(x, y))]);
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  TransparencyParams m_params;
  FPOINT m_centre;  // device pixels
  FPOINT m_endPt;
  FPOINT m_centreOffset;  // (0, 0) after every set-up
  int m_radius = 0;
  ClipMaskStep m_clipMask;
};
