// The radial-or-linear gradient (blend type 14): the linear gradient,
// unless the graphic is a text whose arc record is active; then the index
// is the distance from the arc's centre less the offset, limited to
// 0..m_radius. Then alpha 255, the transparency step and the mask step.
#pragma once

#include "raster/AGGEngine2.h"
#include "raster/GradientIndex.h"
#include "raster/GradientSetUps.h"
#include "raster/PixGen.h"

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
struct PixGenRadialGradient : PixGen {
  // The set-up from the graphic's blend record. Text arc records are not
  // kept by graphics, so every graphic takes the linear form.
  PixGenRadialGradient& Init(const CGraphic& graphic, TransparencyParams& params,
                             const EngineClipState& view) {
    InitFrame(params, view);
    Attach(params);
    if (!m_pEngine) return *this;
    const LinearGradientSetUp g = SetUpLinearGradient(graphic, *m_pEngine);
    m_start = g.start;
    m_length = g.length;
    m_bMirror = g.mirror;
    m_sin16 = g.sin16;
    m_cos16 = g.cos16;
    m_bRadial = 0;
    Check();
    return *this;
  }

  void Attach(const TransparencyParams& params) {
    m_params = params;
    m_pEngine = params.engine;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
    Check();
  }
  void Check() {
    const int last = m_bRadial ? m_radius : m_length;
    m_bEnabled = m_pEngine && last >= 0 && last < static_cast<int>(m_pEngine->GradientTable.size());
  }

  int Index(int x, int y) const {
    const int yb = y + m_pEngine->state.bandOffset;
    if (!m_bRadial) {
      const int t = gradient::LinearPosition(x, yb, m_cos16, m_sin16, m_start);
      return m_bMirror ? gradient::Reflect(t, m_length) : gradient::Pad(t, m_length);
    }
    const int d =
        gradient::Distance(static_cast<float>(x) - m_centre.x, static_cast<float>(yb) - m_centre.y);
    return gradient::Pad(static_cast<int>(d - m_offset), m_radius);
  }

  void ColourAt(int x, int y) {
    m_color =
        gradient::GradientEntry(m_pEngine->GradientTable[static_cast<std::size_t>(Index(x, y))]);
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  TransparencyParams m_params;
  int m_start = 0;
  int m_length = 0;
  BYTE m_bMirror = 0;
  int m_sin16 = 0;
  int m_cos16 = 65536;
  FPOINT m_startPt, m_endPt;
  FPOINT m_centre;  // the arc's centre (circular form)
  int m_radius = 0;
  double m_offset = 0;
  int m_bRadial = 0;
  ClipMaskStep m_clipMask;
};
