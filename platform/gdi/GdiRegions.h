// Regions in device pixels and the clip region of a device context.
#pragma once

#include "platform/gdi/GdiTypes.h"

HRGN CreateRectRgn(int left, int top, int right, int bottom);
// The pixels Polygon would fill with the same points and fill mode.
// Only the tests call it; defined in tests/support/probes.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
HRGN CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, int fillMode);
// Returns the complexity of the result (NULLREGION, SIMPLEREGION,
// COMPLEXREGION) or ERROR. The destination may be one of the sources.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
// Only the tests call it; defined in tests/support/probes.
BOOL PtInRegion(HRGN region, int x, int y);
// Only the tests call it; defined in tests/support/probes.
int GetRgnBox(HRGN region, RECT* box);
BOOL EqualRgn(HRGN region1, HRGN region2);

// A copy of the region becomes the clip region; null removes clipping.
int SelectClipRgn(HDC hdc, HRGN region);
// Combines the region with the clip region (no clip region stands for the
// whole surface); RGN_COPY with a null region removes clipping.
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode);
// Logical coordinates.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
// Combines the filled area of the completed path with the clip region and
// discards the path.
BOOL SelectClipPath(HDC hdc, int mode);
