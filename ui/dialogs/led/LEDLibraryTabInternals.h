#pragma once
// The state of LEDLibraryTab.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/dialogs/led/LEDLibraryTab.h"

namespace led_library_tab_internals {

extern CLEDLibraryTab* g_tab;

}  // namespace led_library_tab_internals
