// Styles of static controls, with the numbers the program's code relies on.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr DWORD SS_BITMAP = 0x0000000E;
constexpr DWORD SS_CENTERIMAGE = 0x00000200;
