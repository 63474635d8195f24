// The scratch-image fill: the graphic's image, with its colour adjustments
// and rotation applied, is painted at device size into the engine's
// scratch colour surface (OVE2_BitmapBuffer), its inverted alpha into the
// scratch alpha surface (OVE2_AlphaBitmapBuffer); the generator then reads
// the scratch pixel under each covered pixel, with the alpha taken as 255
// minus the alpha surface's first byte when the image has alpha (255
// without), then the transparency step and the mask step. A generator is
// valid until the next scratch-image set-up on the same engine.
#pragma once

#include "raster/AGGEngine2.h"
#include "raster/MaskBuffer.h"
#include "raster/fills/PixGen.h"
#include "render/DIBRenderSurface.h"

class CGraphic;
class CLeadBitmap;
struct BLENDFILESETTINGS;
struct EngineClipState;

// The four rectangles of a scratch paint: the graphic's turned bounds in
// device pixels (D) and their part inside the clip (V), and the same two
// in pixels of the graphic's image (S, SV). V and SV carry a margin of 4
// pixels on every side.
struct ScratchImageRects {
  RECT S{0, 0, 0, 0};
  RECT SV{0, 0, 0, 0};
  RECT D{0, 0, 0, 0};
  RECT V{0, 0, 0, 0};
};

// The image pixels under the device rectangle r, for an image of the size
// given that covers the device rectangle bounds: corners mapped one by
// one, truncated toward zero, not normalised.
RECT DeviceRectToImageRect(const RECT& bounds, int imageWidth, int imageHeight, const RECT& r);

// The blend record's hue, contrast, brightness and saturation applied to
// the image in that order, each truncated toward zero and only when not 0.
void ApplyColourAdjustments(CLeadBitmap& image, const BLENDFILESETTINGS& settings);

// The surface a photomask with colour adjustments is sampled from: an
// adjusted copy of its image, unturned, kept in the blend record's cache
// until a value or the image changes. Null (the image's own surface
// serves) for a graphic that is no photomask, has no adjustment, or whose
// adjustments are being tried out live.
CDIBRenderSurface* AdjustedPhotomaskSurface(CGraphic& graphic);

// The image the scratch fill paints: the blend record's own, or its
// adjusted and turned copy from the record's modified-image cache (made
// again when the values differ from the cache's). modified says the image
// counts as changed (any adjustment, rotation, slant or vertical shear).
// An image with an engine surface is painted from such a copy too, made
// from its main surface.
CLeadBitmap* ScratchWorkingImage(CGraphic& graphic, bool& modified);

// Fills the colour surface with white and paints the working image into
// it (only the visible part with its margin for an unchanged image on the
// screen, else the whole image into D); answers the rectangles used.
ScratchImageRects PaintScratchColour(CGraphic& graphic, const EngineClipState& view,
                                     CMaskBuffer& colour, CLeadBitmap& image, bool modified);

// Fills the alpha surface (0 for a 32-bit image in transparent-bitmap
// mode, else 255) and, for such an image, paints its inverted alpha (from
// the record's alpha cache, turned like the image) where the image was
// painted. Answers whether the alpha surface holds the image's alpha. A
// failed paint while drawing for print or export throws
// "Paint into alpha scratch failed (<reason>)."; on the screen it is
// silent.
bool PaintScratchAlpha(CGraphic& graphic, CMaskBuffer& alpha, const ScratchImageRects& rects,
                       bool modified);

template <class Step = NoTransparencyStep, class Mask = MaskMultiplyStep>
struct PixGenScratchImage : PixGen {
  // The set-up: both scratch surfaces of the view's engine repainted from
  // the graphic's image (which the caller makes sure it has), the
  // descriptor copied with the engine in its engine word.
  void Init(CGraphic& graphic, TransparencyParams& params, const EngineClipState& view) {
    InitFrame(params, view);
    m_bModified = 0;
    m_params = params;
    m_bClampNodes = 1;
    if (!m_pEngine) {
      m_bEnabled = 0;
      return;
    }
    bool modified = false;
    CLeadBitmap* image = ScratchWorkingImage(graphic, modified);
    if (!image) {
      m_bEnabled = 0;
      return;
    }
    m_bModified = modified ? 1 : 0;
    CMaskBuffer& colour = m_pEngine->OVE2_BitmapBuffer;
    CMaskBuffer& alpha = m_pEngine->OVE2_AlphaBitmapBuffer;
    const ScratchImageRects rects = PaintScratchColour(graphic, view, colour, *image, modified);
    const bool hasAlpha = PaintScratchAlpha(graphic, alpha, rects, modified);
    Attach(colour, hasAlpha ? &alpha : nullptr, m_params);
  }

  // Reads the given surfaces (alpha may be null: every pixel opaque); the
  // surfaces must stay for the generator's life.
  void Attach(CMaskBuffer& colour, CMaskBuffer* alpha, const TransparencyParams& params) {
    m_pColour = &colour;
    m_pAlpha = alpha;
    m_bHasAlpha = alpha != nullptr;
    m_params = params;
    m_pEngine = params.engine;
    if (m_pEngine) m_clipMask.mask = MakeMaskView(m_pEngine->OVE2_MaskBuffer);
  }

  void BeginSpan(int x, int y, unsigned) {
    m_pColourPixel = PixelAt(m_pColour, x, y);
    m_pAlphaPixel = PixelAt(m_pAlpha, x, y);
    m_nLeft = m_pColourPixel ? m_pColour->GetWidth() - (x - m_pColour->GetXOrigin()) : 0;
  }

  void ColourAt(int x, int y) {
    // A pixel the scratch surface does not hold is drawn transparent.
    if (!m_pColourPixel || m_nLeft <= 0) {
      m_color.a = 0;
      return;
    }
    --m_nLeft;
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
  BYTE m_bModified = 0;  // the image came from the modified-image cache
  TransparencyParams m_params;
  ClipMaskStep m_clipMask;

 private:
  // The surface's pixel at the device pixel (band rows), null outside it.
  static const DWORD* PixelAt(CMaskBuffer* surface, int x, int y) {
    if (!surface || !surface->GetBits()) return nullptr;
    const int col = x - surface->GetXOrigin(), row = y - surface->GetYOrigin();
    if (col < 0 || row < 0 || col >= surface->GetWidth() || row >= surface->GetHeight())
      return nullptr;
    return surface->GetPixelPtr(col, row);
  }

  CMaskBuffer* m_pColour = nullptr;
  CMaskBuffer* m_pAlpha = nullptr;
  const DWORD* m_pColourPixel = nullptr;
  const DWORD* m_pAlphaPixel = nullptr;
  int m_nLeft = 0;  // pixels of the colour row from the current one on
};
