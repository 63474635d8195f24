// The self-intersection check of a graphic's outlines: whether its loops,
// arcs and Beziers flattened, cross themselves or one another anywhere. The
// loop order of a graphic can only be put right when they do not.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;

// True when the graphic's outlines pass the check: no two segments of its
// loops cross or touch, but neighbours along one loop at their shared
// point. A graphic without vectors passes. The options are kept for the
// callers' form (0); a non-empty caption names the graphic in the trace of
// a failed check.
bool CheckGraphicSelfIntersections(CGraphic* graphic, DWORD options, const char* caption);
