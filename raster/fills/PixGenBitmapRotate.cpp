/*
 * Turns a picture about its centre into a new surface sized to hold the turned result. The set-up
 * measures the turned corners, allocates the destination and keeps the inverse transform and an
 * outline; rendering then fills that outline, fetching a bilinear source sample for each
 * destination pixel. Set-up must succeed before rendering, and the source is only borrowed, so it
 * must stay alive until rendering is done.
 */
#include "raster/fills/PixGenBitmapRotate.h"

#include <algorithm>
#include <cmath>

#include <agg2/agg_image_accessors.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>
#include <agg2/agg_span_allocator.h>
#include <agg2/agg_span_image_filter_rgba.h>
#include <agg2/agg_span_interpolator_linear.h>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/GeomConstants.h"
#include "graphics/Graphic.h"
#include "raster/paths/PathNode.h"

namespace {

// The surfaces' pixels are straight (not premultiplied) blue, green, red,
// alpha; the plain blender writes a straight colour over the cleared
// destination, so an opaque pixel is copied exactly.
using Blender = agg::blender_rgba_plain<agg::rgba8, agg::order_bgra>;
using PixFmt = agg::pixfmt_alpha_blend_rgba<Blender, agg::rendering_buffer>;
using SourceFmt = agg::pixfmt_bgra32;
using Accessor = agg::image_accessor_clip<SourceFmt>;
using Interpolator = agg::span_interpolator_linear<agg::trans_affine>;
using Filter = agg::span_image_filter_rgba_bilinear<Accessor, Interpolator>;

// The surface's rows with the bottom row first: row 0 is the picture's
// bottom row whichever way the memory holds them.
void AttachBottomUp(agg::rendering_buffer& buffer, CDIBRenderSurface& surface) {
  const int w = surface.GetWidth();
  const int h = surface.GetHeight();
  auto* bottom = reinterpret_cast<agg::int8u*>(surface.GetScanLine(h - 1));
  // A single row has no row above it to measure the stride from, so the packed width of four bytes
  // a pixel stands in.
  if (h == 1) {
    buffer.attach(bottom, static_cast<unsigned>(w), 1, w * 4);
    return;
  }
  // Step from one row up to the next, in bytes.
  const auto* above = reinterpret_cast<agg::int8u*>(surface.GetScanLine(h - 2));
  // The sign tells the memory order: when the top row is stored first, the row above lies at a
  // lower address and the stride is negative.
  const int stride = static_cast<int>(above - bottom);
  // AGG's row 0 is the buffer start for a positive stride and the buffer's
  // last row for a negative one.
  agg::int8u* start = stride > 0 ? bottom : bottom + static_cast<std::ptrdiff_t>(h - 1) * stride;
  // With three rows and a stride of -400, start is bottom - 800, and AGG adds the 800 back to find
  // row 0.
  buffer.attach(start, static_cast<unsigned>(w), static_cast<unsigned>(h), stride);
}

}  // namespace

void PixGenBitmapRotate::Init(CGraphic& graphic, CAGGEngine2* engine, double angle) {
  m_nodes.clear();
  m_bClampNodes = 0;
  m_bEnabled = 1;
  m_nPasses = 1;
  m_nPass = 0;
  m_pEngine = engine;
  CLeadBitmap* bitmap = graphic.Blender ? graphic.Blender->GetLeadBitmap() : nullptr;
  COVBitmap* source = bitmap ? bitmap->GetSurface() : nullptr;
  if (!source || !source->IsAllocated()) {
    m_bEnabled = 0;
    // Clearing the pointer keeps Render from drawing a surface left from an earlier Init.
    m_source = nullptr;
    return;
  }
  InitFromSurface(*source, angle);
}

