// The menu records behind menu handles, as the platform layer's own files
// see them. Not for program code: it uses platform/windows/Menus.h.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

struct MenuItem {
  UINT flags = 0;  // MF_ flags: grey, check, pop-up, separator
  UINT id = 0;     // the command id (0 for pop-ups and separators)
  std::string text;
  HMENU popup = nullptr;  // owned by the item's menu
  std::string tip;        // shown while the pointer rests on the item
};

struct MenuRecord {
  bool bar = false;       // made by CreateMenu
  HWND window = nullptr;  // the window whose menu bar this is
  std::vector<MenuItem> items;
};

// The record of a live menu; null for a destroyed or unknown handle.
MenuRecord* MenuLookup(HMENU menu);

// The item by position or command; the command is searched through the
// pop-ups too, and owner receives the menu that holds it. Null when none.
MenuItem* MenuFindItem(HMENU menu, UINT item, UINT flags, MenuRecord** owner = nullptr,
                       std::size_t* index = nullptr);

// Called by the window layer when a window goes: its menu bar goes too.
void MenuWindowGone(HWND hwnd);

// Lays the window's menu bar out across the top of its widget (after the
// widget changed size).
void MenuBarPlace(HWND hwnd);
