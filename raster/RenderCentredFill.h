// A fill painted centred over a whole surface, outside any graphic: the
// colour ramp's hue wheel and the small previews of fills.
#pragma once

#include <cmath>
#include <vector>

#include "raster/fills/PixGen.h"
#include "raster/renderers/OwnOutlineRasterizer.h"
#include "raster/renderers/ShapeFillRenderer.h"
#include "render/DIBRenderSurface.h"

// Paints the generator over the whole surface in one pass, opaque, its
// centre (m_cx, m_cy) at the surface's middle pixel (trunc(width / 2),
// trunc(height / 2)). Nothing for a surface without pixels.
template <class Gen>
void RenderCentredFill(Gen& fill, CDIBRenderSurface& surface) {
  const int width = surface.GetWidth();
  const int height = surface.GetHeight();
  agg::rendering_buffer rows;
  if (width <= 0 || height <= 0 || !AttachSurfaceRows(rows, surface)) return;
  fill.m_nPasses = 1;
  fill.m_nPass = 0;
  fill.m_color.a = 255;
  fill.m_cx = static_cast<float>(width / 2);
  fill.m_cy = static_cast<float>(height / 2);
  // The surface's rectangle as the fill's own outline.
  fill.m_nodes = {PathNode(0, 0, 0x1), PathNode(width, 0, 0), PathNode(width, height, 0),
                  PathNode(0, height, 0), PathNode(0, 0, 0)};
  OwnOutlineRasterizer outline;
  shapefill::AddOwnNodes(outline.Outline(), fill.m_nodes);
  const ShapeClipBox box = MakeShapeClipBox(rows, 0, 0, width, height);
  shapefill::Sweep<PixFmtLerp>(outline, fill, box);
}
