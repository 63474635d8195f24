// The frame shared by the gradient kinds that read the engine's gradient
// table (linear, radial, circular, elliptical): the kind's copy of the
// descriptor, its mask step over the engine's mask buffer, the set-up from
// the graphic, the enabled check and the colour rule. A kind derives from
// it with itself as Derived and gives:
//   static Setup SetUp(const CGraphic&, CAGGEngine2&)  its geometry;
//   void Take(const Setup&)        stores it and calls Check;
//   int LastIndex() const          the last table entry it reads;
//   int Index(int x, int y)        the table entry of pixel (x, y), y a
//                                  band row, within 0 .. LastIndex().
#pragma once

#include <cstddef>

#include "raster/AGGEngine2.h"
#include "raster/fills/GradientIndex.h"
#include "raster/fills/PixGen.h"

template <class Derived, class Step, class Mask>
struct PixGenTableGradient : PixGen {
  // The set-up from the graphic's blend record: the geometry in the view
  // and the entries its fill reads in the engine's table. Without an
  // engine the generator stays disabled.
  Derived& Init(const CGraphic& graphic, TransparencyParams& params, const EngineClipState& view) {
    InitFrame(params, view);
    Attach(params);
    if (m_pEngine) Self().Take(Derived::SetUp(graphic, *m_pEngine));
    return Self();
  }

  // The descriptor and the engine, for generators whose fields the caller
  // sets; a last index beyond the table, or no engine, draws nothing.
  void Attach(const TransparencyParams& params) {
    m_params = params;
    m_pEngine = params.engine;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
    Check();
  }
  void Check() {
    const int last = Self().LastIndex();
    m_bEnabled = m_pEngine && last >= 0 && last < static_cast<int>(m_pEngine->GradientTable.size());
  }

  // The table entry at the pixel's index, opaque, then the transparency
  // step and the mask step.
  void ColourAt(int x, int y) {
    m_color = gradient::GradientEntry(
        m_pEngine->GradientTable[static_cast<std::size_t>(Self().Index(x, y))]);
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  TransparencyParams m_params;
  ClipMaskStep m_clipMask;

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }
};
