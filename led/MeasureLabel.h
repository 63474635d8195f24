// The measuring line of the LED tools: a green line 2 pixels wide between
// the two points, inverted 6-pixel squares at both ends and a white framed
// label below the end point with the distance ("%s\r\nPress A to End") or,
// while both points are the same, "Click && Drag". User-interface thread
// only.
#pragma once

#include "geometry/fpoint.h"

class CRealWnd;

void DrawMeasureLabel(CRealWnd& view, const FPOINT& start, const FPOINT& end);
