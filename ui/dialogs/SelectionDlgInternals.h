#pragma once
// The state of SelectionDlg.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/dialogs/SelectionDlg.h"

namespace selection_dlg_internals {

extern CSelectionDlg* g_open;

}  // namespace selection_dlg_internals
