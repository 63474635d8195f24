/*
 * Fills, blends and erodes 32-bit surfaces in place and turns a colour value into an engine pixel.
 * The two rectangle operations cut their rectangle to the surfaces first and change nothing when
 * the cut is empty or the pixels cannot be reached.
 */
#include "raster/SurfaceOperations.h"

#include <algorithm>
#include <vector>

#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rendering_buffer.h>

#include "bitmaps/Color6.h"
#include "bitmaps/ColorDef.h"
#include "bitmaps/colormanagement/ColorManagement.h"
#include "graphics/Graphic.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/DIBRenderSurface.h"

void FillSurfaceRect(CDIBRenderSurface& surface, DWORD value, const RECT& rect) {
  if (!surface.GetBits()) return;
  const int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
  const int right = std::min<int>(rect.right, surface.GetWidth());
  const int bottom = std::min<int>(rect.bottom, surface.GetHeight());
  if (right <= left) return;
  for (int y = top; y < bottom; ++y) {
    if (DWORD* p = surface.GetPixelPtr(left, y)) std::fill_n(p, right - left, value);
  }
}

EnginePixel EnginePixelColour(const CColor6& colour, CGraphic* graphic) {
  COLORREF rgb = ColorComponentsToCOLORREF(colour.value);
  if (graphic && !(graphic->Flags6 & PF6_NO_CM)) CMTranslateColor(graphic, rgb, colour, true);
  // A COLORREF holds red in its low byte while the pixel starts with blue: 0x00FF8000 becomes the
  // bytes 255, 128, 0, 255.
  return EnginePixel{static_cast<std::uint8_t>((rgb >> 16) & 0xFF),
                     static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                     static_cast<std::uint8_t>(rgb & 0xFF), 255};
}

void BlendSurface(CDIBRenderSurface& target, CDIBRenderSurface& source, BYTE alpha, DWORD,
                  const RECT* rect) {
  if (alpha == 0) return;
  agg::rendering_buffer targetRows, sourceRows;
  if (!AttachSurfaceRows(targetRows, target) || !AttachSurfaceRows(sourceRows, source)) return;
  // One rectangle serves both surfaces, since source and target pixels share the same coordinates.
  RECT r = rect ? *rect : RECT{0, 0, source.GetWidth(), source.GetHeight()};
  r.left = std::max<LONG>(0, r.left);
  r.top = std::max<LONG>(0, r.top);
  // The narrower surface sets the limit: a right edge of 80 with a 100 wide target and a 60 wide
  // source becomes 60.
  r.right = std::min<LONG>(std::min(target.GetWidth(), source.GetWidth()), r.right);
  r.bottom = std::min<LONG>(std::min(target.GetHeight(), source.GetHeight()), r.bottom);
  if (r.right <= r.left || r.bottom <= r.top) return;
  agg::pixfmt_bgra32 to(targetRows), from(sourceRows);
  const unsigned len = static_cast<unsigned>(r.right - r.left);
  for (int y = r.top; y < r.bottom; ++y) to.blend_from(from, r.left, y, r.left, y, len, alpha);
}

void ErodeSurface(CDIBRenderSurface& surface, int passes) {
  const int width = surface.GetWidth();
  const int height = surface.GetHeight();
  DWORD* pixels = surface.GetBitsInt();
  if (!pixels || width <= 0 || height <= 0) return;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  // The thresholding runs even when passes is 0. Each colour byte is judged alone: 0x80C81081
  // becomes 0x80FF00FF, as 0xC8 and 0x81 lie above 128 and 0x10 does not.
  for (std::size_t i = 0; i < count; ++i) {
    DWORD value = pixels[i] & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
      if (((pixels[i] >> shift) & 0xFF) > 128) value |= 0xFFu << shift;
    pixels[i] = value;
  }
  std::vector<DWORD> before;
  for (int pass = 0; pass < passes; ++pass) {
    // Neighbours are read from this copy. Reading the surface itself would let a value written
    // earlier in the pass spread on across the whole picture in a single pass.
    before.assign(pixels, pixels + count);
    for (int y = 1; y + 1 < height; ++y) {
      for (int x = 1; x + 1 < width; ++x) {
        // The pixel's own value is left out, so a lone 255 among zeros drops to 0 while its inner
        // neighbours rise to 255.
        DWORD largest = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
              largest = std::max<DWORD>(
                  largest, before[static_cast<std::size_t>(y + dy) * width + (x + dx)] & 0xFF);
        DWORD& pixel = pixels[static_cast<std::size_t>(y) * width + x];
        pixel = (pixel & 0xFF000000) | largest | (largest << 8) | (largest << 16);
      }
    }
  }
}
