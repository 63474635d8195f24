// The soft shadow's colour when it is drawn for print or export: the
// graphic's fill colour with the shadow's alpha value (or premultiplied by
// it, opaque), then the alpha scaled by the shadow buffer and by the mask
// buffer, each where its rows reach.
#pragma once

#include "raster/AGGEngine2.h"
#include "raster/fills/PixGen.h"

struct PixGenShadowColour : PixGen {
  // The descriptor is the soft shadow's: its uniform
  // factor is the alpha value, its channel switch the premultiply switch.
  PixGenShadowColour& Init(const CGraphic& graphic, TransparencyParams& params,
                           const EngineClipState& view) {
    InitFrame(params, view);
    m_color = FillColourPixel(graphic);
    m_baseColor = m_color;
    m_params = params;
    if (m_pEngine) {
      m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
      m_shadowMask.mask = MakeMaskView(m_pEngine->OVE2_ShadowBuffer);
    }
    return *this;
  }
  void SetFillColour(EnginePixel colour) { m_color = colour; }

  void ColourAt(int x, int y) {
    const int alpha = m_params.uniform.f & 255;
    if (m_params.uniform.channels) {
      m_color = EnginePixel{static_cast<std::uint8_t>(((m_baseColor.b + 1) * alpha) >> 8),
                            static_cast<std::uint8_t>(((m_baseColor.g + 1) * alpha) >> 8),
                            static_cast<std::uint8_t>(((m_baseColor.r + 1) * alpha) >> 8), 255};
    } else {
      m_color = EnginePixel{m_baseColor.b, m_baseColor.g, m_baseColor.r,
                            static_cast<std::uint8_t>(alpha)};
    }
    m_shadowMask.Multiply(m_color, x, y);
    m_clipMask.Multiply(m_color, x, y);
  }

  EnginePixel m_baseColor{0, 0, 0, 255};
  TransparencyParams m_params;
  ClipMaskStep m_clipMask;
  ClipMaskStep m_shadowMask;
};
