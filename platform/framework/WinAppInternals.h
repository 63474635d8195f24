#pragma once
// The state of WinApp.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "platform/framework/WinApp.h"

namespace win_app_internals {

extern CWinApp* g_app;

}  // namespace win_app_internals
