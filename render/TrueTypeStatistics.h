// The drawing of a statistics label in the TrueType statistics mode: a
// graphic that carries a template-text object is drawn by that object, as
// text in its box, instead of by its own outline (the rectangle the object
// measured).
#pragma once

#include "platform/gdi/GdiTypes.h"

class CGraphic;

// In TrueType statistics mode (IsTrueTypeStatsMode) and for a graphic with
// a template-text object: the object's box becomes the graphic's rotated
// bounds and the object draws itself, with its border, at the graphic's
// scale through the graphic's drawing window on dc (the window's own device
// context when dc is null); true. Otherwise false and nothing is drawn.
bool DrawTrueTypeStatistics(CGraphic& graphic, HDC dc);
