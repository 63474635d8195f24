// Bezier handles that double back: a curve whose second control point lies
// beyond its end, so that it arrives against the direction in which the
// path leaves, gets that control point mirrored through its end.
// User-interface thread only.
#pragma once

class CGraphic;

// Every Bezier of the graphic that arrives within 8 degrees of a reversal of
// the next element's start direction (the loop's first element after a
// closed loop's last) gets its second control point mirrored through its
// end point; then the graphic is regenerated. With recordUndo the pass is
// one undo step "Fix Bezier Doublebacks". Answers the handles mirrored.
int FixBezierDoublebacks(CGraphic* graphic, bool recordUndo);
