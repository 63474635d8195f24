// One of the engine's pixel formats with its colour source, seen by AGG as
// a pixel format: AGG's scanline renderer (renderer_scanline_aa_solid over
// renderer_base, driven by render_scanlines) clips each span to the clip
// box and the surface and calls blend_solid_hspan or blend_hline, which
// hand the span to the format's BlendSpan with the source in place of the
// solid colour. Each pair of format and source kind is its own instance.
#pragma once

#include <cstdint>
#include <vector>

#include <agg2/agg_color_rgba.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_rendering_buffer.h>

#include "raster/pixfmt/EnginePixel.h"

template <class Format, class Source>
class PixFmtTarget {
 public:
  using color_type = agg::rgba8;
  using row_data = agg::const_row_info<agg::int8u>;
  using value_type = agg::int8u;

  // The buffer's rows are 32-bit pixels; the format's width is the
  // buffer's and its limit the whole width until a clip box is set.
  PixFmtTarget(agg::rendering_buffer& buffer, Source& source) : buffer_(buffer), source_(source) {
    format.width = buffer.width();
    format.limit = buffer.width();
  }

  unsigned width() const { return buffer_.width(); }
  unsigned height() const { return buffer_.height(); }

  void blend_solid_hspan(int x, int y, unsigned len, const color_type&, const agg::int8u* covers) {
    format.BlendSpan(buffer_.row_ptr(y), y, static_cast<unsigned>(x), len, covers, source_);
  }

  // A run of one cover (AGG's packed scanlines) as a span of that cover.
  void blend_hline(int x, int y, unsigned len, const color_type&, agg::int8u cover) {
    covers_.assign(len, cover);
    format.BlendSpan(buffer_.row_ptr(y), y, static_cast<unsigned>(x), len, covers_.data(), source_);
  }

  // Sets the renderer's clip box and, with it, the format's right limit:
  // the column after the clip box's right edge.
  void SetClipBox(agg::renderer_base<PixFmtTarget>& renderer, int x1, int y1, int x2, int y2) {
    renderer.clip_box(x1, y1, x2, y2);
    format.limit = static_cast<unsigned>(renderer.xmax() + 1);
  }

  Format format;

 private:
  agg::rendering_buffer& buffer_;
  Source& source_;
  std::vector<agg::int8u> covers_;
};
