// Window texts, key states, command names and the small warnings and
// descriptions the windows of the program share. User-interface thread
// only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

// The value LoadWindowRect gives for a side never stored.
constexpr int kWindowRectNotStored = static_cast<int>(0x80000000u);

// Unless the window is minimised or maximised, writes its screen rectangle
// to the program's profile as the integers "<name>-Left", "<name>-Top",
// "<name>-Right" and "<name>-Bottom"; answers the rectangle, empty when
// nothing was written.
RECT SaveWindowRect(HWND window, const char* name);
// The four values; kWindowRectNotStored for each that was never stored.
RECT LoadWindowRect(const char* name);

// Whether the key is held down.
bool IsAltKeyDown();

// "Separator" for id 0; otherwise the command's string-table text after its
// first line feed (the short name behind the prompt). When the text has no
// line feed: "<id>" when asked for the number, else an empty string.
std::string GetCommandName(unsigned commandId, bool withNumber);
