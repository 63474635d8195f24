/*
 * Keeps one process-wide stroker pointer, null until a stroker is installed.
 */
#include "geometry/device/SmoothStroker.h"

#include "geometry/device/SmoothStrokerInternals.h"

CSmoothStroker* smooth_stroker_internals::currentStroker = nullptr;

CSmoothStroker* GetSmoothStroker() { return smooth_stroker_internals::currentStroker; }
