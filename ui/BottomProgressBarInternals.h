#pragma once
// The state of BottomProgressBar.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/BottomProgressBar.h"

namespace bottom_progress_internals {

struct StripState {
  CBottomProgressBar* active = nullptr;
  int live = 0;
  RECT rect{};
  HWND parent = nullptr;
  bool registered = false;
  HBRUSH face = nullptr;
};

StripState& Strip();

}  // namespace bottom_progress_internals
