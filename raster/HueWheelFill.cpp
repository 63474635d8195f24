/*
 * Paints into 32-bit pixels through AGG, either a hue wheel under a node outline or a path with
 * flat fill and stroke. The surface overload attaches a pixel view and passes it on; both drawing
 * routines then wrap the view's memory in an AGG row buffer, so they write straight into those
 * pixels.
 */
#include "raster/HueWheelFill.h"

#include <agg2/agg_conv_stroke.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>

#include "bitmaps/Color6.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/PixelView.h"
#include "raster/fills/PixGenHueWheel.h"
#include "raster/renderers/FillNodeArrayPath.h"
#include "render/RenderSurface.h"

namespace {

// The pixels are words 0xAARRGGBB: bytes blue, green, red, alpha.
using PixelFormat = agg::pixfmt_bgra32;

agg::rgba8 ScreenColor(const CColor6& color) {
  // A COLORREF keeps red in its low byte: 0x00FF8000 gives red 0, green 128, blue 255.
  const COLORREF c = color.ToCOLORREF();
  return agg::rgba8(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 255);
}

}  // namespace

void RenderHueWheel(const CNodeArray& nodes, CRenderSurface* surface, const BYTE* gamma) {
  // The view is read as four bytes a pixel further on, so other depths are refused here.
  if (!surface || surface->GetBitsPerPixel() != 32) return;
  CPixelView view;
  view.Attach(surface, 0);
  RenderHueWheel(nodes, view, gamma);
}

void RenderHueWheel(const CNodeArray& nodes, CPixelView& view, const BYTE* gamma) {
  if (!view.GetBuffer()) return;
  // The stride is width x 4 bytes: rows are taken as contiguous, the first one at the buffer's
  // start.
  agg::rendering_buffer rows(reinterpret_cast<agg::int8u*>(view.GetBuffer()),
                             static_cast<unsigned>(view.GetWidth()),
                             static_cast<unsigned>(view.GetHeight()), view.GetWidth() * 4);
  PixGenHueWheel fill;
  // Integer division puts the centre on a whole pixel: a width of 101 gives 50, not 50.5.
  fill.m_cx = static_cast<float>(view.GetWidth() / 2);
  fill.m_cy = static_cast<float>(view.GetHeight() / 2);
  FillNodeArrayPath(nodes, fill, rows, gamma);
}

void DrawPathToPixelView(CPixelView& view, agg::path_storage& path, const CColor6& stroke,
                         const CColor6& fill) {
  if (!view.GetBuffer() || path.total_vertices() == 0) return;
  agg::rendering_buffer buffer(reinterpret_cast<agg::int8u*>(view.GetBuffer()),
                               static_cast<unsigned>(view.GetWidth()),
                               static_cast<unsigned>(view.GetHeight()), view.GetWidth() * 4);
  PixelFormat format(buffer);
  agg::renderer_base<PixelFormat> base(format);
  agg::renderer_scanline_aa_solid<agg::renderer_base<PixelFormat>> solid(base);
  agg::rasterizer_scanline_aa<> rasterizer;
  agg::scanline_u8 scanline;
  // The fill goes first so that the stroke, centred on the same path, stays visible over its edge.
  if (fill.IsSet()) {
    rasterizer.reset();
    rasterizer.add_path(path);
    solid.color(ScreenColor(fill));
    agg::render_scanlines(rasterizer, scanline, solid);
  }
  if (stroke.IsSet()) {
    agg::conv_stroke<agg::path_storage> outline(path);
    outline.width(1.0);
    // The rasterizer still holds the fill's cells; without the reset the stroke would be drawn
    // together with the filled area.
    rasterizer.reset();
    rasterizer.add_path(outline);
    solid.color(ScreenColor(stroke));
    agg::render_scanlines(rasterizer, scanline, solid);
  }
}
