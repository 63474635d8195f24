#pragma once
// The state of MessageBox.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "platform/dialogs/MessageBox.h"

namespace message_box_internals {

extern unsigned g_beepCount;

}  // namespace message_box_internals
