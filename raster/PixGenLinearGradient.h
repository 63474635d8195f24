// The linear gradient (blend types 1, 5, 6): the colour is the engine's
// gradient table entry at the pixel's position along the gradient (16.16
// cosine and sine of the direction, measured from the start's projection),
// padded at both ends or mirrored beyond them; alpha 255; then the
// transparency step and the mask step (the masked set copies the mask
// buffer into the alpha).
#pragma once

#include "raster/AGGEngine2.h"
#include "raster/GradientIndex.h"
#include "raster/GradientSetUps.h"
#include "raster/PixGen.h"

template <class Step = NoTransparencyStep, class Mask = NoMaskStep>
struct PixGenLinearGradient : PixGen {
  // The set-up from the graphic's blend record: the geometry in the view
  // and the table of m_length + 1 colours in the engine.
  PixGenLinearGradient& Init(const CGraphic& graphic, TransparencyParams& params,
                             const EngineClipState& view) {
    InitFrame(params, view);
    Attach(params);
    if (m_pEngine) Take(SetUpLinearGradient(graphic, *m_pEngine));
    return *this;
  }
  void Take(const LinearGradientSetUp& g) {
    m_start = g.start;
    m_length = g.length;
    m_bMirror = g.mirror;
    m_sin16 = g.sin16;
    m_cos16 = g.cos16;
    Check();
  }

  // The descriptor and the engine, for generators whose fields the caller
  // sets; a gradient longer than the table, or without an engine, draws
  // nothing.
  void Attach(const TransparencyParams& params) {
    m_params = params;
    m_pEngine = params.engine;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
    Check();
  }
  void Check() {
    m_bEnabled =
        m_pEngine && m_length >= 0 && m_length < static_cast<int>(m_pEngine->GradientTable.size());
  }

  int Index(int x, int y) const {
    const int t =
        gradient::LinearPosition(x, y + m_pEngine->state.bandOffset, m_cos16, m_sin16, m_start);
    return m_bMirror ? gradient::Reflect(t, m_length) : gradient::Pad(t, m_length);
  }

  void ColourAt(int x, int y) {
    m_color =
        gradient::GradientEntry(m_pEngine->GradientTable[static_cast<std::size_t>(Index(x, y))]);
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  TransparencyParams m_params;
  int m_start = 0;
  int m_length = 0;  // the last table index
  BYTE m_bMirror = 0;
  int m_sin16 = 0;
  int m_cos16 = 65536;
  ClipMaskStep m_clipMask;
};
