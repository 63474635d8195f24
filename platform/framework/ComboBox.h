// The class library's combo-box shape: a CWnd over the layer's standard
// combo box (a Qt combo box; editable with CBS_DROPDOWN). Its selection
// changes reach the parent as WM_COMMAND CBN_SELCHANGE. User-interface
// thread only.
#pragma once

#include <string>

#include "platform/framework/Wnd.h"

class CComboBox : public CWnd {
 public:
  // Creates the combo as a child of parent; OnCreated runs after it. False
  // when it cannot be made.
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

  int AddString(const char* text) const;
  void ResetContent() const;
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index) const;
  // The entry's text; empty for an index out of range.
  std::string GetLBText(int index) const;
  // Height of the selection field (index -1) in pixels; the window takes
  // the field's height.
  void SetItemHeight(int index, int height) const;

 protected:
  // Runs once the window exists; the base does nothing.
  virtual void OnCreated() {}
};
