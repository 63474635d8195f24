// Menus: menu handles with their items (texts, command ids, pop-ups,
// separators, grey and check marks), a window's menu bar, and pop-up menus
// tracked at a screen point.
//
// A menu is a plain record until it is shown: the menu bar of a top-level
// window is a QMenuBar across the top of the window, above its client area
// (the client area shrinks by the bar's height, as below a system menu
// bar), and each pop-up is filled from its record just before it opens.
// Before a pop-up of the bar opens the window receives WM_INITMENU (the
// bar's menu) and WM_INITMENUPOPUP (the pop-up, lParam its position), so
// that it can grey, check and rename items first; choosing an item posts
// WM_COMMAND with the item's id to the window.
//
// The keyboard: Alt+letter reaches the window as WM_SYSCHAR, whose default
// handling sends WM_SYSCOMMAND SC_KEYMENU with the letter in lParam to the
// top-level window; Alt pressed and released alone sends SC_KEYMENU with
// lParam 0. The default handling of SC_KEYMENU opens the pop-up whose
// mnemonic ('&' in its text) is the letter; with lParam 0 it opens nothing.
//
// A menu belongs to whoever made it until it is set as a window's menu (the
// window destroys it with itself) or appended as a pop-up (the parent menu
// destroys it with itself). User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

// Menu messages.
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
// WM_SYSCOMMAND: the menu bar from the keyboard.
constexpr WPARAM SC_KEYMENU = 0xF100;

// Item flags (AppendMenu, ModifyMenu, GetMenuState).
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
// What ModifyMenu and GetMenuState answer for an item that is not there.
constexpr UINT kMenuNoItem = 0xFFFFFFFF;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;

// Makes an empty menu bar and an empty pop-up menu.
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys a menu and its pop-ups; false for a menu that is not there. A
// menu that is some window's menu bar is first taken off that window.
BOOL DestroyMenu(HMENU menu);
// Only the tests call it; defined in tests/support/probes.
BOOL IsMenu(HMENU menu);

// Appends an item: a command (id, text), a pop-up (MF_POPUP, id the
// pop-up's handle, which the menu then owns) or a separator.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, const char* text);
// Inserts an item before the item given by position or command (at the end
// for a position past the last).
BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idOrPopup, const char* text);
// Replaces an item's flags, id and text (a pop-up it held is destroyed
// unless it is the new pop-up).
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idOrPopup, const char* text);
// The tooltip of an item (by command, pop-ups searched too, or by
// position), shown while the pointer rests on the open item; an empty text
// takes it away. ModifyMenu keeps it. False when the item is not there.
BOOL SetMenuItemTip(HMENU menu, UINT item, UINT flags, const char* tip);
// Only the tests call it; defined in tests/support/probes.
std::string GetMenuItemTip(HMENU menu, UINT item, UINT flags);
// DeleteMenu destroys the item's pop-up; RemoveMenu leaves it to the
// caller.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);

// Greys or checks an item by command (searched through the pop-ups too) or
// by position; they answer the previous state (MF_GRAYED/MF_DISABLED, or
// MF_CHECKED) or kMenuNoItem when the item is not there.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags);
// The item's flags (MF_GRAYED, MF_CHECKED, MF_POPUP, MF_SEPARATOR ...), or
// kMenuNoItem.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

int GetMenuItemCount(HMENU menu);
// The command id at a position: -1 for a pop-up or no item, 0 for a
// separator.
UINT GetMenuItemID(HMENU menu, int position);
// The pop-up at a position; null when that item is none.
HMENU GetSubMenu(HMENU menu, int position);
// The item's text; empty for no item.
std::string GetMenuText(HMENU menu, UINT item, UINT flags);

// A top-level window's menu bar; SetMenu with null takes the bar off (the
// old menu is not destroyed). The window then owns the menu.
BOOL SetMenu(HWND hwnd, HMENU menu);
HMENU GetMenu(HWND hwnd);
// Shows the bar's items as they now stand.
BOOL DrawMenuBar(HWND hwnd);
// The height of the window's menu bar above its client area; 0 without one.
// Only the tests call it; defined in tests/support/probes.
int GetMenuBarHeight(HWND hwnd);

// Shows a pop-up menu at a screen point for the owner window (which gets
// WM_INITMENU and WM_INITMENUPOPUP first). With TPM_RETURNCMD the chosen
// id is returned (0 for none); otherwise the choice is posted as
// WM_COMMAND to the owner and the answer is nonzero when an item was
// chosen. Under the scripted menus (platform/windows/MenuScript.h) nothing
// is shown and the script chooses.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* rect);

// The default handling of WM_SYSCOMMAND SC_KEYMENU for a top-level window
// with a menu bar: opens the pop-up whose mnemonic is the key (lParam);
// true when one opened. Nothing opens for 0.
bool OpenMenuByKey(HWND hwnd, LPARAM key);
