/*
 * Turns a node list into an outline in one pass that also gathers its bounds, then sweeps the
 * coverage into the surface rows with the given generator as colour source. The bounds serve only
 * to size the clip box.
 */
#include "raster/renderers/FillNodeArrayPath.h"

#include <algorithm>

#include "graphics/devicedata/NodeArray.h"
#include "raster/fills/PixGenHueWheel.h"
#include "raster/renderers/CellOutline.h"
#include "raster/renderers/OutlineRasterizer.h"
#include "raster/renderers/ShapeFillRenderer.h"

void FillNodeArrayPath(const CNodeArray& nodes, PixGenHueWheel& fill, agg::rendering_buffer& rows,
                       const std::uint8_t* gamma) {
  CellOutline outline;
  OutlineRasterizer rasterizer(&outline, false);
  rasterizer.SetNonZero(false);
  rasterizer.SetGamma(gamma ? gamma : DefaultCoverageGamma);
  float minX = 10000000.0f, minY = 10000000.0f;
  float maxX = -10000000.0f, maxY = -10000000.0f;
  for (const NODE& node : nodes.Nodes) {
    const auto x = static_cast<float>(node.x), y = static_cast<float>(node.y);
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    const int sx = static_cast<int>(node.x * 256.0), sy = static_cast<int>(node.y * 256.0);
    // The list is expected to open with NODE_START: a fresh outline's current point is (0, 0), so
    // a leading LineTo would draw from there.
    if (node.flags & NODE_START)
      outline.MoveTo(sx, sy);
    else
      outline.LineTo(sx, sy);
  }
  // IsEmpty also catches lists that only move, or whose points all fall on one subpixel.
  if (nodes.Nodes.empty() || outline.IsEmpty()) return;
  // The clip box: the bounds and 2 pixels more, inside the surface.
  const int left = std::max(static_cast<int>(minX - 2), 0);
  const int top = std::max(static_cast<int>(minY - 2), 0);
  // Bounds of 10.6 and 20.3 become 8 and 22 before the cut to the surface.
  const int right = std::min(static_cast<int>(maxX + 2), static_cast<int>(rows.width()));
  const int bottom = std::min(static_cast<int>(maxY + 2), static_cast<int>(rows.height()));
  const ShapeClipBox box = MakeShapeClipBox(rows, left, top, right, bottom);
  shapefill::Sweep<PixFmtLerp>(rasterizer, fill, box);
}
