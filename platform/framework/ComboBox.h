// The class library's combo-box shape: a CWnd over the layer's standard
// combo box (a Qt combo box; editable with CBS_DROPDOWN). Its selection
// changes reach the parent as WM_COMMAND CBN_SELCHANGE. User-interface
// thread only.
#pragma once

#include <string>

#include "platform/dialogs/DialogControls.h"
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
  // The entry's item data; 0 for an index out of range.
  LONG_PTR GetItemData(int index) const;
  void SetItemData(int index, LONG_PTR data) const;
  // Selects the characters first to end of the edit field (end -1: to the
  // end; first -1: none); false for a combo without an edit field.
  bool SetEditSel(int first, int end) const;

 protected:
  // Runs once the window exists; the base does nothing.
  virtual void OnCreated() {}
  // The style Create makes the window with, from the one it was given
  // (the class library's PreCreateWindow); the base keeps it.
  virtual DWORD PreCreateStyle(DWORD style) const { return style; }
  // Owner-drawn combos (CBS_OWNERDRAWFIXED, or CBS_OWNERDRAWVARIABLE with a
  // height per entry) draw and measure their items
  // here when their parent is a CWnd; the bases do nothing (the measure
  // keeps the default height). DeleteItem hears every entry with item data
  // removed from the list.
  virtual void DrawItem(DRAWITEMSTRUCT* item) { (void)item; }
  virtual void MeasureItem(MEASUREITEMSTRUCT* item) { (void)item; }
  virtual void DeleteItem(DELETEITEMSTRUCT* item) { (void)item; }
  bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
