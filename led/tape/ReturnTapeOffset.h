// The outline work of the return tape on a channel letter's vectors: the
// material offset with its clean-up, the loop starts matched back to where
// they were before the offset, arcs of the cutting tool's radius in the
// inside corners, and the loop starts moved off smooth joints onto nearby
// corners before the tape is measured. Joint angles are signed, a left turn
// negative. User-interface thread only.
#pragma once

#include "led/tape/ReturnTapeValues.h"

class CGraphic;
class VECLIST;

// Create Offset on the part: Beziers replaced by tangent arcs, the part
// normalised, then (offset not 0) outlined at the offset and cleaned up,
// its loop starts matched to the normalised copy's and (tool diameter not
// 0) its inside corners rounded. The part is flagged and updated.
void CreateReturnTapeOffset(CGraphic& part, const ReturnTapeValues& values);

// The k-th loop of the list is made to start at its node nearest to the
// k-th start point of the reference (the last one for further loops).
void MatchLoopStarts(const VECLIST& reference, VECLIST& list);

// Every left turn sharper than 30 degrees gets an arc of the radius
// (flagged VT_TOOLRADIUS) between its two elements; a loop whose start
// point is such a corner first starts at the middle of its first element.
// A corner whose offset sides do not meet stays sharp. Answers the arcs
// added.
int AddInsideCornerArcs(VECLIST& list, double radius);

// A loop whose start is a smooth joint (under 3 degrees) is made to start
// at the nearer corner above 30 degrees: the start of its closing element,
// else the end of its first element.
void MoveLoopStartsToCorners(VECLIST& list);

// The signed turn at the end of a (whose start is prev's end) into next,
// direction before minus direction after, in -pi..pi.
double SignedJoint(const VEC* prev, const VEC& a, const VEC* next);
