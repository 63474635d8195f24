/*
 * Paints cells and dots either straight into the raster surface's pixels or through GDI.
 * DrawCellsOnDC and DrawDotsOnDC choose the way: SurfaceOf must find a surface behind the device
 * context and its rows must attach, otherwise control falls through to the GDI loop. Both ways
 * take their coordinates from LivePixelMapping and differ only in the offset of the target's first
 * pixel.
 */
#include "led/live/LiveLEDPainter.h"

#include <agg2/agg_ellipse.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>

#include <algorithm>
#include <cmath>

#include "geometry/device/RealWnd.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/DIBRenderSurface.h"
#include "render/RenderSurface.h"

namespace {

using PixelFormat = agg::pixfmt_bgra32;
using BaseRenderer = agg::renderer_base<PixelFormat>;

// A COLORREF holds red in its lowest byte: 0x00804020 gives red 32, green 64, blue 128. The top
// byte is ignored and alpha is fixed at 255, so the colour is opaque.
agg::rgba8 ToAgg(DWORD colour) {
  return agg::rgba8(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, 255);
}

// The pixel rectangle of a cell: from the mapped corners, rounded to the
// nearest pixel edge, at least one pixel.
RECT CellPixels(const LEDCell& c, const LivePixelMapping& mapping) {
  // Opposite corners are mapped and sorted afterwards with min and max, because the mapping may
  // turn an axis round. Squares that meet at the same mapped edge round to the same pixel, which
  // leaves neither gap nor overlap.
  const FPOINT a = mapping.ToPixel(FPOINT(c.x - c.half, c.y - c.half));
  const FPOINT b = mapping.ToPixel(FPOINT(c.x + c.half, c.y + c.half));
  RECT r;
  r.left = static_cast<LONG>(std::lround(std::min(a.x, b.x)));
  r.right = static_cast<LONG>(std::lround(std::max(a.x, b.x)));
  r.top = static_cast<LONG>(std::lround(std::min(a.y, b.y)));
  r.bottom = static_cast<LONG>(std::lround(std::max(a.y, b.y)));
  // Edges at 10.1 and 10.4 both round to 10; the right edge then becomes 11, so a tiny cell still
  // shows as one pixel.
  if (r.right <= r.left) r.right = r.left + 1;
  if (r.bottom <= r.top) r.bottom = r.top + 1;
  return r;
}

// The raster surface behind the device context, when there is one.
CDIBRenderSurface* SurfaceOf(HDC dc) {
  // The current surface counts only when the context is its own memory context and it has pixels;
  // painting into its bits for another context would put the drawing in the wrong place.
  auto* surface = dynamic_cast<CDIBRenderSurface*>(GetCurrentRenderSurface());
  if (!surface || !dc || surface->GetMemDC() != dc || !surface->GetBits()) return nullptr;
  return surface;
}

}  // namespace

FPOINT LivePixelMapping::ToPixel(const FPOINT& p) const {
  const FPOINT w = window ? window->RealToWindowF(p) : p;
  return FPOINT(w.x - static_cast<float>(offsetX), w.y - static_cast<float>(offsetY));
}

void PaintCells(agg::rendering_buffer& rows, const std::vector<LEDCell>& cells,
                const LivePixelMapping& mapping) {
  PixelFormat pixels(rows);
  BaseRenderer base(pixels);
  for (const LEDCell& c : cells) {
    // The rectangle's right and bottom are exclusive while copy_bar takes inclusive corners, hence
    // the minus 1 below: left 10 and right 13 fill columns 10 to 12, as FillRect does in the GDI
    // path.
    const RECT r = CellPixels(c, mapping);
    // copy_bar clips to the buffer and fills one span per row.
    base.copy_bar(r.left, r.top, r.right - 1, r.bottom - 1, ToAgg(c.colour));
  }
}

void PaintDots(agg::rendering_buffer& rows, const std::vector<LiveDot>& dots,
               const LivePixelMapping& mapping) {
  PixelFormat pixels(rows);
  BaseRenderer base(pixels);
  agg::renderer_scanline_aa_solid<BaseRenderer> renderer(base);
  agg::rasterizer_scanline_aa<> rasterizer;
  agg::scanline_u8 scanline;
  for (const LiveDot& d : dots) {
    const FPOINT c = mapping.ToPixel(d.centre);
    // The radius is measured by mapping a second point half a diameter to the right, which brings
    // in the horizontal scale: diameter 4 at 3 pixels per unit gives 6 pixels. It never falls
    // below one pixel.
    const FPOINT edge = mapping.ToPixel(FPOINT(d.centre.x + d.diameter / 2, d.centre.y));
    const double r = std::max(1.0, std::fabs(static_cast<double>(edge.x) - c.x));
    agg::ellipse ellipse(c.x, c.y, r, r);
    rasterizer.reset();
    rasterizer.add_path(ellipse);
    renderer.color(ToAgg(d.colour));
    agg::render_scanlines(rasterizer, scanline, renderer);
  }
}

void DrawCellsOnDC(HDC dc, const CRealWnd& window, const std::vector<LEDCell>& cells) {
  if (!dc || cells.empty()) return;
  if (CDIBRenderSurface* surface = SurfaceOf(dc)) {
    agg::rendering_buffer rows;
    if (AttachSurfaceRows(rows, *surface)) {
      // With a surface left of 100, window pixel 130 lands in buffer column 30.
      LivePixelMapping mapping{&window, surface->GetSurfaceRect().left,
                               surface->GetSurfaceRect().top};
      PaintCells(rows, cells, mapping);
      return;
    }
  }
  LivePixelMapping mapping{&window, 0, 0};
  for (const LEDCell& c : cells) {
    const RECT r = CellPixels(c, mapping);
    HBRUSH brush = CreateSolidBrush(c.colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
  }
}

void DrawDotsOnDC(HDC dc, const CRealWnd& window, const std::vector<LiveDot>& dots) {
  if (!dc || dots.empty()) return;
  if (CDIBRenderSurface* surface = SurfaceOf(dc)) {
    agg::rendering_buffer rows;
    if (AttachSurfaceRows(rows, *surface)) {
      LivePixelMapping mapping{&window, surface->GetSurfaceRect().left,
                               surface->GetSurfaceRect().top};
      PaintDots(rows, dots, mapping);
      return;
    }
  }
  LivePixelMapping mapping{&window, 0, 0};
  for (const LiveDot& d : dots) {
    const FPOINT c = mapping.ToPixel(d.centre);
    const FPOINT e = mapping.ToPixel(FPOINT(d.centre.x + d.diameter / 2, d.centre.y));
    const int r = std::max(1, static_cast<int>(std::lround(std::fabs(e.x - c.x))));
    HBRUSH brush = CreateSolidBrush(d.colour);
    HGDIOBJ old = SelectObject(dc, brush);
    Ellipse(dc, static_cast<int>(c.x) - r, static_cast<int>(c.y) - r, static_cast<int>(c.x) + r,
            static_cast<int>(c.y) + r);
    // The brush must leave the context before it is deleted, since GDI does not delete an object
    // that is still selected.
    SelectObject(dc, old);
    DeleteObject(brush);
  }
}
