// Loop nesting order of a vector list, and deleting loops that cross another
// list's loops. The VECLIST members ReorderLoops and DeleteCrossingLoops are
// thin wrappers.
#pragma once

class CProgressSink;
class LIST;
class VECLIST;

// Puts the loops of list in nesting order (each loop after the loops nested
// in it, outermost ends marked VT_NEWPOLY, directions alternating with the
// depth) judged on polyline, the list's points (made here when null or when
// flags ask for the list's own). The VECLIST::kReorder* flags choose what
// happens to loops out of sequence or nested too deep; loops taken out go
// to destination when flags say so. Returns the number of loops deleted or
// moved; result, when given, receives the same. With progress, when its
// display is open, the steps go to the display's second bar: range 8, and
// positions 1 to 7 as the steps end.
int ReorderVecListLoops(VECLIST& list, LIST* polyline, int flags, int* result,
                        VECLIST* destination, CProgressSink* progress = nullptr);

// Runs ReorderVecListLoops with the flags and no polyline until a pass
// deletes or moves nothing, and answers the passes that did. After a pass
// that only deleted loops, the passes after it are made from its records
// while those would decide containment on the same terms.
int ReorderVecListLoopsUntilSettled(VECLIST& list, int flags);

// Deletes every loop of list (only its holes when holesOnly) that crosses a
// loop of other. Returns 1.
int DeleteLoopsCrossing(VECLIST& list, VECLIST& other, bool holesOnly);
