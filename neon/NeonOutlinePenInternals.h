#pragma once
// The state of NeonOutlinePen.cpp that the functions of it only the tests
// call (tests/support/probes) read as well.

namespace neon_outline_pen_internals {

extern int g_neonOutlinePenWidth;

}  // namespace neon_outline_pen_internals
