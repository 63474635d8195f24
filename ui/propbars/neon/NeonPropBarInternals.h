#pragma once
// The state of NeonPropBar.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/propbars/neon/NeonPropBar.h"

namespace neon_prop_bar_internals {

extern CNeonPropBar* g_neonBar;

}  // namespace neon_prop_bar_internals
