#pragma once
// The state of UpdateSuspension.cpp that the functions of it only the tests
// call (tests/support/probes) read as well.

namespace update_suspension_internals {

// The suspensions held now.
extern int g_suspensions;

}  // namespace update_suspension_internals
