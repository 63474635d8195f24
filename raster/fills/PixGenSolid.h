// The solid-colour generator: one colour, with a transparency step and,
// in the masked set, the clip mask (multiply form) after it.
//
// A variant with a base colour keeps the graphic's fill colour and
// restores it before each pixel's step, so that a step applied in place
// never compounds along a span; a variant without one takes the
// renderer's fill colour as its base. The variant without any step has no
// per-pixel rule at all: the renderer's fill colour is blended as it is.
#pragma once

#include "raster/AGGEngine2.h"
#include "raster/fills/PixGen.h"

template <class Step = NoTransparencyStep, class Mask = NoMaskStep, bool BaseColour = false>
struct PixGenSolid : PixGen {
  static constexpr bool kHasRule = !(Step::kNone && Mask::kNone);

  // Builds the generator for the graphic's fill in the view; the descriptor
  // gets the engine and is copied.
  PixGenSolid& Init(const CGraphic& graphic, TransparencyParams& params,
                    const EngineClipState& view) {
    InitFrame(params, view);
    m_color = FillColourPixel(graphic);
    m_baseColor = m_color;
    m_params = params;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
    return *this;
  }

  void SetFillColour(EnginePixel colour) {
    m_color = colour;
    if constexpr (!BaseColour) m_baseColor = colour;
  }

  void ColourAt(int x, int y) requires kHasRule {
    m_color = EnginePixel{m_baseColor.b, m_baseColor.g, m_baseColor.r, 255};
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  EnginePixel m_baseColor{0, 0, 0, 255};
  TransparencyParams m_params;
  ClipMaskStep m_clipMask;
};
