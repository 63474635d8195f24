// Tests between rectangles (y up) that hit testing and clipping use.
#pragma once

#include "geometry/frect.h"

// True when the two rectangles overlap: a corner of either lies inside the
// other or their edges cross. Edges count as inside, so a rectangle of no
// height (the bounds of a horizontal line) overlaps what it touches. Either
// rectangle may be given with its sides in either order.
bool FRECT_Overlaps(const FRECT& a, const FRECT& b);
