// Repairs of vector paths run by the maintenance commands, each change of
// the layout one undo step.
#pragma once

class CGraphic;
class CLayoutEditor;

// Removes the spikes of a part's straight lines: a line whose joints with
// the lines before and after it both turn back within 3 degrees of a full
// reversal (a path that runs out and straight back). With undo the change
// is one undo step. The part is regenerated; answers the lines removed.
int FilterLineDoublebacks(CGraphic& graphic, bool undo);

// Deletes the degenerate loops of every graphic of the editor (a closed
// loop of three straight segments on one line), as one undo step; answers
// the loops deleted.
int RemoveDegenerateLoopsInAll(CLayoutEditor& editor);
