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
