// Testing whether one circular arc fits the end points of a run of
// elements; the lines-to-arcs conversion (VECLIST::LinesToArcs) grows its
// windows with it.
#pragma once

struct ARC;
struct VEC;

// True, with the arc from the first to the last point through the middle
// one written to out, when every end point but the last lies within slop
// of that arc's circle. Refused first: windows whose two halves differ in
// chord length by more than a factor of 5, and with chordCheck those whose
// longest chord is more than twice the shortest (repeated points skipped).
bool FitArcToPoints(VEC* const* elements, int n, double slop, ARC* out, bool chordCheck);
