#pragma once
// The state of ScaleToNewSizesDlg.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/dialogs/led/ScaleToNewSizesDlg.h"

namespace scale_to_new_sizes_internals {

extern CScaleToNewSizesDlg* g_current;

}  // namespace scale_to_new_sizes_internals
