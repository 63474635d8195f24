// MenuCommand: one command of the main menu or of an icon group: its menu
// path ("File  >  Open"), its group text (";"-separated names, the first
// the primary group), its command id and its flags.
#pragma once

#include <string>

struct MenuCommand {
  std::string name;
  std::string group;
  unsigned id = 0;
  int flags = 0;
  int extra = 0;

  // The group text up to the first ";".
  std::string GetGroupName() const { return group.substr(0, group.find(';')); }
};
