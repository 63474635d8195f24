// The program's cursors, loaded once at start-up (LoadAppCursors): the
// eight resize-handle cursors of a selection (opposite handles share one)
// and the further program cursors in their loading order, from the cursor
// resources (services/resources/ResourceCursors.h). A resource the program does not have
// is stood in for by a window-system shape: the handle cursors by its
// sizing cursors, the others by its arrow or cross; the I-beam is the
// system's.
#pragma once

#include "platform/windows/WinTypes.h"

// The number of program cursors after the handle cursors.
constexpr int kAppCursorCount = 15;

// Loads the table; a second call loads it again.
void LoadAppCursorTable();
// The program cursor at index 0 .. kAppCursorCount - 1 of the loading
// order; null before loading or for another index.
HCURSOR GetAppCursor(int index);
// The resource id of the program cursor at that index (0 for the system's
// I-beam at index 2, -1 for another index).
int GetAppCursorResourceId(int index);
