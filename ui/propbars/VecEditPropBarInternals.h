#pragma once
// The state of VecEditPropBar.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/propbars/VecEditPropBar.h"

namespace vec_edit_prop_bar_internals {

extern bool g_lastCommonPointEditing;

}  // namespace vec_edit_prop_bar_internals
