#pragma once
// The state of LEDPSList.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <string>
#include "led/powersupplies/LEDPSList.h"

namespace led_ps_list_internals {

std::string ComboText(HWND combo, LRESULT index);

bool SelectComboText(HWND combo, const std::string& text);

}  // namespace led_ps_list_internals
