// The groups whose contours wait for their deferred update. Screen drawing
// keeps a timer running while any wait (GroupContourTimerProc), which asks
// the layout editor to run the update (command 23196). Each entry notes
// its group's number and the link ids of the members it was queued with,
// so that a group deleted (or a member deleted from it) before the update
// runs is recognised and left alone, even when its memory was reused.
// User-interface thread only.
#pragma once

#include <vector>

#include "graphics/base/LINKID.h"
#include "platform/windows/Timers.h"

class CBaseGraphic;
class CEditorLink;
class CGroup;

struct PendingGroupContour {
  CBaseGraphic* group = nullptr;  // not owned; may be gone
  DWORD number = 0;               // the group's number when queued
  std::vector<LINKID> members;    // its members' link ids when queued
};

// Adds the group once (a group already waiting takes its current members);
// null is ignored. Its members are those of the current editor's graphics
// that the group holds.
void AddPendingGroupContour(CBaseGraphic* group);
// Takes the group off the list (nothing when it is not on it).
void RemovePendingGroupContour(CBaseGraphic* group);
bool HasPendingGroupContours();
// Only the tests call it; defined in tests/support/probes.
int GetPendingGroupContourCount();
// Takes the first waiting entry off the list; false when none waits.
bool TakePendingGroupContour(PendingGroupContour& entry);
// Only the tests call it; defined in tests/support/probes.
void ClearPendingGroupContours();
// The group of the entry when it is still one of the groups, with the same
// number, and every member it was queued with is still in the editor and
// in the group; else null.
CGroup* FindLivePendingGroup(const PendingGroupContour& entry, const std::vector<CGroup*>& groups,
                             CEditorLink& editor);

// The timer procedure of the deferred group contour: while groups wait it
// sends the window the command 23196 (rebuild the waiting group contours),
// else it stops its timer.
void GroupContourTimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
