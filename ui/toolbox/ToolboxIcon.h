// ToolboxIcon: one icon of a toolbox configuration: its command, its flags
// (bit 0 shown: it gets a button; bit 1 collapsed: its group is folded
// behind the member that is shown), its place in the configuration
// (Index) and its button number (VIndex, -1 without a button), a stored
// shift, and its group text: one or more group names separated by ";",
// the first the icon's group, empty for none.
#pragma once

#include <string>

// Whether one of the ";"-separated names of a group text is the name
// (exact); never for "".
bool GroupTextNames(const std::string& groupText, const std::string& name);

constexpr int kIconShown = 1;
constexpr int kIconCollapsed = 2;

struct ToolboxIcon {
  int id = 0;
  int flags = kIconShown;
  int Index = 0;
  int VIndex = 0;
  int Shift = 0;
  std::string name;
  std::string group;
  int extra = 0;

  ToolboxIcon() = default;
  ToolboxIcon(int command, std::string groupText) : id(command), group(std::move(groupText)) {}

  bool IsShown() const { return (flags & kIconShown) != 0; }
  bool IsCollapsed() const { return !group.empty() && (flags & kIconCollapsed) != 0; }
  // The first group name of the text, "" for none.
  std::string FirstGroup() const;
  // Whether one of the ";"-separated names equals the name exactly.
  bool IsInGroup(const std::string& name) const;
};
