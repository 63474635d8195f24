#include "graphics/base/TickStamp.h"

#include <atomic>

#include "platform/windows/Timers.h"

void TickStamp(std::uint32_t& ticks, std::uint32_t& serial) {
  static std::atomic<std::uint32_t> counter{0};
  ticks = GetTickCount();
  serial = ++counter;
}
