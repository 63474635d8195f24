#include "ui/toolbox/MenuCommands.h"

std::string CMenuCommands::GetGroupText(unsigned id) {
  const MenuCommand* record = Find(id);
  return record ? record->group : std::string();
}

std::string CMenuCommands::GetGroupName(unsigned id) {
  const MenuCommand* record = Find(id);
  return record ? record->GetGroupName() : std::string();
}

const MenuCommand* CMenuCommands::Find(unsigned id) const {
  for (const MenuCommand& record : records_)
    if (record.id == id) return &record;
  return nullptr;
}

MenuCommand* CMenuCommands::Find(unsigned id) {
  for (MenuCommand& record : records_)
    if (record.id == id) return &record;
  return nullptr;
}

std::string CMenuCommands::GetName(unsigned id) const {
  const MenuCommand* record = Find(id);
  return record ? record->name : std::string();
}
