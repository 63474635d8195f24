// The system colour dialog in the shape the program asks for it: a request
// record with the owner, the initial colour, the sixteen custom colours and
// the option bits, answered with the chosen colour. Under the offscreen or
// minimal Qt platform, or while the script is enabled, no dialog is shown:
// the request is recorded and answered from ColorDialogScript.
#pragma once

#include "platform/windows/WinTypes.h"

// Option bits of a colour request.
constexpr DWORD CC_RGBINIT = 0x1;     // start with rgbResult
constexpr DWORD CC_FULLOPEN = 0x2;    // show the custom-colour part at once
constexpr DWORD CC_ANYCOLOR = 0x100;  // offer every colour, not only the basic ones

struct CHOOSECOLOR {
  DWORD lStructSize = sizeof(CHOOSECOLOR);
  HWND hwndOwner = nullptr;
  COLORREF rgbResult = 0;            // in: the initial colour; out: the chosen one
  COLORREF* lpCustColors = nullptr;  // sixteen colours kept between calls, or null
  DWORD Flags = 0;
};

// TRUE and the colour in rgbResult (0x00BBGGRR) when the user chose one;
// FALSE when the dialog was cancelled (rgbResult unchanged).
BOOL ChooseColor(CHOOSECOLOR* request);