void PixGenBitmapRotate::InitFromSurface(COVBitmap& source, double angle) {
  m_source = &source;
  m_matrix.reset();
  // Angles above half a turn become the equal negative turn, so 3/2 pi is kept as -1/2 pi; only
  // one full turn is taken off.
  if (angle > kPi) angle -= 2 * kPi;
  m_angle = angle;
  const int w = source.GetWidth();
  const int h = source.GetHeight();
  // The rotation about the centre; the half sizes are truncated.
  agg::trans_affine turn = agg::trans_affine_translation(w / -2, h / -2);
  turn *= agg::trans_affine_rotation(angle);
  double xs[4] = {0, static_cast<double>(w), static_cast<double>(w), 0};
  double ys[4] = {0, 0, static_cast<double>(h), static_cast<double>(h)};
  for (int i = 0; i < 4; ++i) turn.transform(&xs[i], &ys[i]);
  const auto fx = [&](auto pick) { return static_cast<float>(*pick(xs, xs + 4)); };
  const auto fy = [&](auto pick) { return static_cast<float>(*pick(ys, ys + 4)); };
  // Narrowing to float rounds off the tiny errors of the sine and cosine, so that a side of
  // 49.9999999999 becomes 50 before the cast to int cuts the fraction. A 100 x 50 picture turned
  // by a right angle measures 50 x 100.
  const float width = fx([](auto a, auto b) { return std::max_element(a, b); }) -
                      fx([](auto a, auto b) { return std::min_element(a, b); });
  const float height = fy([](auto a, auto b) { return std::max_element(a, b); }) -
                       fy([](auto a, auto b) { return std::min_element(a, b); });
  const int W = static_cast<int>(width);
  const int H = static_cast<int>(height);
  if (!m_destination.Create(W, H, 0, nullptr)) {
    m_bEnabled = 0;
    return;
  }
  m_destination.ClearAlpha();
  m_matrix = agg::trans_affine_translation(w / -2, h / -2);
  m_matrix *= agg::trans_affine_rotation(angle);
  m_matrix *= agg::trans_affine_translation(width / 2, height / 2);
  // The steps above map source to destination, for example the centre (50, 25) of a 100 x 50
  // picture to (25, 50) after a right-angle turn. The sampler asks the opposite question, where a
  // destination pixel lies in the source, hence the inversion.
  m_matrix.invert();
  const auto fw = static_cast<float>(W + 10);
  const auto fh = static_cast<float>(H + 10);
  // The outline reaches ten pixels past each side, so its antialiased edges fall outside the
  // surface and pixels inside get full coverage.
  m_nodes = {PathNode{-10, -10, 0x1}, PathNode{fw, -10, 0x2}, PathNode{fw, fh, 0x2},
             PathNode{-10, fh, 0x2}, PathNode{-10, -10, 0x12}};
}

bool PixGenBitmapRotate::Render() {
  if (!m_bEnabled || !m_source || !m_destination.IsAllocated()) return false;
  agg::rendering_buffer sourceRows;
  agg::rendering_buffer destinationRows;
  AttachBottomUp(sourceRows, *m_source);
  AttachBottomUp(destinationRows, m_destination);
  SourceFmt sourceFormat(sourceRows);
  // Samples outside the picture have alpha 0, so the destination's corners that the turned picture
  // does not reach stay as they were cleared.
  Accessor accessor(sourceFormat, agg::rgba8(255, 255, 255, 0));
  Interpolator interpolator(m_matrix);
  Filter filter(accessor, interpolator);
  PixFmt format(destinationRows);
  agg::renderer_base<PixFmt> base(format);
  agg::rasterizer_scanline_aa<> rasterizer;
  for (const PathNode& node : m_nodes) {
    // Only the first node carries bit 0x1; the closing node's 0x12 does not, so it is drawn as a
    // line back to the start.
    if (node.flags & 0x1)
      rasterizer.move_to_d(node.x, node.y);
    else
      rasterizer.line_to_d(node.x, node.y);
  }
  agg::scanline_u8 scanline;
  agg::span_allocator<agg::rgba8> spans;
  agg::render_scanlines_aa(rasterizer, scanline, base, spans, filter);
  return true;
}
