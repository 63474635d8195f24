// The system-version test of the import front end: the program's controls
// and dialogs take the modern look unless the user forces the old one.
#pragma once

// With check 1: true on a modern system (this program always runs on one)
// unless the setting "ForceWin95Mode" (default 0, read once and written
// back) is on; false for any other check.
bool IsWinXPOrLater(int check);
