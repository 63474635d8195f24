// The check that every command of the main menu has a tooltip: the part
// after the line break of its string ("prompt\ntip").
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

// The commands of the menu (the main frame's when null) whose string has
// no tooltip, in menu order. Each goes to the trace as "No tooltip: %u %s"
// with its id and menu path, and a message box tells how many of the
// commands have none.
std::vector<unsigned> CheckMenuTooltips(HMENU menu = nullptr);
