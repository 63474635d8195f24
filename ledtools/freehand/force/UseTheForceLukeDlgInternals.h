#pragma once
// The state of UseTheForceLukeDlg.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "platform/windows/WinTypes.h"

namespace use_the_force_luke_dlg_internals {

// The dialog; null when it is not open.
extern HWND g_dialog;

}  // namespace use_the_force_luke_dlg_internals
