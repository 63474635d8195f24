#pragma once
// The state of LEDLibraryManagerDialog.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/dialogs/led/LEDLibraryManagerDialog.h"

namespace led_library_manager_internals {

extern CLEDLibraryManagerDialog* g_current;

}  // namespace led_library_manager_internals
