#pragma once
// The state of LEDPopTestRunnerDlg.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "led/library/LEDPopTestRunnerDlg.h"

namespace led_pop_test_runner_internals {

extern HWND g_runner;

}  // namespace led_pop_test_runner_internals
