#pragma once
// The state of OVBitmap.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <atomic>

namespace ov_bitmap_internals {

// Set when the user pressed Escape during a surface's save.
extern std::atomic<bool> g_saveInterrupted;

}  // namespace ov_bitmap_internals
