/*
 * Copies two program-wide settings into each context as it is built, so a weld under way keeps the
 * values it began with.
 */
#include "geometry/weld/WeldContext.h"

#include <algorithm>
#include <atomic>

#include "services/settings/GlobalSettings.h"

namespace {
std::atomic<bool> coincidentAdjust{true};
}  // namespace

CWeldContext::CWeldContext(DWORD weldFlags, VECLIST* aside)
    : flags(weldFlags),
      setAside(aside),
      mtWeld(Globals.MTWeld != 0),
      outlineMT(Globals.OutlineMT != 0) {}

std::size_t CWeldContext::GrownCapacity(std::size_t size, int growthStep) {
  // A step of 0 or less counts as 1, so the result always exceeds size; with step 300000, 400000
  // grows to 700000.
  const auto step = static_cast<std::size_t>(std::max(growthStep, 1));
  return size + std::min(std::max<std::size_t>(size, 256), step);
}

int CWeldContext::AdvanceOffsetCounter() {
  offsetCounter = offsetCounter >= 10 ? 0 : offsetCounter + 1;
  return offsetCounter;
}

bool IsWeldCoincidentAdjust() { return coincidentAdjust; }
