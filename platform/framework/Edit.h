// The class library's edit-control shape: a CWnd over the layer's
// standard edit box (a one-line Qt entry field). Program classes derive
// from it and take the box's messages in WindowProc before the control's
// own handling (Default). User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

class CEdit : public CWnd {
 public:
  // Creates the box as a child of parent with the control id; PreCreate
  // may change the styles first. False when it cannot be made.
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

  // Selects from first to end (end -1: to the end of the text; first -1:
  // no selection).
  void SetSel(int first, int end) const;
  // The selection, or the caret twice when nothing is selected.
  void GetSel(int& first, int& end) const;

 protected:
  // Styles before creation; the base changes nothing.
  virtual void PreCreate(DWORD& style, DWORD& exStyle) {
    (void)style;
    (void)exStyle;
  }
};
