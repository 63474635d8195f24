/*
 * Takes the threading settings from Globals at construction and keeps a process-wide atomic switch
 * beside the per-object state.
 */
#include "geometry/WeldContext.h"

#include <atomic>

#include "app/GlobalSettings.h"

namespace {
std::atomic<bool> coincidentAdjust{true};
}  // namespace

CWeldContext::CWeldContext(DWORD weldFlags, VECLIST* aside)
    : flags(weldFlags),
      setAside(aside),
      mtWeld(Globals.MTWeld != 0),
      outlineMT(Globals.OutlineMT != 0) {}

int CWeldContext::AdvanceOffsetCounter() {
  // Runs through eleven values, 0 to 10, then starts again at 0.
  offsetCounter = offsetCounter >= 10 ? 0 : offsetCounter + 1;
  return offsetCounter;
}

void SetWeldCoincidentAdjust(bool on) { coincidentAdjust = on; }
bool IsWeldCoincidentAdjust() { return coincidentAdjust; }
