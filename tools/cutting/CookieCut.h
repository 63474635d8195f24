// The cookie cut: the area of one graphic (the cutter) taken out of another
// (the dough) by one weld of the dough's loops with the cutter's loops
// reversed, and the trap operations built on it for a group of two
// graphics: the choke (the earlier graphic cut by the other one shrunk by
// the amount) and the spread (a new graphic "Spread" covering the later
// graphic grown by the amount where it meets the earlier one).
//
// A weld that fails (it throws, or the drawing is beyond the weld's integer
// range) is never written back: the dough keeps its vectors and a message
// names it. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGroup;
class CPartEditor;
class VECLIST;

// Flags of CookieCut.
constexpr DWORD kCookieCutNoTangency = 0x800;  // the outlines are not smoothed first
// Flags of CookieCutGroup.
constexpr DWORD kCookieCutKeepCutter = 0x1;   // a copy of the cutter stays in the layout
constexpr DWORD kCookieCutInsetCutter = 0x4;  // the cutter is shrunk by the amount first

// The middle of three consecutive lines is removed when both its joints
// turn by less than the angle (degrees). Answers the lines removed; 0 for
// no list.
int MergeNearlyCollinearLines(VECLIST* list, double angle = 3.0);

// Cuts the dough by the cutter (both in their own placement): the dough's
// vectors become its outline less the cutter's, in layout units. Unless
// kCookieCutNoTangency both outlines are smoothed; both are checked for
// self-intersecting loops (a warning with warn, the cut goes on) and put in
// nesting order. The weld takes flags | 1 (WELD_DROP_INNER); weldOut gets
// what the weld sets aside. With finish the dough's dependants follow.
// False when the weld failed (the dough is left as it was, after the
// message); the cutter's loops are reversed either way.
bool CookieCut(CGraphic* dough, CGraphic* cutter, DWORD flags, VECLIST* weldOut, bool finish,
               bool warn);

// The cut on lists in one placement: out gets the area of a less that of
// b (both put in nesting order first, b's loops reversed, one weld). False
// when the weld failed.
bool CookieCutLists(VECLIST& a, VECLIST& b, VECLIST& out);

// The group form of the cut on the group's first two members: the one
// earlier in the editor's list is the dough. kCookieCutKeepCutter keeps a
// copy of the cutter; kCookieCutInsetCutter shrinks it by the amount
// first. The group is combined into one graphic (with undo), welded and
// given the dough's fill. Answers that graphic, null when the group has not
// two members.
CGraphic* CookieCutGroup(CPartEditor& editor, CBaseGraphic* group, DWORD flags, double amount);
// The choke trap: CookieCutGroup with flags | 5. Answers 1.
int ChokeByCookieCut(CPartEditor& editor, CBaseGraphic* group, double amount, DWORD flags);
// The spread trap: a new graphic "Spread" added to the editor: the cutter
// (the later member) together with its outline grown by the amount where
// it lies on the dough; the group is combined and welded as by the choke.
// Answers 0.
int SpreadCutterOutline(CPartEditor& editor, CBaseGraphic* group, double amount);

// A new group of the editor holding both graphics; with undo each part's
// bounds are recomputed under a deep action "CalcBounds" and the new group
// is recorded as one add-group step.
// Only the tests call it; defined in tests/support/probes.
CGroup* GroupTwoGraphics(CPartEditor& editor, CBaseGraphic* first, CBaseGraphic* second, bool undo);

// The place of the graphic in the editor's list of graphics (from 0); -1
// when it is not there.
int GraphicListIndex(const CPartEditor& editor, const CBaseGraphic* graphic);
