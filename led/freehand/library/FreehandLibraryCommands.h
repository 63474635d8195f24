// The freehand LED tool's command of the letter library: 26532 opens the
// pop test runner beside the tool, or closes the open one.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr UINT kCmdPopTestRunner = 26532;

// 0 when the command was taken, 1 for other ids (the tool's group
// handler convention).
LRESULT OnFreehandLibraryCommand(UINT id);
