// A graphic's node array drawn on a device context with GDI's PolyDraw, in
// one colour: the plain drawing of a graphic when the engine draws it on a
// window rather than into a surface.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CAGGEngine2;
class CGraphic;

// Node flag that makes a node a Bezier point of the PolyDraw list.
constexpr DWORD NODE_POLYDRAW_BEZIER = 0x4000000;

// Draws the graphic's nodes, mapped through the engine's view and
// truncated to whole pixels, with a black pen of the graphic's pen style
// and the outline width: one PolyDraw per loop end (NODE_END), then one for
// what is left. Contour-cut paths are drawn with a dotted white pen and
// graphics with an active clip path with a dotted dark-blue one; a
// contour-cut path is not drawn when the draw flags hold DE_FASTDRAW or
// the graphic hides its contour. PF2_FORCEXORDRAW
// draws in R2_NOTXORPEN. The device context's mix mode and pen are
// restored. Returns 1, or 0 when nothing is drawn.
int DrawNodeArrayWithPolyDraw(CAGGEngine2& engine, CGraphic& graphic, HDC dc, DWORD drawFlags);
