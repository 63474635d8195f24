#pragma once
// The state of SingleRunPopDlg.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "platform/windows/WinTypes.h"

namespace single_run_pop_dlg_internals {

// The single-run panel; null when it is not open.
extern HWND g_panel;

}  // namespace single_run_pop_dlg_internals
