#pragma once
// The state of Scaler.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

namespace scaler_internals {

// True while a scaler drags.
extern bool g_scaling;

}  // namespace scaler_internals
