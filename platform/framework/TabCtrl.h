// The class library's tab control shape over the tab control window class
// (platform/dialogs/TabControl.h). User-interface thread only.
#pragma once

#include <string>

#include "platform/dialogs/TabControl.h"
#include "platform/framework/Wnd.h"

class CTabCtrl : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  // The index given, or -1.
  int InsertItem(int index, const char* text);
  bool DeleteItem(int index);
  int GetItemCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  // The tab's rectangle in the control's client area; false for no tab.
  bool GetItemRect(int index, RECT* rect) const;
  // The tab's text, at most limit - 1 characters; empty for no tab.
  std::string GetItemText(int index, int limit = 256) const;
};
