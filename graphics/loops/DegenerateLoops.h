// Loops that enclose nothing: a closed loop of a start and three straight
// segments whose turns all lie within 4 degrees of straight on or of a full
// reversal (the points lie on one line). Imports and clean-ups leave them
// behind; they draw as hairlines and confuse the welding.
#pragma once

class VECLIST;

// Deletes every such loop of the list; answers the loops deleted.
int DeleteDegenerateLoops(VECLIST& list);
