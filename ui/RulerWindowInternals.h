#pragma once
// The state of RulerWindow.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/RulerWindow.h"

namespace ruler_internals {

struct RulerState {
  HWND window = nullptr;
  const float* first = nullptr;
  const float* second = nullptr;
  float firstCopy = 0;
  float secondCopy = 10;
  int orientation = 0;
  int offset = 0;
  int span = 100;
  float marker = kRulerNoMarker;
  HPEN markerPen = nullptr;
  HFONT font = nullptr;
  HFONT verticalFont = nullptr;
  int downward = 0;
};

RulerState* StateOf(HWND window);

}  // namespace ruler_internals
