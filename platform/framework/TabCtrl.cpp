/*
 * Wraps a tab control window: each call becomes one message to it, and the object keeps no copy of
 * the tabs.
 */
#include "platform/framework/TabCtrl.h"

#include <vector>

bool CTabCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  // The window class has to be registered before a window of it can be created.
  if (!RegisterTabControlClass()) return false;
  return CWnd::Create(kTabControlClass, "", style, rect, parent, id);
}

int CTabCtrl::InsertItem(int index, const char* text) {
  TCITEM item{};
  item.mask = TCIF_TEXT;
  // The item wants a writable pointer, hence the copy. It lives until the message has been
  // answered, and a null text becomes an empty one.
  std::string copy = text ? text : "";
  item.pszText = copy.data();
  return static_cast<int>(
      SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

bool CTabCtrl::DeleteItem(int index) {
  return SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index), 0) != 0;
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int index) {
  return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index), 0));
}

bool CTabCtrl::GetItemRect(int index, RECT* rect) const {
  return SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)) !=
         0;
}

std::string CTabCtrl::GetItemText(int index, int limit) const {
  if (limit < 1) return std::string();
  // The buffer starts zeroed and its size counts the terminator, so a limit of 1 leaves no room
  // for text.
  std::vector<char> buffer(static_cast<std::size_t>(limit), '\0');
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer.data();
  item.cchTextMax = limit;
  if (!SendMessage(TCM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)))
    return std::string();
  return std::string(buffer.data());
}
