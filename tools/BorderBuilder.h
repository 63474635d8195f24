// The four-sided builder of borders and mirrored shapes: the drawn corner
// piece (the elements up to the first VT_SHARP_TURN) reflected into the
// other three quarters about a centre and joined by straight sides, the
// rest of the old outline thrown away. The graphic model reaches it through
// its border hook (CGraphic::RecalcBorder of a graphic with EO_HORZMIRROR).
#pragma once

#include "geometry/frect.h"

class CGraphic;

// Rebuilds the graphic about the centre (layout units): its transform baked
// in and reset, its origin at the centre, centred alignment, the outline
// cleaned up and re-based keeping its place; with a thickness (a negative
// distance: the band lies inside) the outline at that distance is added.
// Answers the rotated bounds of the path before the band, or an empty
// rectangle when the graphic has no corner piece ("No OMD").
FRECT RecalcBorderFour(CGraphic& graphic, float cx, float cy, float thickness = 0);
// Registers the builder as the graphic model's border hook: the hook's two
// values are the centre.
void InstallBorderBuilder();
