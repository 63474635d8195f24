// DialogItemBinding: one dialog control bound to one value, copied in
// either direction. A writing record carries the value (or, for texts and
// combo boxes, a pointer to it); a reading record carries a pointer to the
// variable to fill. Dialogs build their records with the small makers
// below and copy them all when they open and when they close.
// User-interface thread only.
#pragma once

#include <string>

#include "core/dialogs/DialogHelpers.h"  // GetDlgItemString
#include "platform/windows/WinTypes.h"

// The kinds of bound controls; the numbers are those the dialogs' tables use.
enum DialogItemType : int {
  kItemInteger = 1,     // edit: a signed integer, read into an int
  kItemNumber = 2,      // edit: 3 decimals, read into a float
  kItemLength = 3,      // edit: a length with its unit, read as inches into a float
  kItemRadio = 4,       // radio group first..last: the checked button's id
  kItemCheck = 5,       // check box: 1 or 0 into an int
  kItemText = 6,        // edit: a std::string
  kItemComboIndex = 7,  // combo box: the selected index, an int
  kItemComboText = 8,   // combo box: the selected entry's text, a std::string
};

struct DialogItemBinding {
  int type = 0;
  // The value written, and for radio groups the id read back.
  float value = 0;
  // Texts and combo indexes (both directions) and the variable a reading
  // record fills; null for writing records of values.
  void* target = nullptr;
  int controlId = 0;
  int firstRadio = 0;
  int lastRadio = 0;
};

// Value -> control. Integers are written as signed text, numbers with 3
// decimals and '.', lengths in the display unit with their unit; a radio
// group checks the button whose id equals the value (none when no id of
// first..last does). A record without the target it needs writes nothing.
void WriteDialogItem(const DialogItemBinding& binding, HWND dialog);
// Control -> variable. Edits are read as C reads numbers (the number at the
// start, 0 for none; integers from at most 198 characters), lengths
// converted from display units to inches. A radio record whose button is
// not checked keeps its value; a checked one takes the control id as its
// value (and into the int target when there is one). A combo box without a
// selection gives -1 as index and an empty text.
void ReadDialogItem(DialogItemBinding& binding, HWND dialog);

// Makers of the records.
// Only the tests call it; defined in tests/support/probes.
DialogItemBinding BindValue(int type, int controlId, float value);
// Only the tests call it; defined in tests/support/probes.
DialogItemBinding BindTarget(int type, int controlId, void* target);
// Only the tests call it; defined in tests/support/probes.
DialogItemBinding BindRadio(int controlId, int firstRadio, int lastRadio, float value);
