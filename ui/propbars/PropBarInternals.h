#pragma once
// The state of PropBar.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/propbars/PropBar.h"

namespace prop_bar_internals {

extern int g_referenceHeight;

}  // namespace prop_bar_internals
