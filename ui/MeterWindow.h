// The meter window of process dialogs (window class "kvstatus"): a bar that
// fills with a colour as a position approaches a range, with the percentage
// drawn over it. Its state lives in the window's 32 extra bytes, so that the
// program can read and set it with GetWindowLong like any other window.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr const char* kMeterClass = "kvstatus";

// Extra-byte offsets of the meter's state.
constexpr int kMeterRange = 0;     // the count that means 100 %; 0 at creation
constexpr int kMeterPos = 4;       // 0 at creation
constexpr int kMeterFont = 8;      // kept from WM_SETFONT
constexpr int kMeterSubStart = 16;  // 0 at creation
constexpr int kMeterSubEnd = 20;    // 100 at creation
constexpr int kMeterColor = 24;     // bar colour
constexpr int kMeterFlags = 28;     // 1: no percentage text, 2: no white remainder or erase

// Messages 1029 (flags in wParam) and 1030 (colour in wParam); 1025 to 1028
// are in ui/ProcessDialog.h.
constexpr UINT kMeterSetFlags = 1029;
constexpr UINT kMeterSetColor = 1030;

// Registers the class (once); true when it is registered.
bool RegisterMeterClass();
