// Small routines of the raster engine that several of its parts rely on:
// the renderer's clip box and the pixel format's right limit, buffer
// memory, the drawable device range and the stroke style conversions.
#pragma once

#include <cstdint>
#include <vector>

#include <agg2/agg_renderer_base.h>

#include "platform/windows/WinTypes.h"

class CGraphic;

// Narrows the renderer's clip box: left and top at least 0, right and
// bottom never beyond the current box; the pixel format's right limit
// (the column at which every span is cut) becomes the new right edge.
template <class PixFmt>
void SetRendererClipBox(agg::renderer_base<PixFmt>& renderer, int x1, int y1, int x2, int y2) {
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > renderer.xmax()) x2 = renderer.xmax();
  if (y2 > renderer.ymax()) y2 = renderer.ymax();
  renderer.clip_box(x1, y1, x2, y2);
  renderer.ren().format.limit = static_cast<unsigned>(x2);
}

// Megabytes of a 32-bit buffer over the rectangle with pad rows above and
// below; the byte count wraps as an unsigned 32-bit value.
double BufferMegabytes(int left, int top, int right, int bottom, int pad);

// True when an edge lies beyond +-32000 device units.
bool IsOutsideDrawRange(const RECT& rect);
// True when an edge lies beyond +-2000000 device units, the limit of a
// bitmap graphic.
bool IsOutsideBitmapDrawRange(const RECT& rect);

// A GDI join style as AGG's: 0x1000 bevel gives 3, 0x2000 miter 0, any
// other value 2 (round).
int ToAggLineJoin(DWORD gdiJoin);
// A GDI end cap as AGG's: 0x200 flat gives 0 (butt), 0x100 square 1, any
// other value 2 (round).
int ToAggLineCap(DWORD gdiCap);
// The same for the join and end cap of the graphic's current stroke record.
int ToAggLineJoin(CGraphic& graphic);
int ToAggLineCap(CGraphic& graphic);
