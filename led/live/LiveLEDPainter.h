// The drawing of the live LED preview: cells as filled squares and LEDs as
// filled dots, through the raster engine's span renderer (AGG) into a
// 32-bit BGRA pixel buffer, or, when the target device context has no
// buffer of the raster engine behind it, as GDI rectangles and ellipses.
// User-interface thread only.
#pragma once

#include <agg2/agg_rendering_buffer.h>

#include <vector>

#include "geometry/fpoint.h"
#include "led/live/LEDCell.h"
#include "platform/windows/WinTypes.h"

class CRealWnd;

// The mapping from layout units to pixels of the buffer drawn into.
struct LivePixelMapping {
  const CRealWnd* window = nullptr;  // layout to window pixels; none: identity
  int offsetX = 0;                   // window pixel of the buffer's pixel (0, 0)
  int offsetY = 0;
  FPOINT ToPixel(const FPOINT& p) const;
};

// A filled dot in layout units: centre, diameter and COLORREF colour.
struct LiveDot {
  FPOINT centre;
  float diameter;
  COLORREF colour;
};

// Fills every cell's square (centre -+ half size) in its colour, each
// pixel row of a square as one span.
void PaintCells(agg::rendering_buffer& rows, const std::vector<LEDCell>& cells,
                const LivePixelMapping& mapping);
// Fills the dots, anti-aliased.
void PaintDots(agg::rendering_buffer& rows, const std::vector<LiveDot>& dots,
               const LivePixelMapping& mapping);
// The same onto a device context of the window: into the current render
// surface's pixels when the context is that surface's, else with GDI.
void DrawCellsOnDC(HDC dc, const CRealWnd& window, const std::vector<LEDCell>& cells);
void DrawDotsOnDC(HDC dc, const CRealWnd& window, const std::vector<LiveDot>& dots);
