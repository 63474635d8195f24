/*
 * Keeps the menus behind HMENU handles and ties them to windows. Live() owns the records, and a
 * handle is the address of its record, checked through MenuLookup before use. Items are edited in
 * the record alone; the bar shows changed top-level items after DrawMenuBar, while pop-ups are
 * refilled as they open. SetMenu links record, window and MenuBarWidget, and DestroyMenu undoes
 * that link before freeing a menu with its pop-ups. TrackPopupMenu notifies the owner, then takes
 * the choice from MenuScript or a modal QMenu.
 */
#include "platform/windows/Menus.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/windows/HostWidget.h"
#include "platform/windows/MenuBarWidget.h"
#include "platform/windows/MenuRecord.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"

// The item by position or command; the command is searched through the
// pop-ups too, and owner receives the menu that holds it.
MenuItem* MenuFindItem(HMENU menu, UINT item, UINT flags, MenuRecord** owner, std::size_t* index) {
  MenuRecord* m = MenuLookup(menu);
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    if (index) *index = item;
    return &m->items[item];
  }
  // Depth first in item order, so the first of several items with the same id wins. The returned
  // pointer goes into the items vector and is good until that vector changes.
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
      if (owner) *owner = m;
      if (index) *index = i;
      return &it;
    }
    if (it.popup) {
      if (MenuItem* found = MenuFindItem(it.popup, item, flags, owner, index)) return found;
    }
  }
  return nullptr;
}

namespace {

// Keyed by the record's own address, so a stale handle is found missing without being
// dereferenced.
std::unordered_map<MenuRecord*, std::unique_ptr<MenuRecord>>& Live() {
  static std::unordered_map<MenuRecord*, std::unique_ptr<MenuRecord>> live;
  return live;
}

HMENU NewMenu(bool bar) {
  auto record = std::make_unique<MenuRecord>();
  record->bar = bar;
  MenuRecord* handle = record.get();
  Live().emplace(handle, std::move(record));
  return handle;
}

MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, const char* text) {
  MenuItem item;
  // MF_BYPOSITION describes how the call names its item, not the item, so it is not stored.
  item.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP) {
    item.popup = reinterpret_cast<HMENU>(idOrPopup);
    // A dead handle leaves a pop-up item without a menu; code that follows popup has to allow for
    // null.
    if (!MenuLookup(item.popup)) item.popup = nullptr;
  } else if (!(flags & MF_SEPARATOR)) {
    item.id = static_cast<UINT>(idOrPopup);
  }
  if (text && !(flags & MF_SEPARATOR)) item.text = text;
  return item;
}

// The bar of the window whose menu (or one of its pop-ups) changed.
MenuBarWidget* BarOf(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  return w ? static_cast<MenuBarWidget*>(w->menuBar) : nullptr;
}

void PostChoice(HWND owner, UINT id) {
  if (owner) PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

// FillQtMenu takes a plain function pointer, which can carry no state, so the choice passes
// through this global.
UINT g_trackedChoice = 0;
void NoteChoice(HWND, UINT id) { g_trackedChoice = id; }

// Fills in the script's record of a tracked menu.
void ListItems(HMENU menu, std::vector<MenuScriptItem>& out) {
  MenuRecord* m = MenuLookup(menu);
  if (!m) return;
  for (const MenuItem& item : m->items)
    out.push_back(MenuScriptItem{item.id, item.text, item.flags});
}

}  // namespace

MenuRecord* MenuLookup(HMENU menu) {
  auto it = Live().find(menu);
  return it == Live().end() ? nullptr : it->second.get();
}

HMENU CreateMenu() { return NewMenu(true); }
HMENU CreatePopupMenu() { return NewMenu(false); }

