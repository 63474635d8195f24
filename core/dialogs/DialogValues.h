// Numbers and lengths in dialog controls. Lengths are inches inside the program and display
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
