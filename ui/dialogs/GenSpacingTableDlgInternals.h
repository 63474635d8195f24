#pragma once
// The state of GenSpacingTableDlg.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/dialogs/GenSpacingTableDlg.h"

namespace gen_spacing_table_internals {

// The dialog's template.
constexpr const char* kTemplate = "GENSPACINGTABLE";

}  // namespace gen_spacing_table_internals
