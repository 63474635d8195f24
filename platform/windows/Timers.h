// Window timers. A due timer shows up as WM_TIMER (after every other kind of
// message) once per period at most; a slow handler never makes them pile up.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

// Starts (or restarts) timer id of a window with the period in milliseconds
// (at least 10). With a null window the id is chosen and returned. With a
// procedure, DispatchMessage calls it instead of the window procedure.
// Returns 0 on failure.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Milliseconds since the system started (a steady clock that moves in steps
// of the system's tick, a few milliseconds); wraps after about 49.7 days as
// the 32-bit count it is. Safe from any thread.
DWORD GetTickCount();