BOOL DestroyMenu(HMENU menu) {
  MenuRecord* m = MenuLookup(menu);
  if (!m) return FALSE;
  // Has to happen while the record is live: once it is erased, GetMenu gives null and the bar
  // would stay on the window.
  if (m->window && GetMenu(m->window) == menu) SetMenu(m->window, nullptr);
  std::vector<HMENU> popups;
  for (const MenuItem& item : m->items)
    if (item.popup) popups.push_back(item.popup);
  // Erasing frees the record, hence the pop-up list copied beforehand. With the handle already
  // gone, a repeated DestroyMenu on it just returns FALSE.
  Live().erase(menu);
  for (HMENU popup : popups) DestroyMenu(popup);
  return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text) {
  MenuRecord* m = MenuLookup(menu);
  if (!m) return FALSE;
  m->items.push_back(MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idOrPopup, const char* text) {
  MenuRecord* m = MenuLookup(menu);
  if (!m) return FALSE;
  if (flags & MF_BYPOSITION) {
    // A position past the end appends: with 3 items, 0xFFFFFFFF becomes 3.
    std::size_t at = std::min<std::size_t>(item, m->items.size());
    m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at),
                    MakeItem(flags, idOrPopup, text));
    return TRUE;
  }
  MenuRecord* owner = nullptr;
  std::size_t index = 0;
  if (!MenuFindItem(menu, item, flags, &owner, &index)) return FALSE;
  // Goes in front of the item found, in the menu that holds it, which may be a pop-up of the one
  // passed.
  owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index),
                      MakeItem(flags, idOrPopup, text));
  return TRUE;
}

// Replaces flags, id, text and pop-up together, so a check or grey mark not given again is lost;
// the tip alone is carried over.
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idOrPopup, const char* text) {
  MenuItem* found = MenuFindItem(menu, item, flags);
  if (!found) return FALSE;
  MenuItem replacement = MakeItem(flags, idOrPopup, text);
  replacement.tip = found->tip;
  HMENU old = found->popup;
  *found = replacement;
  // The old pop-up belonged to this item and would otherwise stay in Live() with no owner. Passing
  // the same handle again keeps it.
  if (old && old != replacement.popup) DestroyMenu(old);
  return TRUE;
}

// With destroyPopup false the detached pop-up stays live and its handle passes to the caller, who
// can append it elsewhere or destroy it.
static BOOL TakeItem(HMENU menu, UINT item, UINT flags, bool destroyPopup) {
  MenuRecord* owner = nullptr;
  std::size_t index = 0;
  if (!MenuFindItem(menu, item, flags, &owner, &index)) return FALSE;
  HMENU popup = owner->items[index].popup;
  owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
  if (destroyPopup && popup) DestroyMenu(popup);
  return TRUE;
}

BOOL SetMenuItemTip(HMENU menu, UINT item, UINT flags, const char* tip) {
  MenuItem* found = MenuFindItem(menu, item, flags);
  if (!found) return FALSE;
  found->tip = tip ? tip : "";
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) { return TakeItem(menu, item, flags, true); }
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) { return TakeItem(menu, item, flags, false); }

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* found = MenuFindItem(menu, item, flags);
  if (!found) return kMenuNoItem;
  UINT before = found->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced, so flags without either of them enable the item. The result is the
  // earlier state: a greyed item being enabled returns MF_GRAYED.
  found->flags = (found->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return before;
}

UINT CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* found = MenuFindItem(menu, item, flags);
  if (!found) return kMenuNoItem;
  UINT before = found->flags & MF_CHECKED;
  found->flags = (found->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return before;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuItem* found = MenuFindItem(menu, item, flags);
  return found ? found->flags : kMenuNoItem;
}

