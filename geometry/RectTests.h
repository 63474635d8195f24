// Tests between rectangles (y up) that hit testing and clipping use.
#pragma once

#include <vector>

#include "geometry/frect.h"

// True when the two rectangles overlap: a corner of either lies inside the
// other or their edges cross. Edges count as inside, so a rectangle of no
// height (the bounds of a horizontal line) overlaps what it touches. Either
// rectangle may be given with its sides in either order.
bool FRECT_Overlaps(const FRECT& a, const FRECT& b);

// Puts a label's box among the boxes placed before it, so that labels of
// neighbours never cover each other: at its own place, else moved a row at
// a time (row taken from its top and bottom, which is up on a screen and
// down on the layout) to the first of `places` places that meets none of
// them. The box ends there and joins the placed ones. False, with the box
// where it was, when every place meets an earlier box.
template <class Box, class Row, class MeetsFn>
bool PlaceAmong(std::vector<Box>& placed, Box& box, Row row, int places, MeetsFn meets) {
  for (int step = 0; step < places; ++step) {
    Box r = box;
    r.top -= step * row;
    r.bottom -= step * row;
    bool free = true;
    for (const Box& earlier : placed)
      if (meets(earlier, r)) {
        free = false;
        break;
      }
    if (free) {
      box = r;
      placed.push_back(r);
      return true;
    }
  }
  return false;
}
