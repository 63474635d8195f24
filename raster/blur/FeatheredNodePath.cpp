/*
 * Draws node paths given in device pixels onto a surface, either filled and feathered or as a thin
 * outline. The fill finds the area it can touch with NodePathBounds, prepares the empty pixels
 * there, and hands the nodes and the area to RenderNodesBlurred, which fills the shape and blurs
 * that area. The outline closes the sub-paths and strokes them through AGG directly.
 */
#include "raster/blur/FeatheredNodePath.h"

#include <algorithm>
#include <cmath>

#include <agg2/agg_conv_stroke.h>
#include <agg2/agg_path_storage.h>
#include <agg2/agg_pixfmt_rgba.h>
#include <agg2/agg_rasterizer_scanline_aa.h>
#include <agg2/agg_renderer_base.h>
#include <agg2/agg_renderer_scanline.h>
#include <agg2/agg_rendering_buffer.h>
#include <agg2/agg_scanline_u.h>

#include "raster/blur/RenderNodesBlurred.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/DIBRenderSurface.h"

namespace {

// An ARGB value as the colour reference RenderNodesBlurred takes (red in
// bits 0-7, alpha kept in 24-31).
DWORD ArgbToColourRef(DWORD argb) {
  // Alpha and green stay in place while red and blue change sides: 0x80FF4010 becomes 0x801040FF.
  return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFF) | ((argb & 0xFF) << 16);
}

void BuildClosedPath(agg::path_storage& path, const PathNode* begin, const PathNode* end) {
  // Nodes before the first start node are dropped, because a line needs a sub-path to belong to.
  bool open = false;
  for (const PathNode* n = begin; n != end; ++n) {
    if (n->flags & NODE_START) {
      if (open) path.close_polygon();
      path.move_to(n->x, n->y);
      open = true;
    } else if (open) {
      path.line_to(n->x, n->y);
    }
  }
  if (open) path.close_polygon();
}

}  // namespace

RECT NodePathBounds(const PathNode* begin, const PathNode* end, int margin) {
  if (!begin || begin == end) return RECT{0, 0, 0, 0};
  double l = begin->x, r = begin->x, t = begin->y, b = begin->y;
  for (const PathNode* n = begin; n != end; ++n) {
    l = std::min<double>(l, n->x);
    r = std::max<double>(r, n->x);
    t = std::min<double>(t, n->y);
    b = std::max<double>(b, n->y);
  }
  // The extra 1 makes right and bottom exclusive: nodes from x 10.2 to 20.5 with margin 0 give
  // left 10 and right 22.
  return RECT{static_cast<LONG>(std::floor(l)) - margin, static_cast<LONG>(std::floor(t)) - margin,
              static_cast<LONG>(std::ceil(r)) + 1 + margin,
              static_cast<LONG>(std::ceil(b)) + 1 + margin};
}

// The mask and blur-only flags are removed before the flags are passed on, so the shape is always
// filled in its colour. The own-join flag is added because without a mapping the grow would
// otherwise have no effect.
void FillNodePathFeathered(const PathNode* begin, const PathNode* end, DWORD argb,
                           CDIBRenderSurface& surface, float featherPixels, float growPixels,
                           DWORD flags, DWORD edgeArgb) {
  if (!begin || begin == end || !surface.GetBits()) return;
  const float feather = std::max(0.0f, featherPixels);
  // The blur reaches as far as its radius past the grown shape.
  const int margin =
      static_cast<int>(std::ceil(feather + std::max(0.0f, -growPixels))) + 2;
  // A feather of 4 with a grow of -1.5 gives a margin of 8: 5.5 rounded up, plus 2. A positive
  // grow does not reduce the margin.
  RECT area = NodePathBounds(begin, end, margin);
  area.left = std::max<LONG>(0, area.left);
  area.top = std::max<LONG>(0, area.top);
  area.right = std::min<LONG>(surface.GetWidth(), area.right);
  area.bottom = std::min<LONG>(surface.GetHeight(), area.bottom);
  if (area.right <= area.left || area.bottom <= area.top) return;
  const bool blur = feather > 0 && !(flags & RNB_NOBLUR);
  // This has to come before the fill, since afterwards the pixels the shape covers would no longer
  // show as empty. The edge colour is stored with alpha 0, so the prepared pixels still count as
  // empty.
  if (blur) {
    // The empty pixels the blur mixes in carry the edge colour.
    const DWORD edge = edgeArgb & 0x00FFFFFFu;
    for (int y = area.top; y < area.bottom; ++y) {
      DWORD* row = surface.GetScanLine(y);
      if (!row) continue;
      for (int x = area.left; x < area.right; ++x)
        if ((row[x] >> 24) == 0) row[x] = edge;
    }
  }
  // No mapping: the nodes are device pixels; the own contour carries the
  // grow.
  RenderNodesBlurred(begin, end, ArgbToColourRef(argb), surface, feather, growPixels, nullptr,
                     1.0f, &area, (flags & ~(RNB_MASK | RNB_BLURONLY)) | RNB_OWNJOIN |
                                     (blur ? 0u : RNB_NOBLUR),
                     0, agg::round_join, false, false);
}

void DrawNodePathOutline(const PathNode* begin, const PathNode* end, DWORD argb,
                         CDIBRenderSurface& surface) {
  if (!begin || begin == end) return;
  agg::rendering_buffer rows;
  if (!AttachSurfaceRows(rows, surface)) return;
  agg::pixfmt_bgra32 format(rows);
  agg::renderer_base<agg::pixfmt_bgra32> base(format);
  agg::path_storage path;
  // The sub-paths must be closed before stroking; otherwise the line from the last node back to
  // the first would be missing.
  BuildClosedPath(path, begin, end);
  agg::conv_stroke<agg::path_storage> stroke(path);
  stroke.width(1.0);
  agg::rasterizer_scanline_aa<> rasterizer;
  rasterizer.add_path(stroke);
  agg::scanline_u8 scanline;
  // AGG takes red, green, blue, alpha in that order, whereas the ARGB value has alpha on top.
  const agg::rgba8 colour((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24);
  agg::render_scanlines_aa_solid(rasterizer, scanline, base, colour);
}
