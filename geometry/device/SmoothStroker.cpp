#include "geometry/device/SmoothStroker.h"

namespace {

CSmoothStroker* currentStroker = nullptr;

}  // namespace

void SetSmoothStroker(CSmoothStroker* stroker) { currentStroker = stroker; }

CSmoothStroker* GetSmoothStroker() { return currentStroker; }
