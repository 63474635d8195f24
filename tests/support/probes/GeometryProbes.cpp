// Functions of the geometry code that only the tests call: the program never
// needs them, so they are defined here rather than in its libraries.

#include "geometry/device/SmoothStroker.h"
#include "geometry/device/SmoothStrokerInternals.h"
#include "geometry/list.h"
#include "geometry/outline/Outliner.h"
#include "geometry/outline/veclist_outlineInternals.h"

int LIST::GetBlockCount() const { return static_cast<int>(blocks_.size()); }

void SetSmoothStroker(CSmoothStroker* stroker) {
  smooth_stroker_internals::currentStroker = stroker;
}

void SetOptimizedOutliner(bool on) { veclist_outline_internals::optimizedOutliner = on; }
