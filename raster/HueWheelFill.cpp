#include "raster/HueWheelFill.h"

#include <agg2/agg_conv_stroke.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>
#include <agg2/agg_span_allocator.h>

#include "bitmaps/Color6.h"
#include "graphics/devicedata/NodeArray.h"
#include "raster/PixelView.h"
#include "raster/fills/PixGenHueWheel.h"
#include "render/RenderSurface.h"

namespace {

// The pixels are words 0xAARRGGBB: bytes blue, green, red, alpha.
using PixelFormat = agg::pixfmt_bgra32;

// AGG asks the gamma for a coverage in 0..1; the table maps 8-bit coverage.
struct TableGamma {
  const BYTE* table;
  double operator()(double x) const {
    const int i = static_cast<int>(x * 255.0 + 0.5);
    return table[i < 0 ? 0 : (i > 255 ? 255 : i)] / 255.0;
  }
};

const BYTE* IdentityGamma() {
  static const BYTE* table = [] {
    static BYTE t[256];
    for (int i = 0; i < 256; ++i) t[i] = static_cast<BYTE>(i);
    return t;
  }();
  return table;
}

// The span generator of the fill: every pixel the colour of the engine's
// hue-wheel generator, opaque.
class HueSpans {
 public:
  HueSpans(int cx, int cy) {
    wheel_.m_cx = static_cast<float>(cx);
    wheel_.m_cy = static_cast<float>(cy);
  }
  void prepare() {}
  void generate(agg::rgba8* span, int x, int y, unsigned len) {
    for (unsigned i = 0; i < len; ++i, ++x) {
      wheel_.ColourAt(x, y);
      const EnginePixel& c = wheel_.m_color;
      span[i] = agg::rgba8(c.r, c.g, c.b, 255);
    }
  }

 private:
  PixGenHueWheel wheel_;
};

agg::rgba8 ScreenColor(const CColor6& color) {
  const COLORREF c = color.ToCOLORREF();
  return agg::rgba8(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, 255);
}

}  // namespace

void RenderHueWheel(const CNodeArray& nodes, CRenderSurface* surface, const BYTE* gamma) {
  if (!surface || surface->GetBitsPerPixel() != 32) return;
  CPixelView view;
  view.Attach(surface, 0);
  RenderHueWheel(nodes, view, gamma);
}

void RenderHueWheel(const CNodeArray& nodes, CPixelView& view, const BYTE* gamma) {
  if (!view.GetBuffer()) return;
  agg::rendering_buffer buffer(reinterpret_cast<agg::int8u*>(view.GetBuffer()),
                               static_cast<unsigned>(view.GetWidth()),
                               static_cast<unsigned>(view.GetHeight()), view.GetWidth() * 4);
  PixelFormat format(buffer);
  agg::renderer_base<PixelFormat> base(format);
  agg::rasterizer_scanline_aa<> rasterizer;
  rasterizer.filling_rule(agg::fill_even_odd);
  rasterizer.gamma(TableGamma{gamma ? gamma : IdentityGamma()});
  bool open = false;
  for (const NODE& node : nodes.Nodes) {
    if ((node.flags & NODE_START) || !open) {
      rasterizer.move_to_d(node.x, node.y);
      open = true;
    } else {
      rasterizer.line_to_d(node.x, node.y);
    }
    if (node.flags & NODE_END) {
      rasterizer.close_polygon();
      open = false;
    }
  }
  agg::scanline_u8 scanline;
  agg::span_allocator<agg::rgba8> allocator;
  HueSpans spans(view.GetWidth() / 2, view.GetHeight() / 2);
  agg::render_scanlines_aa(rasterizer, scanline, base, allocator, spans);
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
  if (fill.IsSet()) {
    rasterizer.reset();
    rasterizer.add_path(path);
    solid.color(ScreenColor(fill));
    agg::render_scanlines(rasterizer, scanline, solid);
  }
  if (stroke.IsSet()) {
    agg::conv_stroke<agg::path_storage> outline(path);
    outline.width(1.0);
    rasterizer.reset();
    rasterizer.add_path(outline);
    solid.color(ScreenColor(stroke));
    agg::render_scanlines(rasterizer, scanline, solid);
  }
}
