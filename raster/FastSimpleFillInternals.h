#pragma once
// The state of FastSimpleFill.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

namespace fast_simple_fill_internals {

// The "FastSimpleFill" setting: -1 until read, then 0 or 1.
extern int& g_fastSimpleFill;

}  // namespace fast_simple_fill_internals
