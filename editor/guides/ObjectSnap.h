// Object snapping of the handle operators: the rotated bounds of the other
// graphics of the layout, collected once when a drag starts, and the snap
// of a dragged point onto the edges and centre lines of one of them.
#pragma once

#include <vector>

#include "geometry/curves/lineseg.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"

class CBaseGraphic;
class CPartEditor;

// Clears rects and appends, in the editor's graphic order, the rotated
// bounds of every graphic except the given one, the graphics whose top
// group is the given one, and dimensions.
void GetAllBounds(CPartEditor* editor, std::vector<FRECT>& rects, CBaseGraphic* graphic);

// Snaps (x, y) onto the rectangle (y up) within the tolerance (a distance
// equal to it does not snap): x onto the left edge, the right edge, then
// the centre line; y onto the top edge, the bottom edge, then the centre
// line; a later match overwrites an earlier one. The caller sets out to
// (x, y); lines[0] receives the vertical snap line, lines[1] the
// horizontal one, and a line not written keeps the caller's value. True
// when anything snapped.
bool SnapToRect(FPOINT& out, LINESEG lines[2], float x, float y, const FRECT& rect,
                float tolerance);
