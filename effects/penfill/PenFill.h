// Pen fill: the inside of a closed outline covered with parallel vertical
// strokes of a pen, as a plotter or engraver fills an area. Strokes lie one
// per scan line, spaced so that neighbouring strokes overlap by the chosen
// share of the pen width, each an open two-point path pulled in from the
// outline by half the spacing, and ordered so that the pen travels little
// between them (up one line, down the next). The neon code uses the same
// fill on a rotated outline for horizontal strokes.
//
// Everything here is one call's working data; user-interface thread only.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "geometry/savec/savec.h"
#include "platform/windows/WinTypes.h"

class VECLIST;

// One segment of the outline with its bounds, for the cheap scan test.
struct SAVB {
  SAVEC segment;
  FRECT bounds;
};

// A point of a scan line; a used point is moved to (-10000000, -10000000).
using ScanPoints = std::vector<FPOINT>;

// The spacing of the strokes: the pen width less its overlap share.
double PenFillSpacing(double penWidth, double overlapPercent);

// Fills the outline: Beziers are fitted with arcs and lines first; with
// insetFirst the outline (the caller's list too) is replaced by itself
// inset by half the pen width; the strokes are appended to output, which
// may be the outline itself. A spacing of 0 or less fills nothing and
// answers 0 (it would never advance); otherwise 1, also when the outline
// gives no strokes.
int PenFill(HWND window, VECLIST& outline, double penWidth, double overlapPercent, bool insetFirst,
            VECLIST& output);

// The crossings of the vertical line at x from y1 to y2 with the segments
// whose bounds reach x, each point once.
ScanPoints CalcPT_CreateFromIntersections(const std::vector<SAVB>& boxes, double y1, double y2,
                                          double x);

// The segment boxes of every line and arc of the list, sorted by their
// left edge.
std::vector<SAVB> MakeSegmentBoxes(VECLIST& outline);

// The next stroke point after c among the points not yet used: on c's scan
// line, else on the next one (c.x + spacing), else anywhere to the right;
// the index in points, or -1.
int FindNextStrokePoint(const ScanPoints& points, const FPOINT& c, double spacing);
