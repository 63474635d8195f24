#pragma once
// The state of SmoothStroker.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

class CSmoothStroker;

namespace smooth_stroker_internals {

extern CSmoothStroker* currentStroker;

}  // namespace smooth_stroker_internals
