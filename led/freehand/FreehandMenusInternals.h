#pragma once
// The state of FreehandMenus.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "led/freehand/FreehandMenus.h"

namespace freehand_menus_internals {

struct FreehandMenus {
  bool inserted = false;
  HMENU popups[3] = {nullptr, nullptr, nullptr};
};

FreehandMenus& Menus();

}  // namespace freehand_menus_internals
