// Time stamps of drawing, counted in cycles of a nominal 2.6 GHz processor
// so that milliseconds are the count divided by 2.6e9 and multiplied by
// 1000. The count comes from the monotonic clock, never from the processor's
// own counter, so it does not depend on the processor's speed or core.
#pragma once

#include <cstdint>

// The current time stamp in nominal cycles.
// Only the tests call it; defined in tests/support/probes.
std::uint64_t ReadDrawCycles();
// A count of nominal cycles in milliseconds.
// Only the tests call it; defined in tests/support/probes.
double DrawCyclesToMilliseconds(std::uint64_t cycles);
