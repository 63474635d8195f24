#pragma once
// The state of GroupContourQueue.cpp that the functions of it only the tests
// call (tests/support/probes) read as well.

#include <vector>

#include "effects/GroupContourQueue.h"

namespace group_contour_queue_internals {

// The groups whose contours wait to be made again, oldest first.
std::vector<PendingGroupContour>& Pending();

}  // namespace group_contour_queue_internals
