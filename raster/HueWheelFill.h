// The hue-wheel fill of the raster engine and the path drawing into a pixel
// view, both for the colour ramp's wheel. The fill renders a node array's
// closed polygons with the even-odd rule, anti-aliased (8-bit coverage
// passed through a gamma table), every covered pixel coloured by its angle
// about the surface centre as the engine's hue-wheel generator colours it
// (PixGenHueWheel: HSV(angle in degrees, 90, 90)) with alpha 255,
// blended over what the surface holds by coverage through the reduced
// shape-fill renderer (FillNodeArrayPath). Angles follow
// FPOINT::AngleTo in pixel coordinates: 0 at the right, growing towards
// larger y (clockwise on the screen). Node coordinates are surface pixels;
// rows count from the top of the pixel buffer.
#pragma once

#include <agg2/agg_path_storage.h>

#include "platform/windows/WinTypes.h"

class CColor6;
class CNodeArray;
class CPixelView;
class CRenderSurface;

// Renders the nodes' loops (NODE_START opens one, every other node draws a
// line) into the surface's 32-bit pixels. `gamma` is the 256-entry coverage
// table; null takes DefaultCoverageGamma. The centre is (width / 2, height / 2)
// in whole pixels. A surface without pixels is left alone; polygons beyond
// the surface are clipped to it.
void RenderHueWheel(const CNodeArray& nodes, CRenderSurface* surface, const BYTE* gamma = nullptr);
// The same into the pixels a view is attached to; its centre is
// (width / 2, height / 2).
void RenderHueWheel(const CNodeArray& nodes, CPixelView& view, const BYTE* gamma = nullptr);

// Draws the path into the view's pixels: its lines stroked one pixel wide,
// anti-aliased, in the stroke colour's screen colour, and its closed
// polygons filled in the fill colour; a colour without a model draws
// nothing of its part. Clipped to the view.
void DrawPathToPixelView(CPixelView& view, agg::path_storage& path, const CColor6& stroke,
                         const CColor6& fill);
