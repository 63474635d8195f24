/*
 * Walks a Windows menu into a flat list of command records and looks those records up by id.
 * CollectMenuCommands starts the recursion in Collect, which passes the path text down through the
 * submenus and appends a record for an accepted item. The lookups scan from the front, and the
 * text getters turn a miss into an empty string. Pointers returned by Find point into the vector,
 * so adding or clearing records can leave them dangling.
 */
#include "ui/toolbox/MenuCommands.h"

#include "core/StringHelpers.h"
#include "platform/windows/Menus.h"
#include "services/settings/GlobalSettings.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/HCIcons.h"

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

// Menus nest only a few levels; deeper ones are not walked.
constexpr int kMaxMenuDepth = 8;

std::string WithoutAmpersands(const std::string& text) { return ReplaceAll(text, "&", ""); }

std::string CommandText(HMENU menu, int position) {
  std::string text = GetMenuText(menu, static_cast<UINT>(position), MF_BYPOSITION);
  text = ReplaceAll(WithoutAmpersands(text), "...", "");
  // Without a tab, find gives npos and the whole text stays: "&Open...\tCtrl+O" and "&Open..."
  // both become "Open".
  return text.substr(0, text.find('\t'));
}

bool HasIcon(unsigned id) {
  if (Globals.HCIconMode) return TheHCIcons().FindById(id) != nullptr;
  return TheToolBarImages().FindImage(static_cast<int>(id), nullptr) >= 0;
}

void Collect(HMENU menu, const std::string& prefix, bool all, CMenuCommands& out, int depth) {
  // The top menu has depth 0, so nine levels are read in all.
  if (!menu || depth > kMaxMenuDepth) return;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      const std::string title =
          WithoutAmpersands(GetMenuText(menu, static_cast<UINT>(i), MF_BYPOSITION));
      // The ampersands are already gone, so "&Test" is skipped too, with everything below it.
      if (title == "Test") continue;
      Collect(sub, prefix.empty() ? title : prefix + "  >  " + title, all, out, depth + 1);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    // Separators report id 0.
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    const std::string text = CommandText(menu, i);
    if (text.empty()) continue;
    if (!all && !HasIcon(id)) continue;
    MenuCommand record;
    record.id = id;
    record.name = WithoutAmpersands(prefix) + "  >  " + text;
    // The limit covers the whole path, so a long prefix costs the end of the item's own text.
    if (record.name.size() > 199) record.name.resize(199);
    out.Add(record);
  }
}

}  // namespace

void CollectMenuCommands(HMENU menu, CMenuCommands& out, const std::string& prefix, bool all) {
  Collect(menu, prefix, all, out, 0);
}
