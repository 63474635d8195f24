// Fuzzes the reader of menu resources (a language bundle's
// "menus/<id>.menu"): any text either builds a menu bar or stops with a
// line number, and every command read is in range.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/resources/ResourceMenus.h"

namespace {

void Check(HMENU menu, int depth) {
  if (depth > 10000) std::abort();
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU popup = GetSubMenu(menu, i)) {
      Check(popup, depth + 1);
      continue;
    }
    const UINT flags = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    const UINT id = GetMenuItemID(menu, i);
    if (!(flags & MF_SEPARATOR) && (id == 0 || id > 0xFFFF)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  HMENU menu = ParseMenuText(text, &error);
  if (!menu) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  Check(menu, 0);
  DestroyMenu(menu);
  return 0;
}
