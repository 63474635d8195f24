// The flattened path of a font character that the text renderer draws
// paragraph letters from: the outline's loops as runs of points, each point
// with its mark word. Built once per character of a font and shared by
// every letter of that character.
//
// Marks: a loop's first point carries GP_CCW when the loop turns
// counter-clockwise (its turning angles sum above 0) and GP_CW otherwise,
// and GP_CLOSED when the loop ends on its start point; its last point
// carries GP_LOOPEND.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class VECARRAY;

constexpr DWORD GP_LOOPEND = 0x10;
constexpr DWORD GP_CCW = 0x20;
constexpr DWORD GP_CW = 0x40;
constexpr DWORD GP_CLOSED = 0x800;

struct GLYPHPATH {
  std::vector<FPOINT> Points;
  // One mark word per point.
  std::vector<DWORD> Marks;
};

// Walks the elements in order: a loop start begins a figure, a line adds its
// end point, an arc the points of the arc chords at the program's chord
// angle, a Bezier the points of its chord count. Elements that draw nothing
// (handle records, colour elements) are passed over; a segment before any
// loop start begins a figure at its own end. An empty array gives an empty
// path.
GLYPHPATH BuildGlyphPath(const VECARRAY& elements);
