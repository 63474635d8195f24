// Ending the program cleanly when the system asks it to stop.
#pragma once

#include "platform/windows/WinTypes.h"

// From now on SIGTERM and SIGINT post the message (wParam and lParam 0) to
// the window (the program's main window), whose handler ends the program
// without questions. When the window is gone already, or a second request
// comes while the first is still pending, they post the quit message
// instead. Calling it again names another window and message.
void PostOnQuitSignals(HWND hwnd, UINT message);
