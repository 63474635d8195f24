// The key trap of the freehand LED bar's edit boxes: letters, digits, "."
// and "-" reach the box; any other character is kept from it and the
// keyboard focus goes to the layout window, so that the tool's shortcut
// keys keep working while a box has the focus. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"
#include "ui/controls/KeyTrapper.h"

class CEBKeyTrapper : public CKeyTrapper {
 public:
  // The window that takes the focus; null: the program's layout window.
  void SetFocusWindow(HWND window) { focusWindow_ = window; }
  bool Trap(UINT ch) override;

 private:
  HWND focusWindow_ = nullptr;
};
