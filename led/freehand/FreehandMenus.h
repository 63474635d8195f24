// The three menus of the freehand LED tool in the main menu: the tool's
// menu (menu resource 31028) and the developer menus "Beta Internal"
// (31027) and "Beta 2" (545), each the first pop-up of its resource with
// that pop-up's caption. They are inserted once and kept: the handles
// inserted are remembered and enabled or disabled themselves, so a main
// menu that gains an entry still switches the right pop-ups.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

// The first call inserts the three pop-ups at position, position + 1 and
// position + 2 of the menu (by position), redraws the window's menu bar
// when one is given, and disables every item captioned "Modify" (string
// 6078, mnemonics ignored). Later calls enable every item of the three.
// Answers how many pop-ups are in place.
int AddFreehandMenus(HMENU menu, int position, HWND window = nullptr);
// When the tool ends: every item of the tool's menu and of "Beta
// Internal" disabled, and every item of "Beta 2" except those at
// positions 7, 8 and 9.
void DisableFreehandMenus(HMENU menu);
// The pop-up inserted for index 0, 1 or 2; null before the first insert
// or when that resource is missing.
// Only the tests call it; defined in tests/support/probes.
HMENU GetFreehandMenu(int index);
