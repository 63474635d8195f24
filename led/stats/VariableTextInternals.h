#pragma once
// The state of VariableText.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "led/stats/VariableText.h"

namespace variable_text_internals {

LayoutTotalsProvider& Provider();

}  // namespace variable_text_internals
