// Vector lists and element arrays as open polylines of device pixels, loop
// by loop, for anti-aliased drawing on an editor view: each loop start
// begins a new polyline, lines add their end, arcs their chord points at 3
// degrees, Beziers 21 points of their curve. Loops are never joined: the
// end of one loop and the start of the next are in different polylines.
#pragma once

#include <functional>
#include <vector>

#include "platform/windows/WinTypes.h"

class CRealWnd;
class VECARRAY;
class VECLIST;
struct BEZ;

// The chord step of arcs drawn as polylines: 3 degrees, not exact.
constexpr double kPolylineArcStep = 0.052359877566666664;
// The steps of a Bezier drawn as a polyline.
constexpr int kPolylineBezierSteps = 20;

// Appends the window pixels of steps + 1 points of the curve: the points at
// parameters 0, 1/steps, 2/steps, ... from its power-basis coefficients (in
// floats), then p3 itself. When rounding lets the parameter pass 1 early,
// p3 comes at once and the walk ends. Steps below 1 are taken as 1.
void BezierDevicePoints(const BEZ& bez, const CRealWnd* view, std::vector<POINT>& points,
                        int steps);

// Receives one finished polyline (never empty).
using DevicePolylineSink = std::function<void(const std::vector<POINT>&)>;

// The polylines of the list, or of the array, in order. Arcs and Beziers
// are drawn from the end of the loop start or segment before them, and only
// when there is one; other elements (part markers, colour elements) add
// nothing.
void ListDevicePolylines(VECLIST& list, const CRealWnd* view, const DevicePolylineSink& sink);
void ArrayDevicePolylines(const VECARRAY& array, const CRealWnd* view,
                          const DevicePolylineSink& sink);
