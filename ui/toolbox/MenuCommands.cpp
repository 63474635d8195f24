#include "ui/toolbox/MenuCommands.h"

#include "core/StringHelpers.h"
#include "platform/windows/Menus.h"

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

namespace {

std::string ItemText(HMENU menu, int position) {
  std::string text = GetMenuText(menu, static_cast<UINT>(position), MF_BYPOSITION);
  text = text.substr(0, text.find('\t'));
  return ReplaceAll(text, "&", "");
}

void Collect(HMENU menu, const std::string& parent, CMenuCommands& out, int depth) {
  if (!menu || depth > 8) return;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const std::string text = ItemText(menu, i);
    if (HMENU sub = GetSubMenu(menu, i)) {
      Collect(sub, text, out, depth + 1);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    if (id == 0 || id == static_cast<UINT>(-1) || text.empty()) continue;
    MenuCommand record;
    record.id = id;
    record.name = parent.empty() ? text : parent + "  >  " + text;
    if (record.name.size() > 199) record.name.resize(199);
    out.Add(record);
  }
}

}  // namespace

void CollectMenuCommands(HMENU menu, CMenuCommands& out) { Collect(menu, "", out, 0); }
