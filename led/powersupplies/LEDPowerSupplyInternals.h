#pragma once
// The field reading of LEDPowerSupply.cpp, shared with the functions of it
// that only the tests call (tests/support/probes).

#include <cstring>
#include <string>

#include "led/powersupplies/LEDPowerSupply.h"

namespace led_power_supply_internals {

// A fixed-width text field as a string, up to its first zero.
template <std::size_t N>
std::string Text(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

}  // namespace led_power_supply_internals
