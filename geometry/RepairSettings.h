// Settings of the vector-list repair and clean-up passes.
#pragma once

#include <atomic>

// "fExtFilter" (default "1"): coincident elements are dropped (on) rather
// than nudged apart or re-closed (off). Read from the current settings store
// on first use and kept.
bool IsExtFilterOn();
// Forgets the value read, so that the next use reads the store again.
// Only the tests call it; defined in tests/support/probes.
void ReloadRepairSettings();

namespace repair_settings_internals {
// The "fExtFilter" setting as read: -1 until read, then 0 or 1.
std::atomic<int>& ExtFilter();
}  // namespace repair_settings_internals

// The largest distance allowed between a merged arc and the elements it
// replaces: "Globals.MaxDeviation" of the global settings.
double GetMaxMergeDeviation();
