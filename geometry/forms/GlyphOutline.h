// The glyph outline stream of the outline-font services (polygon headers
// and curve records in 16.16 fixed point, platform/gdi/text/GdiGlyphTypes.h)
// read into a vector list: one closed loop per polygon, of lines and cubic
// Beziers, in the stream's device units rounded to whole numbers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "geometry/fpoint.h"
#include "platform/gdi/text/GdiGlyphTypes.h"
#include "platform/windows/WinTypes.h"

class VECLIST;

// A 16.16 fixed-point value as a whole number: its integer part plus its
// first fraction bit, so that a half rounds up.
int FixedToInt(std::int32_t fixed);

// Appends each polygon of the stream: its start point as a VT_START, the
// points of a line record as VT_LINEs, a quadratic record through
// AddGlyphQSpline, a cubic record as Beziers of three points each; a loop
// whose last point differs from its start gets a closing VT_LINE | VT_END,
// otherwise its last element gets VT_END. Records of other kinds are passed
// over. False when a polygon header is not of TT_POLYGON_TYPE or a record
// does not fit the stream (what was read so far stays in the list).
bool ParseGlyphOutline(const BYTE* buffer, std::size_t size, VECLIST& vectors);

// A quadratic record of count points from the current point: every point
// but the last is a control point, the last lies on the curve. Each control
// point gives one VT_BEZIER ending at the midpoint of it and the next
// control point, or at the last point, with its cubic control points two
// thirds of the way from each end towards the quadratic one. The current
// point moves to the record's last point. A record of one point is a line.
void AddGlyphQSpline(VECLIST& vectors, FPOINT& current, const FPOINT* points, int count);

// Reads the character's unhinted native outline from the font selected into
// the context (identity matrix) and appends it to the list, with the glyph
// metrics through metrics when given. With a buffer limit, an outline of
// more bytes gives no vectors (0: no limit); a stream that reads back at
// another size leaves the list as it was. False when the size query fails
// or the stream is not one of polygons.
bool ReadGlyphOutline(HDC dc, int code, VECLIST& list, GLYPHMETRICS* metrics, DWORD bufferLimit);
