/*
 * Keeps one store setting in an atomic after its first use, while the merge deviation is read from
 * Globals on each call.
 */
#include "geometry/RepairSettings.h"

#include <atomic>
#include <cstdint>

#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

std::atomic<int>& repair_settings_internals::ExtFilter() {
  static std::atomic<int> value{-1};  // -1: not read yet
  return value;
}

bool IsExtFilterOn() {
  int value = repair_settings_internals::ExtFilter().load();
  // With no current store the default 1 is kept too, so a store set later is not asked.
  if (value < 0) {
    value = 1;
    if (CSettingsStore2* store = CurrentSettingsStore) {
      std::int32_t i = 0;
      value = store->GetInt(&i, "fExtFilter", "1") != 0 ? 1 : 0;
    }
    repair_settings_internals::ExtFilter().store(value);
  }
  return value != 0;
}

double GetMaxMergeDeviation() { return Globals.MaxDeviation; }
