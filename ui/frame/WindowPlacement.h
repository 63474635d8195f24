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
