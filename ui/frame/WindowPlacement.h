// The saved placement of a top-level window under a title: four profile
// integers "<title>-AppLeft", "-AppTop", "-AppRight" and "-AppBottom" in
// the section "Settings", read and written only while
// "Globals.RestoreWindows" is on (the default).
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

struct WindowPlacementRect {
  int x;
  int y;
  int width;
  int height;
};

// The saved placement; every part CW_USEDEFAULT when nothing is saved, the
// setting is off, or any corner lies outside the virtual screen.
WindowPlacementRect LoadWindowPlacement(const std::string& title);
// Writes the window's rectangle, unless the setting is off or the window is
// minimised or maximised.
void SaveWindowPlacement(HWND window, const std::string& title);

// The forms with a static record, for windows other than the main frame:
// SaveWindowPlacement under the name, answering the rectangle it last read
// (left unchanged when the window is minimised or maximised or restoring
// is off), and LoadWindowPlacement under the name. Both records are
// overwritten by the next call.
const RECT* SaveWindowPosition(HWND window, const char* name);
const WindowPlacementRect* RestoreWindowPosition(const char* name);
