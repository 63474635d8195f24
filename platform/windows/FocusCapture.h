// Keyboard focus, mouse capture and the active window.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

// Sends mouse input to the window whatever is under the cursor; the window
// losing the capture gets WM_CAPTURECHANGED. Returns the previous capture.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

// Gives the keyboard focus to a window (null: to none): WM_KILLFOCUS to the
// old one, WM_SETFOCUS to the new one. Returns the previous focus.
HWND SetFocus(HWND hwnd);
// The window with the keyboard focus; a control of a dialog template that
// the user gave the focus answers too.
HWND GetFocus();

// The active top-level window.
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
