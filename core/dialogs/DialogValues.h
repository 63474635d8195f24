// Numbers and lengths in dialog controls, and the table-driven exchange of
// a dialog's values. Lengths are inches inside the program and display
// units (core/Units.h) in the controls; numbers are shown with the
// program's decimal character and read with it or ".". User-interface
// thread only.
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

// The control's text (at most 19 characters) read as a decimal number, as
// C's atof reads it: the number at its start, 0 when there is none.
double GetDlgItemNumber(HWND dialog, int controlId);
// The control's text (at most 19 characters) read as a length: a bare
// number in display units, feet, fractions and unit suffixes as
// ParseDisplayLength reads them. Answers inches.
double GetDlgItemLength(HWND dialog, int controlId);
// The control's text read as such a length when it is one greater than 0
// (and at most 1e6 inches); false, and inches untouched, for text that is no
// number and for sizes of 0 or less.
bool GetDlgItemPositiveLength(HWND dialog, int controlId, double& inches);

// A plain number with the given decimals, trailing zeros removed.
void SetDlgItemFloat(HWND dialog, int controlId, double value, int decimals);
// A length in display units with the given decimals, or the default
// precision.
void SetDlgItemLengthPrec(HWND dialog, int controlId, double inches, int decimals);
void SetDlgItemLength(HWND dialog, int controlId, double inches);
// The number followed by "%".
void SetDlgItemPercent(HWND dialog, int controlId, double value, int decimals);

// Kinds of the values of a dialog exchange table; the value each points at.
enum DialogExchangeType {
  kDdxEnd = 0,           // ends the table
  kDdxNumber = 1,        // float, shown with 3 decimals
  kDdxCheck = 3,         // int32_t check-box state
  kDdxPercent = 4,       // float, shown with 2 decimals and "%"
  kDdxLength = 5,        // float inches, shown with the default precision
  kDdxText = 6,          // char buffer of size bytes
  kDdxUnsigned = 7,      // uint32_t
  kDdxAngle = 8,         // float radians, shown in degrees with 1 decimal
  kDdxComboText = 9,     // char buffer: the combo-box entry that starts with it
  kDdxLengthFine = 10,   // float inches, shown with 5 decimals
  kDdxLengthCoarse = 11  // float inches, shown with 2 decimals
};

// One value of a dialog: its kind, where it lives, its control, and for
// texts the size of the buffer.
struct DialogExchangeItem {
  std::int32_t type;
  void* value;
  std::int32_t controlId;
  std::int32_t size;
};

// Shows every value of the table (up to the item of type kDdxEnd) in its
// control; an unknown type traces "DDX: unknown type".
void TransferDataToDialog(HWND dialog, const DialogExchangeItem* table);
// Reads every value of the table back from its control; unknown types are
// skipped. Texts are cut to their buffers.
void TransferDataFromDialog(HWND dialog, const DialogExchangeItem* table);
