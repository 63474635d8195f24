#pragma once
// The state of LEDDensityWindow.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "led/LEDDensityWindow.h"

namespace led_density_window_internals {

extern HWND g_densityWindow;

}  // namespace led_density_window_internals
