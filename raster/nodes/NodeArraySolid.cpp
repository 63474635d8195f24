/*
 * Fills node loops by turning them into coverage cells in an AGG rasterizer and blending one
 * colour through those cells into the surface. The cells come either from the nodes given or from
 * an earlier call through the caller's rasterizer, and in both cases the same rendering step
 * follows.
 */
#include "raster/nodes/NodeArraySolid.h"

#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_scanline_u.h>

#include <limits>

#include "graphics/devicedata/NodeArray.h"
#include "raster/EngineClipState.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/DIBRenderSurface.h"

namespace {

// A move closes the polygon before it and rendering closes the last one, so a loop is filled as
// closed even if its last node misses its first. The rule is stored in the rasterizer and stays
// with the cells when they are reused.
void AddNodes(agg::rasterizer_scanline_aa<>& rasterizer, const PathNode* begin, const PathNode* end,
              const EngineClipState* mapping, bool evenOdd) {
  rasterizer.filling_rule(evenOdd ? agg::fill_even_odd : agg::fill_non_zero);
  for (const PathNode* node = begin; node != end; ++node) {
    // The node's own position stands when there is no mapping; otherwise ToDevice overwrites both
    // values.
    double x = node->x;
    double y = node->y;
    if (mapping) mapping->ToDevice(node->x, node->y, x, y);
    if (node->flags & NODE_START)
      rasterizer.move_to_d(x, y);
    else
      rasterizer.line_to_d(x, y);
  }
}

}  // namespace

// Red and blue change places: 0x800000FF, red at half alpha, becomes r 0, g 0, b 255, a 128.
agg::rgba8 NodeColourOf(DWORD colour) {
  return agg::rgba8(
      static_cast<agg::int8u>((colour >> 16) & 0xFF), static_cast<agg::int8u>((colour >> 8) & 0xFF),
      static_cast<agg::int8u>(colour & 0xFF), static_cast<agg::int8u>((colour >> 24) & 0xFF));
}

void RenderNodeArraySolid(const PathNode* begin, const PathNode* end, DWORD colour,
                          CDIBRenderSurface& surface, const EngineClipState* mapping,
                          agg::rasterizer_scanline_aa<>* rasterizer, bool evenOdd) {
  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, surface)) return;
  using Format = agg::pixfmt_rgba32_plain;
  Format format(rows);
  agg::renderer_base<Format> base(format);
  base.clip_box(0, 0, static_cast<int>(rows.width()) - 1, static_cast<int>(rows.height()) - 1);
  agg::scanline_u8 scanline;
  agg::rasterizer_scanline_aa<> local;
  agg::rasterizer_scanline_aa<>& used = rasterizer ? *rasterizer : local;
  // A rasterizer without cells reports the largest int as its min_x, and the first line added
  // lowers it. A caller that wants a different shape must therefore reset its rasterizer first, or
  // the old shape is painted again.
  if (!rasterizer || used.min_x() == std::numeric_limits<int>::max())
    AddNodes(used, begin, end, mapping, evenOdd);
  // Rendering sorts the cells but does not discard them, which is what allows the caller to render
  // them again.
  agg::render_scanlines_aa_solid(used, scanline, base, NodeColourOf(colour));
}

void RenderNodeArraySolid(const CNodeArray& nodes, DWORD colour, CDIBRenderSurface& surface,
                          const EngineClipState* mapping, agg::rasterizer_scanline_aa<>* rasterizer,
                          bool evenOdd) {
  const PathNode* begin = nodes.Nodes.data();
  RenderNodeArraySolid(begin, begin + nodes.Nodes.size(), colour, surface, mapping, rasterizer,
                       evenOdd);
}
