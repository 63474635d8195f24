// CMenuCommands: a list of MenuCommand records by value (commands of the
// main menu, or the icon groups of a configuration), searched by command
// id: the first record with the id answers.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"
#include "ui/toolbox/MenuCommand.h"

class CMenuCommands {
 public:
  virtual ~CMenuCommands() = default;

  // The group text of the command's first record, "" for none.
  virtual std::string GetGroupText(unsigned id);
  // Its first group name, "" for none.
  virtual std::string GetGroupName(unsigned id);

  const MenuCommand* Find(unsigned id) const;
  MenuCommand* Find(unsigned id);
  std::string GetName(unsigned id) const;
  void Add(const MenuCommand& record) { records_.push_back(record); }
  void Clear() { records_.clear(); }
  int GetCount() const { return static_cast<int>(records_.size()); }
  const std::vector<MenuCommand>& GetRecords() const { return records_; }
  std::vector<MenuCommand>& GetRecords() { return records_; }

 protected:
  std::vector<MenuCommand> records_;
};

// Appends the commands of the menu and its submenus, in menu order, each
// named by its path: the prefix, "  >  " and the item's text, the text
// without "&" and "..." and cut at its tab (a command of the top menu with
// an empty prefix is "  >  Text"); a submenu extends the prefix by
// "  >  " and its title (its title alone for an empty prefix). A submenu
// titled "Test" is left out. Without all, only commands with an icon: in
// the current icon set while the high-colour icons are on, else a
// toolbar image.
void CollectMenuCommands(HMENU menu, CMenuCommands& out, const std::string& prefix = {},
                         bool all = true);
