// The timing test of outlining: each part of the current object outlined
// four times, on worker threads or one after another, the copies compared
// and laid out beside the part.
#pragma once

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

// For every part of the current object: four copies outlined by 2 % of the
// part's height with the outline options, in parallel when threaded; the
// first copy compared with the other three within 0.0001; the copies added
// to the layout 1.1, 2.2, 3.3 and 4.4 part widths to the right. The
// comparisons and the time go to the trace ("[@MTOffset] Compare Same :
// 1-2 %d (%s)", ..., "[@MTOffset] MT %d  %d ms "). One undo step; nothing
// without a current object. Answers the copies added.
int RunOutlineTest(CLayoutEditor& editor, DWORD options, bool threaded);
