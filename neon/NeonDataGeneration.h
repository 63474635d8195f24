// The generator of a neon graphic's data: it takes the old generated tube
// out of the graphic's own list and builds, for every centre line, the tube
// outline into the Tubes list of the graphic's NeonOutputLists and, for every
// housing handle, its housing (with the blackouts, supports and holes that
// the tube builder lays). The regeneration of the layout editor sets the
// lists before and resets them after. User-interface thread only.
#pragma once

class CGraphic;
struct VEC;

// Answers 1 when the graphic's own vectors were normalised first or an
// outline was made, otherwise 0 (also for an empty vector list). With a
// start element only the centre line of that element is built, and the
// centre lines are neither cleaned nor normalised first.
int GenerateNeonTubes(CGraphic& graphic, VEC* start);
