// Arcs turned into points and device pixels and drawn on an editor window,
// by the program's one chord rule. ArcDevicePolyline leaves its points in
// a shared buffer of device points, valid until its next call; like the
// other shared chord buffers it belongs to the user-interface thread.
#pragma once

#include <vector>

#include "geometry/curves/arc.h"
#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CRealWnd;

// The arc in window pixels as a polyline from its start to its end: n
// points (n even, 2 at least, at most 359), the start first; the points at
// start + (k + 1) x sweep / n follow, so the first segment spans two steps.
// Returns n and points the caller at the shared buffer.
int ArcDevicePolyline(const CRealWnd* view, const ARC& arc, double step, bool exact,
                      const POINT** points);

// Draws the arc with the view's current pen as a polyline whose step is a
// hundredth of the visible width over the radius (kept within 2 to 7
// degrees); with moveFirst the current position moves to its start first.
void DrawArcPolyline(const ARC& arc, CRealWnd* view, bool moveFirst);
