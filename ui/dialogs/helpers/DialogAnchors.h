// Where a dialog's control lies, and the reader and writer of numbers in
// dialog controls. User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

// The child's window rectangle in the parent's client coordinates.
RECT GetChildRect(HWND parent, HWND child);

// The control's whole text as a number (blanks around it allowed); false,
// leaving out unchanged, for an empty text or one with anything else in it.
bool ReadDlgItemNumber(HWND dialog, int id, double& out);
// The number into the control with the given decimals.
void SetDlgItemNumber(HWND dialog, int id, double value, int decimals);
