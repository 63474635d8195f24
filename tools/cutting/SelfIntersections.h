// The self-intersection check of outlines: whether a vector list's loops,
// arcs and Beziers flattened, cross themselves or one another anywhere. The
// loop order of a graphic can only be put right when they do not, and the
// cutting operations warn before they go on with such an outline.
#pragma once

class CGraphic;
class VECLIST;

// True when the list passes: there is no list, "Globals.CheckSelfIntLoops"
// is off, or no two segments of its loops cross (arcs as chords of one
// degree). Otherwise false, after the warning "Warning: Self-intersecting
// loops detected.\r\nContext: <context>" when warn is set.
bool CheckSelfIntersections(const VECLIST* list, bool warn, const char* context);
// CheckSelfIntersections on the graphic's vectors; true for no graphic.
bool CheckGraphicSelfIntersections(CGraphic* graphic, bool warn, const char* context);
