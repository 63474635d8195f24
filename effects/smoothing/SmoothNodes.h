// Node smoothing of revectorized graphics: the outlines a bitmap tracer
// makes step from pixel to pixel, so runs of short lines zig-zag around the
// edge they follow. Both smoothings work on the nodes between two lines of
// a loop and never move a node farther than the tolerance (layout units)
// from where it was, so the outline keeps its shape.
#pragma once

class CBaseGraphic;

// Passes times: every node between two lines moves towards the middle of
// its two neighbours, at most the tolerance from its place before the
// smoothing. Each part of a group on its own; with recordUndo each part gets
// a deep-copy undo action "Revec". Answers the nodes moved.
int SmoothNodesRevec(CBaseGraphic* graphic, double tolerance, int passes, bool recordUndo);

// Removes the nodes between two lines that lie nearer than the tolerance to
// the line joining their neighbours, so that nearly straight runs become
// single lines. Undo as above. Answers the nodes removed.
int SmoothNodesRevec2(CBaseGraphic* graphic, double tolerance, bool recordUndo);

class CGraphic;

// Rebuilds every loop of the part from evenly spaced nodes: arcs and
// Beziers become chords, lines are cut into pieces of a fifth of the
// tolerance, each loop is resampled every half tolerance with its corners
// found first, and with passes > 0 the corners are found again and the
// nodes smoothed (corners stay where they are, no node drifts more than a
// quarter of the tolerance). The loops come back as lines. The tolerance
// is a fraction of the height of the part's vectors. With recordUndo the
// change is one deep-copy undo action "Revec". False (the part unchanged)
// when no loop gives nodes.
bool SmoothNodes(CGraphic* part, float fraction, int passes, bool recordUndo);

// Re-fits every loop of the part with lines and arcs (the revectorize
// clean-up, corners kept), merges nearly straight joints and forces
// tangency at the nearly smooth ones, with the tangency limits set to 10
// and 15 degrees. Loops of fewer than three nodes are dropped; when no
// loop is left the part keeps its vectors and the answer is false. Undo as
// SmoothNodes.
bool RevectorizeNodes(CGraphic* part, float fraction, bool recordUndo);
