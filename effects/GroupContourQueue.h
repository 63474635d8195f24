// The groups whose contours wait for their deferred update. Screen drawing
// keeps a timer running while any wait, which asks the layout editor to
// run the update (command 23196). User-interface thread only.
#pragma once

class CBaseGraphic;

// Adds the group once; null is ignored.
void AddPendingGroupContour(CBaseGraphic* group);
// Takes the group off the list (nothing when it is not on it).
void RemovePendingGroupContour(CBaseGraphic* group);
bool HasPendingGroupContours();
int GetPendingGroupContourCount();
// Takes the first waiting group off the list; null when none waits.
CBaseGraphic* TakePendingGroupContour();
void ClearPendingGroupContours();
