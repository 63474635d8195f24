// A small text notation for the vector lists that tests build by hand, and
// the same notation written back for failure messages:
//
//   "S 0,0 L 2,0 A 2,2 1,1 -1.57 L 0,2 E"
//
// S x,y starts a loop; L x,y is a line to the point; A x,y cx,cy sweep an
// arc to the point about the centre with the sweep in radians (negative
// clockwise); B x1,y1 x2,y2 x,y a Bezier through the two control points to
// the point; E ends the loop at the element before it (VT_END). Flags other
// than the element kinds are added with "+0x..." after an element
// ("L 2,0 +0x80"). Loops follow each other in one text.
#pragma once

#include <string>

#include "geometry/veclist.h"

// Appends the elements of the text to list. A text that does not follow the
// notation throws std::invalid_argument naming the position.
void AddShape(VECLIST& list, const std::string& text);

// The list in the notation (flags beyond the kind and the end as "+0x...").
std::string ShapeText(const VECLIST& list);
