#include "graphics/devicedata/DrawCycles.h"

#include <chrono>

namespace {
constexpr double kCyclesPerSecond = 2.6e9;
}

std::uint64_t ReadDrawCycles() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
  // 2.6 nominal cycles per nanosecond.
  return static_cast<std::uint64_t>(ns) / 5 * 13 + static_cast<std::uint64_t>(ns) % 5 * 13 / 5;
}

double DrawCyclesToMilliseconds(std::uint64_t cycles) {
  return static_cast<double>(cycles) / kCyclesPerSecond * 1000.0;
}
