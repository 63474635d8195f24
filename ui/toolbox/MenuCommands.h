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

// Every command of the menu and its submenus, each named by its path (the
// parent menu's text, "  >  ", the item's text, without "&" and the key
// text after a tab), in menu order.
void CollectMenuCommands(HMENU menu, CMenuCommands& out);
