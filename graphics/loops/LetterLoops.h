// Questions and clean-ups of a graphic's loops that the LED letter commands
// ask: a closed outline that is no neon tube, open paths taken out, and LED
// runs placed by hand (with no source path taken from the outline).
#pragma once

class CGraphic;

// True when some closed loop starts on an element without VT_NEONTUBE.
bool HasClosedNonNeonLoop(CGraphic* graphic);
// Deletes every open loop that is no neon tube, and every neon-housing loop,
// open or closed, one after another; the graphic keeps its place. Answers
// the number of loops deleted.
int RemoveOpenLoops(CGraphic* graphic);
// A closed loop and a runs object whose source path is empty: the modules
// were placed by hand (freehand-populated), not taken from the outline.
bool HasRunsWithoutSource(CGraphic* graphic);
