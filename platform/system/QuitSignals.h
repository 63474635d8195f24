// Ending the program cleanly when the system asks it to stop.
#pragma once

#include "platform/windows/WinTypes.h"

// From now on SIGTERM and SIGINT post WM_CLOSE to the window (the program's
// main window), so the program shuts down through its usual close path.
// When the window is gone already, they post the quit message instead.
// Calling it again names another window.
void CloseWindowOnQuitSignals(HWND hwnd);
