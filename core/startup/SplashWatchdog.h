// The splash watchdog: a thread started at library start-up that closes the
// splash window should it still be up after 15 seconds, so a start-up that
// stalls behind it never leaves the splash covering the screen.
#pragma once

#include "platform/windows/WinTypes.h"

// The splash window the watchdog closes; the splash code sets it when it
// shows the window and clears it (null) when it takes the window down.
// Safe from any thread.
void SetSplashWindow(HWND splash);
HWND GetSplashWindow();

// Starts the watchdog thread unless it is running: after delay milliseconds
// it posts WM_CLOSE to the splash window when one is set and still exists.
// False when it was running already.
bool StartSplashWatchdog(unsigned delayMilliseconds = 15000);

// Wakes the thread, so that it ends without closing anything, and waits for
// it. Nothing when it is not running. Called at exit at the latest.
// Only the tests call it; defined in tests/support/probes.
void StopSplashWatchdog();

// True from the start until the thread has ended (by its delay or a stop).
// Only the tests call it; defined in tests/support/probes.
bool IsSplashWatchdogRunning();
