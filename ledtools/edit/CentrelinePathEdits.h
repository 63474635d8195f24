// The edits of an LED letter's centreline path with which the run edit tool
// reroutes its runs: splitting an element at a point, making a closed loop
// start at a node, opening a loop at a node (the break-open command with its
// opening width), closing and moving an opening, deleting an element and
// removing the tiny elements near a click. Each works on the graphic's own
// vector list through a pick record (SELVEC) and records its change as a
// CVecChangeAction_LEDRunEdit when asked.
//
// Pick records: an operation that says it frees the pick leaves the
// caller's pointer null, one that makes a new pick stores it there; the
// caller frees what is left with DeleteSELVEC. A record flag of -1 records
// nothing (the caller's own undo step covers the change). Operations that
// cannot act beep (AppMessageBeep 0) and change nothing. User-interface
// thread only.
#pragma once

class CGraphic;
struct FPOINT;
struct SELVEC;
struct VEC;

// Splits the picked element at the point (VECLIST::SplitVector), as the
// step "Add Vector" unless the record flag is -1; on success the pick is
// freed and the new second half answered. A loop start, or an element that
// cannot be split there, beeps and answers null, the pick kept.
VEC* SplitVector(CGraphic* graphic, SELVEC*& pick, const FPOINT& point, int record);
// Makes the end node of the picked element the start of its closed loop,
// keeping its number of elements; frees the pick and answers the loop's
// start element (a picked start as it is, a picked loop end its start).
VEC* MoveToStartEnd(CGraphic* graphic, SELVEC*& pick);
// Opens the loop at the picked element's end node (VECLIST::BreakLoopAt; a
// gap of 0 is one tenth of the neighbouring segment). A closed loop is first
// made to start there (MoveToStartEnd, which frees the pick). The outs
// receive the loop's new start and end. A node that already ends an open
// loop beeps.
bool BreakLoopAt(CGraphic* graphic, SELVEC*& pick, double gap, VEC** newStart, VEC** newEnd);
// The break-open command: a pick on a segment (not on a node) first splits
// the segment at the pick point, then the loop opens at the node; the pick
// becomes a node pick on the new end element. With widen the two ends are
// then set apart along the path by a quarter of the opening width each:
// "Globals.GapBetweenTubes" plus the tube diameter (a neon graphic) or the
// module's width, or for a graphic with an LED module the module's largest
// spacing divided by the graphic's scale.
bool BreakLoopCmd(CGraphic* graphic, SELVEC*& pick, double gap, int record, VEC** newStart,
                  VEC** newEnd, bool widen);
// The picked element's open loop made to end where it starts again.
void CloseOpening(CGraphic* graphic, SELVEC* pick);
// Closes the picked element's loop and opens it anew at the pick, the gap
// "Globals.GapBetweenTubes" plus the tube diameter or the module's width,
// widened; one step "Move Opening" with the record flag.
void MoveOpening(CGraphic* graphic, SELVEC*& pick, bool record);
// Deletes the picked element as the step "Delete Vector": the element
// before it takes its end and sharp-turn marks, a deleted loop start hands
// the start to the element after it, and that element starts where the
// one before ends.
void DeleteVector(CGraphic* graphic, SELVEC* pick);
// Deletes every line, arc and Bezier whose end lies nearer than the radius
// to the layout point, which is shorter than the longest length (both in
// layout units) and whose end node turns the path by less than the corner
// angle (radians); all in one step "Remove Tiny". A loop keeps one segment.
// Answers the elements deleted.
int RemoveTinyVectors(CGraphic* graphic, const FPOINT& layoutPoint, double radius, double longest,
                      double cornerAngle);
