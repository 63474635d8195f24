// Showing, moving, sizing and enabling windows, and their rectangles.
// User-interface thread only.
#pragma once

#include "platform/windows/WinStyles.h"
#include "platform/windows/WinTypes.h"

// Shows or hides a window (SW_ commands), sending WM_SHOWWINDOW when the
// visibility changes; returns whether it was visible before.
BOOL ShowWindow(HWND hwnd, int command);

// True when the window and all its parents have WS_VISIBLE.
BOOL IsWindowVisible(HWND hwnd);

// Moves and sizes a window. WM_WINDOWPOSCHANGING (whose WINDOWPOS the
// procedure may change) and WM_WINDOWPOSCHANGED are sent; DefWindowProc
// turns the latter into WM_MOVE and WM_SIZE for what really changed.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);

// The client area (origin 0,0) and the window's rectangle on the screen
// (a top-level window's takes in its menu bar).
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL ClientToScreen(HWND hwnd, POINT* point);
BOOL ScreenToClient(HWND hwnd, POINT* point);
// Client points as the window's mouse messages count them, to the screen
// (as GetCursorPos counts it) and back: mapped through the window's widget
// where it has one (so a docked bar whose row just moved maps where it is
// drawn), else as ClientToScreen and ScreenToClient.
BOOL ClientToScreenAsInput(HWND hwnd, POINT* point);
BOOL ScreenToClientAsInput(HWND hwnd, POINT* point);
// The deepest visible window at the screen point: the first visible
// top-level window that holds it, then, level by level, the first visible
// child (top of the z-order first) that does. Null over no window.
HWND WindowFromPoint(POINT screen);

// Enables or disables a window (WS_DISABLED), sending WM_ENABLE when the
// state changes; returns nonzero when it was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

// Minimised and maximised top-level windows.
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
