#pragma once
// The state of ColorManagement.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "bitmaps/colormanagement/ColorManagement.h"

namespace color_management_internals {

// What takes the place of the profiles' translation of colour tables;
// null for none.
extern ColorTableTranslator g_tableTranslator;

}  // namespace color_management_internals
