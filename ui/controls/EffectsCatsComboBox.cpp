/*
 * Fills a drop-down list with the effects library's categories and opens a popup menu when the
 * right mouse button goes down on the control. The choice is not handled here: Windows posts it as
 * WM_COMMAND to the window given at construction, or to the parent when none was given.
 * Right-button messages end here; others go on to CComboBox.
 */
#include "ui/controls/EffectsCatsComboBox.h"

#include <string>

#include "core/logs/Trace.h"
#include "effects/EffectsLibrary.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Menus.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceStrings.h"

namespace {

// The string table's text of a command, else the menu's own.
std::string CommandText(UINT id, const char* fallback) {
  // A null or empty table text gives the fallback, so a missing string still leaves the menu item
  // readable.
  const char* text = GetResString(id);
  return text && *text ? text : fallback;
}

}  // namespace

void CEffectsCatsComboBox::FillCategories(const CEffectsLibrary& library) {
  ResetContent();
  for (const std::string& category : library.GetCategories()) AddString(category.c_str());
}

DWORD CEffectsCatsComboBox::PreCreateStyle(DWORD style) const {
  return style | WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST |
         CBS_HASSTRINGS;
}

void CEffectsCatsComboBox::ShowContextMenu() {
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, kCmdEffectsCatMoveUp,
             CommandText(kCmdEffectsCatMoveUp, "Move Up").c_str());
  AppendMenu(menu, MF_STRING, kCmdEffectsCatMoveDown,
             CommandText(kCmdEffectsCatMoveDown, "Move Down").c_str());
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  // The category commands have no work yet: shown, but greyed.
  AppendMenu(menu, MF_STRING | MF_GRAYED, kCmdEffectsCatRename,
             CommandText(kCmdEffectsCatRename, "Rename Category").c_str());
  AppendMenu(menu, MF_STRING | MF_GRAYED, kCmdEffectsCatDelete,
             CommandText(kCmdEffectsCatDelete, "Delete Category").c_str());
  POINT at{0, 0};
  GetCursorPos(&at);
  HWND target = target_ ? target_ : ::GetParent(GetSafeHwnd());
  // The call returns once the menu has closed, and the choice is posted, not sent, so the menu can
  // be destroyed before the target handles it.
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, target, nullptr);
  DestroyMenu(menu);
}

LRESULT CEffectsCatsComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_RBUTTONDOWN:
      TraceMsg("[@EffectsCatCombo] OnRButtonDown");
      ShowContextMenu();
      return 0;
    // Kept from the base window procedure, since the default handling of a right-button release
    // would raise WM_CONTEXTMENU.
    case WM_RBUTTONUP:
      TraceMsg("[@EffectsCatCombo] OnRButtonUp");
      return 0;
    case WM_MOUSEMOVE:
      TraceMsg("[@EffectsCatCombo] OnMouseMove");
      break;
    default:
      break;
  }
  return CComboBox::WindowProc(msg, wParam, lParam);
}
