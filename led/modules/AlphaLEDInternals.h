#pragma once
// The state of AlphaLED.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "led/modules/AlphaLED.h"

namespace alpha_led_internals {

std::vector<std::unique_ptr<CAlphaLED>>& Cache();

}  // namespace alpha_led_internals
