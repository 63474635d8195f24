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

namespace {

BYTE* PixelAt(CDIBRenderSurface& surface, int x, int y) {
  return reinterpret_cast<BYTE*>(surface.GetPixelPtr(x, y));
}

// The paste walk: every source pixel (j, i) that lands inside the
// destination at (column + j, row + i), with the weight the operation gives
// it (from the source pixel, its place and the bytes it blends).
template <class Weight>
void Paste(CDIBRenderSurface& destination, CDIBRenderSurface& source, int column, int row,
           Weight weight, bool washOut) {
  if (!destination.GetBits() || !source.GetBits()) return;
  const int j0 = std::max(0, -column), i0 = std::max(0, -row);
  const int j1 = std::min(source.GetWidth(), destination.GetWidth() - column);
  const int i1 = std::min(source.GetHeight(), destination.GetHeight() - row);
  for (int i = i0; i < i1; ++i) {
    const BYTE* s = PixelAt(source, j0, i);
    BYTE* d = PixelAt(destination, column + j0, row + i);
    if (!s || !d) continue;
    for (int j = j0; j < j1; ++j, s += 4, d += 4) {
      const std::int32_t w = weight(s, j, i);
      for (int k = 0; k < 3; ++k) {
        const std::int32_t sv = washOut ? WashOut(s[k]) : s[k];
        d[k] = static_cast<BYTE>(((sv - d[k]) * w + d[k] * 65536) >> 16);
      }
      d[3] = static_cast<BYTE>((s[3] * w) >> 16);
    }
  }
}

}  // namespace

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

void PasteWithAlpha(CDIBRenderSurface& destination, CDIBRenderSurface& source, int column,
                    int row) {
  Paste(
      destination, source, column, row, [](const BYTE* s, int, int) { return s[3] * 256; }, false);
}

void PasteWithAlphaAndMask(CDIBRenderSurface& destination, CDIBRenderSurface& source,
                           CDIBRenderSurface* mask, int column, int row) {
  Paste(
      destination, source, column, row,
      [mask](const BYTE* s, int j, int i) {
        int m = 0;
        if (mask && mask->GetBits() && j < mask->GetWidth()) {
          if (const BYTE* p = reinterpret_cast<const BYTE*>(mask->GetPixelPtr(j, i))) m = p[0];
        }
        return (255 - m) * s[3];
      },
      false);
}

void PasteWithOpacity(CDIBRenderSurface& destination, CDIBRenderSurface& source, BYTE opacity,
                      int column, int row) {
  Paste(
      destination, source, column, row,
      [opacity](const BYTE* s, int, int) { return opacity * s[3]; }, false);
}

void PasteWashedOut(CDIBRenderSurface& destination, CDIBRenderSurface& source, int column,
                    int row) {
  Paste(
      destination, source, column, row, [](const BYTE* s, int, int) { return s[3] * 256; }, true);
}

void AddSurface(CDIBRenderSurface& destination, CDIBRenderSurface& source, int column, int row) {
  if (!destination.GetBits() || !source.GetBits()) return;
  const int j0 = std::max(0, -column), i0 = std::max(0, -row);
  const int j1 = std::min(source.GetWidth(), destination.GetWidth() - column);
  const int i1 = std::min(source.GetHeight(), destination.GetHeight() - row);
  for (int i = i0; i < i1; ++i) {
    const BYTE* s = PixelAt(source, j0, i);
    BYTE* d = PixelAt(destination, column + j0, row + i);
    if (!s || !d) continue;
    for (int j = j0; j < j1; ++j, s += 4, d += 4) {
      for (int k = 0; k < 3; ++k) d[k] = static_cast<BYTE>((d[k] + 255 * s[k]) >> 8);
      d[3] = 254;
    }
  }
}

BYTE WashOut(BYTE c) {
  const double v = c >= 210 ? c - (c - 210) * 0.6 : c + (210 - c) * 0.6;
  return static_cast<BYTE>(static_cast<int>(v) & 0xFF);
}

EnginePixel EnginePixelColour(const CColor6& colour, CGraphic* graphic) {
  COLORREF rgb = ColorComponentsToCOLORREF(colour.value);
  if (graphic && !(graphic->Flags6 & PF6_NO_CM)) CMTranslateColor(graphic, rgb, colour, true);
  return EnginePixel{static_cast<std::uint8_t>((rgb >> 16) & 0xFF),
                     static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                     static_cast<std::uint8_t>(rgb & 0xFF), 255};
}

void BlendSurface(CDIBRenderSurface& target, CDIBRenderSurface& source, BYTE alpha, DWORD,
                  const RECT* rect) {
  if (alpha == 0) return;
  agg::rendering_buffer targetRows, sourceRows;
  if (!AttachSurfaceRows(targetRows, target) || !AttachSurfaceRows(sourceRows, source)) return;
  RECT r = rect ? *rect : RECT{0, 0, source.GetWidth(), source.GetHeight()};
  r.left = std::max<LONG>(0, r.left);
  r.top = std::max<LONG>(0, r.top);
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
  for (std::size_t i = 0; i < count; ++i) {
    DWORD value = pixels[i] & 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8)
      if (((pixels[i] >> shift) & 0xFF) > 128) value |= 0xFFu << shift;
    pixels[i] = value;
  }
  std::vector<DWORD> before;
  for (int pass = 0; pass < passes; ++pass) {
    before.assign(pixels, pixels + count);
    for (int y = 1; y + 1 < height; ++y) {
      for (int x = 1; x + 1 < width; ++x) {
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
