// The progress control: its window class name and messages, with the
// numbers the program's code relies on.
#pragma once

#include "platform/windows/WinMessages.h"

constexpr const char* PROGRESS_CLASS = "msctls_progress32";

constexpr UINT PBM_SETRANGE = WM_USER + 1;  // lParam: low word minimum, high word maximum
constexpr UINT PBM_SETPOS = WM_USER + 2;    // wParam: the position
constexpr UINT PBM_DELTAPOS = WM_USER + 3;  // wParam: the amount to move
constexpr UINT PBM_SETSTEP = WM_USER + 4;   // wParam: the step
constexpr UINT PBM_STEPIT = WM_USER + 5;
