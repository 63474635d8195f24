// The scratch-image generator: the engine's scratch colour surface (the
// image painted at device size) read pixel by pixel, with the alpha taken
// from the scratch alpha surface when there is one (255 minus its first
// byte; 255 without it), then the transparency step and the mask buffer
// (multiply form).
#pragma once

#include "raster/AGGEngine2.h"
#include "raster/fills/PixGen.h"
#include "render/DIBRenderSurface.h"

template <class Step = NoTransparencyStep, class Mask = MaskMultiplyStep>
struct PixGenScratchImage : PixGen {
  // The surfaces must stay for the generator's life; alpha may be null.
  void Attach(CDIBRenderSurface& colour, CDIBRenderSurface* alpha,
              const TransparencyParams& params) {
    m_pColour = &colour;
    m_pAlpha = alpha;
    m_bHasAlpha = alpha != nullptr;
    m_params = params;
    m_pEngine = params.engine;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
  }

  void BeginSpan(int x, int y, unsigned) {
    m_pColourPixel = m_pColour ? m_pColour->GetPixelPtr(x, y) : nullptr;
    m_pAlphaPixel = m_pAlpha ? m_pAlpha->GetPixelPtr(x, y) : nullptr;
  }

  void ColourAt(int x, int y) {
    // A row the scratch surface does not hold is drawn transparent.
    if (!m_pColourPixel) {
      m_color.a = 0;
      return;
    }
    const DWORD word = *m_pColourPixel++;
    m_color = EnginePixel{static_cast<std::uint8_t>(word & 255),
                          static_cast<std::uint8_t>((word >> 8) & 255),
                          static_cast<std::uint8_t>((word >> 16) & 255), 0};
    if (m_bHasAlpha && m_pAlphaPixel) {
      m_color.a = static_cast<std::uint8_t>(255 - (*m_pAlphaPixel++ & 255));
    } else {
      m_color.a = 255;
    }
    Step::Apply(m_params, m_color, x, y);
    Mask::Apply(m_clipMask, m_color, x, y);
  }

  BYTE m_bHasAlpha = 0;
  TransparencyParams m_params;
  ClipMaskStep m_clipMask;

 private:
  CDIBRenderSurface* m_pColour = nullptr;
  CDIBRenderSurface* m_pAlpha = nullptr;
  const DWORD* m_pColourPixel = nullptr;
  const DWORD* m_pAlphaPixel = nullptr;
};
