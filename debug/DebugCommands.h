// The developer's command set of the layout editor: the run-time switches,
// the maintenance and repair commands, the dumps and the commands that
// raise a test exception. The editor offers a command here after every
// other handler declined it; outside the developer mode nothing is taken.
// User-interface thread.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

// 1 when the command (the low word of wParam) is one of the developer
// commands and ran, 0 otherwise: always 0 outside the developer mode, and
// then nothing is shown or logged. A named command writes its name to the
// activity log before it acts. A test exception ends its command and is
// reported by the program's exception handler; the program goes on.
int OnDebugCommand(CLayoutEditor& editor, HWND window, WPARAM wParam, LPARAM lParam);

// The ids OnDebugCommand takes, in id order: the switches and the
// commands.
const std::vector<UINT>& DebugCommandIds();
