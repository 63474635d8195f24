// The splash window: a borderless window over the main frame while the
// program starts, with the product image, the version and notice lines and
// a thin progress bar that moves one step per start-up status. It goes when
// the command line is processed, at the first key or click on it, or when
// the splash watchdog closes it.
//
// The family's programs share one lock (platform/system/NamedLock.h, name
// "Kestrova60") while a splash is made, so that two programs starting
// together never show two splashes: a program that cannot take it within
// 100 milliseconds shows none. User-interface thread only (the watchdog only
// posts its close request).
#pragma once

#include "platform/windows/WinTypes.h"

// The splash's dialog template (also the About box's).
constexpr const char* kSplashTemplateName = "splash";

// The splash's image file in the program folder.
const char* GetSplashImageName();

// Shows the splash over the frame, once per run.
void CreateSplash(HWND frame);

// Writes "Destroying splash" to the start-up log and destroys the splash;
// true when there was one. The flag is unused.
bool DestroySplash(int flag = 0);

// The splash window's dialog procedure.
INT_PTR SplashDlgProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// The splash window; null when there is none.
// Only the tests call it; defined in tests/support/probes.
HWND GetSplashWindowHandle();
// Whether the start-up splash window is up.
bool IsSplashShown();
// Forgets that the splash was shown in this run (tests).
void ResetSplashForTest();

// The splash's progress bar control and its range of steps.
constexpr int kSplashProgressId = 101;
constexpr int kSplashProgressSteps = 62;

// The name of the lock the family's splashes share, and how long a splash
// waits for it (milliseconds).
constexpr const char* kSplashLockName = "Kestrova60";
constexpr int kSplashLockWaitMs = 100;
