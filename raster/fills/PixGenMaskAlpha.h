// The masked set's flat fill without transparency: the renderer's fill
// colour, its alpha the engine's mask buffer at each pixel (255 on rows
// outside the buffer).
#pragma once

#include "raster/AGGEngine2.h"
#include "raster/fills/PixGen.h"

struct PixGenMaskAlpha : PixGen {
  PixGenMaskAlpha& Init(const CGraphic& graphic, TransparencyParams& params,
                        const EngineClipState& view) {
    InitFrame(params, view);
    m_color = FillColourPixel(graphic);
    m_params = params;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
    return *this;
  }
  // The renderer's colour with alpha 255, then the mask buffer's byte
  // where the row lies inside it.
  void ColourAt(int x, int y) {
    m_color.a = 255;
    m_clipMask.Copy(m_color, x, y);
  }

  TransparencyParams m_params;
  ClipMaskStep m_clipMask;
};
