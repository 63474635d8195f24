#pragma once
// The state of AddCharDlg.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/dialogs/AddCharDlg.h"

namespace add_char_internals {

// The dialog's template.
constexpr const char* kTemplate = "ADDCHAR";

}  // namespace add_char_internals
