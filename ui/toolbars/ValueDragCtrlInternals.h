#pragma once
// The state of ValueDragCtrl.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/toolbars/ValueDragCtrl.h"

namespace value_drag_internals {

extern bool g_dragInProgress;

}  // namespace value_drag_internals
