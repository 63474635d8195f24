#pragma once
// The state of LEDModuleDrawing.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <set>
#include <string>

#include "led/modules/LEDModuleDrawing.h"

namespace led_module_drawing_cache_internals {

// The files whose load error the user was shown: once per file.
std::set<std::string>& WarnedFiles();

}  // namespace led_module_drawing_cache_internals