int GetMenuItemCount(HMENU menu) {
  MenuRecord* m = MenuLookup(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

// A separator gives 0, while a pop-up or a bad position gives kMenuNoItem.
UINT GetMenuItemID(HMENU menu, int position) {
  MenuRecord* m = MenuLookup(menu);
  if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size())
    return kMenuNoItem;
  const MenuItem& item = m->items[static_cast<std::size_t>(position)];
  if (item.flags & MF_POPUP) return kMenuNoItem;
  return item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  MenuRecord* m = MenuLookup(menu);
  if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return nullptr;
  return m->items[static_cast<std::size_t>(position)].popup;
}

std::string GetMenuText(HMENU menu, UINT item, UINT flags) {
  MenuItem* found = MenuFindItem(menu, item, flags);
  return found ? found->text : std::string();
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  WindowState* w = WindowLookup(hwnd);
  // Refuses child windows and dead handles; a null menu is accepted and takes the bar away.
  if (!w || w->parent || (menu && !MenuLookup(menu))) return FALSE;
  // Setting the same menu again does not refresh the bar; DrawMenuBar does that.
  if (w->menu == menu) return TRUE;
  // The old menu is only detached, not destroyed, and remains the caller's to destroy.
  if (MenuRecord* old = MenuLookup(w->menu)) old->window = nullptr;
  w->menu = menu;
  if (MenuRecord* m = MenuLookup(menu)) m->window = hwnd;
  if (w->menuBar) {
    QWidget* bar = w->menuBar;
    w->menuBar = nullptr;
    bar->hide();
    // Deferred because a window may change its menu while handling a message sent from this very
    // bar's pop-up.
    bar->deleteLater();
  }
  int band = 0;
  if (menu && w->widget) {
    auto* bar = new MenuBarWidget(hwnd, menu, w->widget);
    w->menuBar = bar;
    bar->Rebuild();
    band = std::max(bar->sizeHint().height(), 1);
    bar->show();
  }
  // MenuBarPlace uses w->menuBand as the bar's height, so the band is handed over first; 0 stands
  // for no bar.
  WindowSetMenuBand(hwnd, band);
  MenuBarPlace(hwnd);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  return w && MenuLookup(w->menu) ? w->menu : nullptr;
}

BOOL DrawMenuBar(HWND hwnd) {
  MenuBarWidget* bar = BarOf(hwnd);
  if (!bar) return FALSE;
  bar->Rebuild();
  return TRUE;
}

void MenuBarPlace(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  if (!w || !w->menuBar || !w->widget) return;
  w->menuBar->setGeometry(0, 0, w->widget->width(), w->menuBand);
  w->menuBar->raise();
}

void MenuWindowGone(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return;
  HMENU menu = w->menu;
  // Both links are cut before DestroyMenu, which would otherwise call SetMenu on the window that
  // is going away.
  w->menu = nullptr;
  w->menuBar = nullptr;  // a Qt child of the window's widget: goes with it
  if (MenuRecord* m = MenuLookup(menu)) {
    m->window = nullptr;
    DestroyMenu(menu);
  }
}

bool OpenMenuByKey(HWND hwnd, LPARAM key) {
  // Mnemonic gives 0 for a text without a letter, so a key of 0 would match such items.
  if (key == 0) return false;
  MenuBarWidget* bar = BarOf(hwnd);
  return bar && bar->OpenByKey(static_cast<int>(key));
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!MenuLookup(menu)) return FALSE;
  const bool notify = !(flags & TPM_NONOTIFY);
  if (notify && owner) {
    SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  }
  // The owner's handlers may have destroyed the menu.
  if (!MenuLookup(menu)) return FALSE;
  UINT chosen = 0;
  if (MenuScript::Active()) {
    MenuScriptRecord record;
    record.owner = owner;
    record.point = POINT{x, y};
    record.flags = flags;
    ListItems(menu, record.items);
    chosen = MenuScript::Answer(record);
  } else {
    QMenu popup;
    // Stays 0 when the menu is dismissed without a choice. exec blocks until the menu closes, so
    // the result can be read right after it.
    g_trackedChoice = 0;
    FillQtMenu(&popup, menu, owner, &NoteChoice);
    popup.exec(QPoint(x, y));
    chosen = g_trackedChoice;
  }
  // For a choice of 5, TPM_RETURNCMD returns 5 and posts nothing; without it WM_COMMAND is posted
  // with id 5 and the result is TRUE.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (chosen) PostChoice(owner, chosen);
  return chosen ? TRUE : FALSE;
}
