// Filling vector loops into pixels with AGG.
#include "bitmaps/vectorize/OutlineRaster.h"

#include <agg2/agg_pixfmt_gray.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_p.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/veclist.h"

namespace {

// Paints the loops of a vector list black on a white image at a given resolution. The curves are
// flattened on a copy, the points are mapped from the frame to pixels, and the AGG rasterizer
// fills them into a grey buffer that is finally turned into two-colour pixels. Under the even-odd
// rule a loop inside another becomes a hole, whichever way it runs.
constexpr double kChordDegrees = 2.0;
constexpr int kMaxSide = 40000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

}  // namespace

CPixelImage RasterizeLoops(VECLIST& vectors, const FRECT& frame, double resolution,
                           FRECT* covered) {
  const double w = std::ceil(frame.Width() * resolution);
  const double h = std::ceil(frame.Height() * resolution);
  // The negated tests also reject values that are not numbers; the result is then an empty image,
  // and covered is left untouched.
  if (!(resolution > 0) || !(w >= 1) || !(h >= 1) || w > kMaxSide || h > kMaxSide) return {};
  const int width = static_cast<int>(w);
  const int height = static_cast<int>(h);
  if (covered) {
    covered->left = frame.left;
    covered->top = frame.top;
    // Rounding up can widen the area: 10.2 units at resolution 2 need 21 pixels, which cover 10.5
    // units.
    covered->right = static_cast<float>(frame.left + width / resolution);
    covered->bottom = static_cast<float>(frame.top - height / resolution);
  }

  // Flattening changes the list, so it is done on an owned copy.
  std::unique_ptr<VECLIST> flat(static_cast<VECLIST*>(vectors.Clone()));
  flat->ChordCurves(kChordDegrees, 0, 0, 0, false);

  agg::rasterizer_scanline_aa<> rasterizer;
  rasterizer.filling_rule(agg::fill_even_odd);
  rasterizer.gamma(agg::gamma_threshold(0.5));
  bool open = false;
  for (VEC* v = flat->GetFirst(); v; v = flat->GetNext(v)) {
    if (!(v->flags & (VT_START | VT_LINE | VT_ARC | VT_BEZIER))) continue;
    const double x = (v->end.x - frame.left) * resolution;
    // Image rows run downwards while y grows upwards, so the distance is taken from the top.
    const double y = (frame.top - v->end.y) * resolution;
    if (v->IsStart()) {
      // The previous loop is closed before the next begins; elements ahead of the first start are
      // ignored.
      if (open) rasterizer.close_polygon();
      rasterizer.move_to_d(x, y);
      open = true;
    } else if (open) {
      rasterizer.line_to_d(x, y);
    }
  }
  if (open) rasterizer.close_polygon();

  std::vector<agg::int8u> grey(static_cast<std::size_t>(width) * height, 255);
  agg::rendering_buffer buffer(grey.data(), width, height, width);
  agg::pixfmt_gray8 format(buffer);
  agg::renderer_base<agg::pixfmt_gray8> base(format);
  agg::scanline_p8 scanline;
  agg::render_scanlines_aa_solid(rasterizer, scanline, base, agg::gray8(0));

  CPixelImage image(width, height, kWhite);
  for (std::size_t i = 0; i < grey.size(); ++i)
    if (grey[i] < 128) image.pixels[i] = kBlack;
  return image;
}
