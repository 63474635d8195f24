// CCheckListBox: the class library's list of rows with a check box each,
// over the layer's list box (a QListWidget of checkable rows). Every row
// it adds carries a box, unchecked; turning a row's box by the user
// notifies the parent with WM_COMMAND CLBN_CHKCHANGE. Made as a child of
// any window (Create) or taken over from a dialog's list (SubclassDlgItem).
// User-interface thread only.
#pragma once

#include "platform/framework/ListBox.h"

class CCheckListBox : public CListBox {
 public:
  // Takes over the list with that id of the dialog; false when there is
  // none or the object holds a window.
  bool SubclassDlgItem(int id, HWND dialog);

  // Adds a row with an unchecked box; its index, -1 when it failed.
  int AddString(const char* text) const;
  // 1 checked, 0 not; -1 for a row that does not exist.
  int GetCheck(int index) const;
  // False for a row that does not exist.
  bool SetCheck(int index, int check) const;
};
