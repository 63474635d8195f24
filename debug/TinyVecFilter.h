// The filter of tiny elements of a part's path: short elements that hardly
// turn are stood in for by the element after them.
#pragma once

#include <vector>

#include "geometry/vec.h"

class CGraphic;

// The filtered elements of the graphic's path, built in one pass: loop
// starts and ends are kept; an element that turns by less than 20 degrees
// to the next one and is shorter than the tolerance gives a copy of the
// next element started where the previous element ends; no other element
// is kept, and the last two elements are not looked at. The graphic's own
// path is left as it is and only flagged for regeneration.
std::vector<VEC> FastTinyVecFilter(CGraphic& graphic, double tolerance);
