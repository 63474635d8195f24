// Showing a new text in a window from any thread.
#pragma once

#include "platform/windows/WinTypes.h"

// Sets the window's text and repaints it at once (SetWindowText, then
// UpdateWindow) on the user-interface thread. On that thread it happens
// before the call returns; from another thread the update is queued to the
// user-interface thread and the caller does not wait. A newer text for a
// window replaces one still waiting, so only the latest is shown. Windows
// destroyed in the meantime are left alone.
void PostWindowTextUpdate(HWND hwnd, const char* text);
