#pragma once
// The state of TextEntryDlg.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/dialogs/TextEntryDlg.h"

namespace text_entry_dlg_internals {

extern CTextEntryDlg* g_current;

}  // namespace text_entry_dlg_internals
