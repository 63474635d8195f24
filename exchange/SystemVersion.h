// The system-version checks that controls, dialogs and menus ask. This
// program always runs on a modern system, so the answers are fixed, except
// that the setting "ForceWin95Mode" (default 0, read once a run and written
// back so that stored settings keep it) makes the program act as on the old
// family of systems.
#pragma once

// With check 1: true unless "ForceWin95Mode" is on; false for any other
// check.
bool IsWinXPOrLater(int check);
// True unless "ForceWin95Mode" is on.
bool IsNTPlatform();
// orLater: true unless "ForceWin95Mode" is on; without it, whether the
// system is exactly the 2001 release: false.
bool IsWindowsXP(bool orLater);
// The newer look of controls: with orLater, true unless "ForceWin95Mode"
// is on; without it, whether the system is exactly the 2001 release:
// false.
bool IsXPOrLater(bool orLater);
