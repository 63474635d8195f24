// Menus from the resources of the user-interface language: a language
// bundle's "menus/<id>.menu" when it has a readable one, else the built-in
// menu of that id (resources/menus). A menu is text, one line each: `popup
// "Text"` opens a pop-up that `end` closes, `item <id> "Text"` with the
// optional words `grayed` and `checked` is a command, `separator` a
// separator; "#" at the start of a line begins a comment; "\t" in a text
// is the tab before the shortcut text.
#pragma once

#include <string>

#include "platform/windows/Menus.h"

// One built-in menu: its id and its text.
struct MenuResource {
  unsigned id;
  const char* text;
};
// The built-in menus, ended by an entry with a null text.
extern const MenuResource kMenuResources[];

// Builds a menu bar from a menu's text; null, with the line number and
// what is wrong in error, when a line is malformed or a pop-up is left
// open.
HMENU ParseMenuText(const std::string& text, std::string* error = nullptr);

// Menu id as a menu bar whose items are its top-level pop-ups (bundle
// first, then built in); null when neither has it. The caller owns it
// (or hands it to a window with SetMenu).
HMENU LoadResMenu(unsigned id);
