#pragma once
// The state of Splash.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "platform/windows/WinTypes.h"

namespace splash_internals {

// The splash window; null when there is none.
extern HWND g_splash;

}  // namespace splash_internals
