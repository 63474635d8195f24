// The rubber band of on-screen digitizing, drawn reversibly on the
// graphic's editor window. User-interface thread only.
#pragma once

#include "geometry/vec.h"

class CGraphic;

// Draws in R2_NOTXORPEN (the mode before put back): a Bezier element from
// the start element's end point as a black curve of width 1 along the
// device curve, with handles its node (large, inverting) and its control
// handles, with reflectedLine also the line from its end to the reflection
// of its second control point; any other element from the start point with
// the device context's current pen in handle mode 2. Points are the
// graphic's own units. Drawing the same arguments twice leaves the window
// as it was; nothing without an editor window.
void DrawDigitizeRubberBand(CGraphic& graphic, VEC element, VEC start, bool reflectedLine,
                            bool handles);
