// A stamp that orders events of the process: the tick count of the
// monotonic millisecond clock and a process-wide counter that grows by one
// with every stamp.
#pragma once

#include <cstdint>

void TickStamp(std::uint32_t& ticks, std::uint32_t& serial);
