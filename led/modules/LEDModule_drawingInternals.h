#pragma once
// The state of LEDModule_drawing.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "geometry/device/RealWnd.h"

namespace led_module_drawing_internals {

extern LEDDRAWCOUNTERS g_counters;

}  // namespace led_module_drawing_internals
