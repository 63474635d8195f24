// The glass of a neon tube: one centre-line loop of a neon graphic becomes a
// closed outline made of two sides offset from the centre line by the tube's
// half width q, joined at every bend by circular arcs and closed at both ends
// by half-circle caps. Along the way the builder lays the blackout shapes
// (stretches painted over) and the tube supports into the lists of the
// graphic's NeonOutputLists.
//
// Lengths are the graphic's local units; q is the tube diameter (millimetres)
// halved and converted to inches, then to local units (ScaleToLocal). The
// sides are held in CSavecList lists while one tube is built: the left list
// offset by +q, the right by -q. The graphic's own centre line is never
// changed. User-interface thread only; nothing here keeps state between
// calls.
#pragma once

#include "platform/windows/WinTypes.h"

class CGraphic;
class CSavecList;
class VECLIST;
struct FPOINT;
struct NeonOutputLists;
struct SAVEC;
struct VEC;

// The tube's half width in the graphic's local units; 0 for a graphic of
// scale 0 (or an x-scale of 0) or a tube of no diameter.
double NeonTubeHalfWidth(const CGraphic& graphic);

// Builds the outline of the centre-line loop that starts at `start` (null:
// the first element of the graphic's list) and appends it to `out` as one
// closed loop (several in blackout preview mode), every element flagged
// VT_NEONTUBE and without bit 0x80. Blackouts and tube supports go to the
// lists of `lists` (null lists drop them). Answers 1 when an outline was
// made, 0 when the centre line gave no right side (a lone start element, a
// loop blacked out from its start in preview mode), for a graphic of scale
// 0 or a tube without width, and when the outline would be larger than a
// vector list may hold (traced).
int BuildNeonTubeOutline(CGraphic& graphic, VEC* start, VECLIST* out,
                         const NeonOutputLists& lists);

// Trims and joins the side segments at one vertex. Side 1 is the inner side
// of the turn with the signed offset f (+q for the left side, -q for the
// right). A gentle turn (or a sharp one with VT_SPECIALBEND on prev1) gets a
// fillet of radius q inside and the concentric arc of radius 3q outside; a
// sharp turn, a special bend on a gentle turn, a blacked-out side or sides
// that do not meet get arcs centred at the vertex. The centre segment is the
// unshifted centre-line segment of new1.
void JoinNeonTubeSides(const SAVEC& centre, const FPOINT& vertex, SAVEC* prev1, SAVEC* new1,
                       SAVEC* prev2, SAVEC* new2, CSavecList& side1, CSavecList& side2,
                       double f);

// The new segment of the side that is inside the turn from the previous
// segments to the new ones: the new left one for a left turn, else the new
// right one.
SAVEC* ChooseInnerSide(SAVEC* prevLeft, SAVEC* newLeft, SAVEC* prevRight, SAVEC* newRight);

// Appends to `a` the cap from the end of its last segment to the start of
// `b`'s first: a half circle of the radius turning clockwise about the
// centre line's end, or with `straight` a line. `a` loses VT_END on its last
// segment. Nothing when either list is empty.
void AddTubeEndCap(CSavecList& a, CSavecList& b, double radius, bool straight);

// Reverses a side list in place: the order and each segment's direction.
// The new first segment carries VT_START, the new last VT_END.
void ReverseSegmentList(CSavecList& list);

// Splits every arc turning more than three quarter turns into two arcs of
// half the sweep.
void SplitWideArcs(CSavecList& list);

// The direction from the point to the foot of its perpendicular on the
// segment: for an arc towards its centre (turned by pi for a positive
// sweep), for a line the line's direction less a quarter turn; 0 for other
// kinds.
double SegmentNormalAngle(const FPOINT& point, const SAVEC& segment);

// The blackout of one centre-line segment from its new side segments: with
// "Globals.AlwaysDrawBlackouts" a closed band half as wide as the tube into
// `band`; otherwise two marker circles of radius q/2 on the centre line at
// the segment's ends into `markers` (dropped when null).
void AddBlackoutShape(const SAVEC& newLeft, const SAVEC& newRight, CSavecList& band,
                      VECLIST* markers, double q);

// A circle of three 120-degree arcs from angle 0, every element flagged
// VT_NEONTUBE and the extra bits, inserted before `before` or appended;
// answers its last element. Null without a list or with a radius of 0.
VEC* AddMarkerCircle(VECLIST* list, VEC* before, const FPOINT& centre, double radius,
                     DWORD extraFlags);
