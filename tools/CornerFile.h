// Reading a border corner file (exchange/filters/Filters.h gives the format): the
// corner piece the border tool places in the corners of a border.
#pragma once

#include "platform/windows/WinTypes.h"

class VECLIST;

// The corner piece of the file as a new list named "VEC" (the caller frees
// it), its elements with a non-zero flag word in file order, moved so that
// the lower left corner of the box around all stored end points is at
// (0, 0); the file's kind word goes to kind. Null, after telling the user,
// when the file does not open (message 7309), is of another version or ends
// before its last element (7310), or holds fewer than two elements ("Invalid
// corner file (%d nodes): %s"; that file is deleted).
VECLIST* ReadCornerFile(const char* path, WORD* kind);
