// Drawing helpers in device coordinates, with no
// mapping involved: outlines, lines and pattern fills through GDI, and the
// anti-aliased fills and strokes through the GDI+ layer. Each creates the
// objects it needs, restores what it selected and the mix mode, and
// deletes what it created.
#pragma once

#include "geometry/fpoint.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

namespace Gdiplus {
class Graphics;
class Pen;
}  // namespace Gdiplus

// Width and height of a window's client area.
SIZE GetClientSize(HWND window);
// The cursor's screen position less the device context's origin.
POINT GetCursorDevicePos(HDC dc);
// MM_TEXT with unit extents and zero origins.
void ResetDCMapping(HDC dc);

// Four lines around the rectangle (top, right, bottom, left sides from
// left-top); a new pen when colour is not CLR_INVALID; R2_NOTXORPEN with
// xor.
void DrawRectOutline(HDC dc, const RECT& rect, COLORREF colour, int width, int style,
                     bool xorMode);
void DrawRectOutlineSolid(HDC dc, const RECT& rect, COLORREF colour);
// One line; a new pen when colour is not CLR_INVALID; R2_XORPEN with xor.
void DrawDeviceLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int width,
                    int style, bool xorMode);
void PatBltRect(HDC dc, const RECT& rect, COLORREF colour, DWORD rop);

// Anti-aliased helpers (nothing for a count of 0 or less; opaque colours;
// high-quality smoothing, miter limit 3 and round joins; fills closed,
// strokes open).
void FillDevicePolygonSmooth(HDC dc, const POINT* points, int count, COLORREF colour);
void StrokeDevicePolyline(HDC dc, const POINT* points, int count, float width,
                          COLORREF colour);
void StrokeDevicePolylineOnGraphics(Gdiplus::Graphics* graphics, const POINT* points, int count,
                                    float width, COLORREF colour);
// One cubic Bezier per four points (start, two controls, end), groups at
// 0, 4, 8 ... while the index is below count.
void StrokeDeviceBeziers(Gdiplus::Graphics* graphics, const FPOINT* points, int count,
                         float width, COLORREF colour);
