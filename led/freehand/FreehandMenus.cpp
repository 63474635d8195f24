/*
 * Puts three pop-up menus into a main menu once and from then on only switches their items. The
 * handles sit in one shared record: the first successful pass of AddFreehandMenus fills it, and
 * later calls, like DisableFreehandMenus, work from it and ignore the menu they are given. A slot
 * whose resource did not load stays null and is passed over.
 */
#include "led/freehand/FreehandMenus.h"

#include <string>

#include "platform/windows/Menus.h"
#include "services/resources/ResourceMenus.h"
#include "services/resources/ResourceStrings.h"
#include "led/freehand/FreehandMenusInternals.h"

using freehand_menus_internals::FreehandMenus;
using freehand_menus_internals::Menus;

namespace {

constexpr unsigned kMenuIds[3] = {31028, 31027, 545};
constexpr unsigned kStrModify = 6078;
constexpr int kCaptionRoom = 200;


}  // namespace

namespace freehand_menus_internals {

FreehandMenus& Menus() {
  static FreehandMenus menus;
  return menus;
}

}  // namespace freehand_menus_internals

namespace {

std::string WithoutMnemonics(std::string text) {
  std::string out;
  for (char c : text)
    if (c != '&') out += c;
  return out;
}

void EnableAll(HMENU popup, UINT flags) {
  if (!popup) return;
  const int count = GetMenuItemCount(popup);
  for (int i = 0; i < count; ++i) EnableMenuItem(popup, i, MF_BYPOSITION | flags);
}

}  // namespace

int AddFreehandMenus(HMENU menu, int position, HWND window) {
  FreehandMenus& state = Menus();
  if (state.inserted) {
    for (HMENU popup : state.popups) EnableAll(popup, MF_ENABLED);
    int count = 0;
    for (HMENU popup : state.popups) count += popup ? 1 : 0;
    return count;
  }
  // Leaves the record unset, so a later call with a real menu can still insert.
  if (!menu) return 0;
  int count = 0;
  const std::string modify = GetResString(kStrModify);
  for (int i = 0; i < 3; ++i) {
    HMENU bar = LoadResMenu(kMenuIds[i]);
    if (!bar) continue;
    HMENU popup = GetSubMenu(bar, 0);
    if (!popup) {
      DestroyMenu(bar);
      continue;
    }
    std::string caption = GetMenuText(bar, 0, MF_BYPOSITION);
    if (caption.size() > kCaptionRoom) caption.resize(kCaptionRoom);
    // The pop-up leaves the loaded bar, which is then freed without it.
    RemoveMenu(bar, 0, MF_BYPOSITION);
    DestroyMenu(bar);
    // Counts the pop-ups inserted, not i, so a missing resource leaves no gap: without the second,
    // the third goes to position + 1.
    InsertMenu(menu, static_cast<UINT>(position + count), MF_BYPOSITION | MF_POPUP,
               reinterpret_cast<UINT_PTR>(popup), caption.c_str());
    const int items = GetMenuItemCount(popup);
    for (int j = 0; j < items; ++j)
      if (WithoutMnemonics(GetMenuText(popup, j, MF_BYPOSITION)) == modify)
        EnableMenuItem(popup, j, MF_BYPOSITION | MF_GRAYED);
    // Stored by i, not by count, because DisableFreehandMenus treats index 2 differently from the
    // others.
    state.popups[i] = popup;
    ++count;
  }
  if (window) DrawMenuBar(window);
  state.inserted = true;
  return count;
}

void DisableFreehandMenus(HMENU /*menu*/) {
  FreehandMenus& state = Menus();
  if (!state.inserted) return;
  EnableAll(state.popups[0], MF_GRAYED);
  EnableAll(state.popups[1], MF_GRAYED);
  if (HMENU beta2 = state.popups[2]) {
    const int count = GetMenuItemCount(beta2);
    for (int i = 0; i < count; ++i)
      if (i < 7 || i > 9) EnableMenuItem(beta2, i, MF_BYPOSITION | MF_GRAYED);
  }
}
