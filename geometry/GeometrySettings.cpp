/*
 * Reads the geometry settings from the store on first use and keeps them in atomics for the
 * getters. One flag covers the values that are read together, while the corrupt-vector check has
 * its own state. Both first reads and the reset share one lock.
 */
#include "geometry/GeometrySettings.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/GeomConstants.h"
#include "geometry/curves/bez.h"
#include "services/settings/SettingsStore2.h"

namespace {

struct Values {
  std::atomic<bool> loaded{false};
  std::atomic<int> bezChords{32};
  std::atomic<bool> optimized{false};
  std::atomic<double> tangency{2 / kRadToDeg};
  std::atomic<bool> fixIncoherent{false};
  std::atomic<double> chordSpan{2 / kRadToDeg};
  std::atomic<int> corruptCheck{-1};  // -1: not read yet
};

Values& TheValues() {
  static Values values;
  return values;
}

std::mutex& LoadLock() {
  static std::mutex lock;
  return lock;
}

int ClampChords(int chords) { return std::clamp(chords, 1, kBezChordLimit); }

// The test fails for zero, negative and NaN input alike, so all of these give 2 degrees.
double SpanFromDegrees(double degrees) { return degrees > 0 ? degrees / kRadToDeg : 2 / kRadToDeg; }

// Reads the settings once; later calls only test the flag.
Values& Loaded() {
  Values& v = TheValues();
  if (v.loaded.load(std::memory_order_acquire)) return v;
  std::lock_guard<std::mutex> guard(LoadLock());
  // Another thread may have finished loading while this one waited for the lock.
  if (v.loaded.load(std::memory_order_relaxed)) return v;
  CSettingsStore2* store = CurrentSettingsStore;
  if (store) {
    std::int32_t i = 0;
    float f = 0;
    v.bezChords = ClampChords(store->GetInt(&i, "Globals.BezChords", "32"));
    v.optimized = store->GetInt(&i, "Globals.OptimizedRendering", "0") != 0;
    v.tangency = store->GetFloat(&f, "Globals.aTangency", "2") / kRadToDeg;
    v.fixIncoherent =
        store->GetInt(&i, "Globals.FixIncoherentArcsWhenConvertingToBeziers", "0") != 0;
    v.chordSpan = SpanFromDegrees(store->GetFloat(&f, "Globals.aChordAngleSpan", "2"));
  }
  // Stored last, with release: a thread that sees true through the acquire load also sees the
  // values. Without a store the defaults count as loaded until ReloadGeometrySettings.
  v.loaded.store(true, std::memory_order_release);
  return v;
}

}  // namespace

int GetBezMaxChords() { return Loaded().bezChords.load(std::memory_order_relaxed); }

bool IsOptimizedRendering() { return Loaded().optimized.load(std::memory_order_relaxed); }

double GetTangencyRadians() { return Loaded().tangency.load(std::memory_order_relaxed); }

bool IsFixIncoherentArcsOn() { return Loaded().fixIncoherent.load(std::memory_order_relaxed); }

double GetChordAngleSpan() { return Loaded().chordSpan.load(std::memory_order_relaxed); }

// Loaded() runs first, because a first load after this store would overwrite the new span. A
// reload followed by a read from a store replaces it too.
void SetChordAngleSpan(double radians) {
  Loaded().chordSpan = radians > 0 ? radians : 2 / kRadToDeg;
}

bool IsCorruptVecCheckOn() {
  Values& v = TheValues();
  int state = v.corruptCheck.load(std::memory_order_acquire);
  if (state >= 0) return state != 0;
  std::lock_guard<std::mutex> guard(LoadLock());
  state = v.corruptCheck.load(std::memory_order_relaxed);
  if (state >= 0) return state != 0;
  state = 0;
  if (CSettingsStore2* store = CurrentSettingsStore) {
    std::int32_t i = 0;
    std::int32_t raw = store->GetInt(&i, "CorruptVecCheck", "0");
    store->SetInt("CorruptVecCheck", raw);
    state = raw != 0 ? 1 : 0;
  }
  // Only 0 or 1 is stored, since a negative state means unread.
  v.corruptCheck.store(state, std::memory_order_release);
  return state != 0;
}

// Resets only the markers. The old values stay in place until the next read, and remain if there
// is no store then.
void ReloadGeometrySettings() {
  std::lock_guard<std::mutex> guard(LoadLock());
  TheValues().loaded.store(false, std::memory_order_release);
  TheValues().corruptCheck.store(-1, std::memory_order_release);
}
