#include "core/logs/EnterExitTimer.h"

#include <chrono>
#include <cstdio>

#include "core/logs/Trace.h"

namespace {

// Milliseconds of a steady clock, wrapping at 32 bits like a tick count.
std::uint32_t TickCount() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

CEnterExitTimer::CEnterExitTimer(const char* functionName) : m_startTick(TickCount()) {
  std::snprintf(m_name, sizeof m_name, "%s", functionName ? functionName : "");
  DebugTrace(kTraceTagTimer, "Entering: %s()", m_name);
}

CEnterExitTimer::~CEnterExitTimer() {
  int elapsed = static_cast<int>(TickCount() - m_startTick);
  DebugTrace(kTraceTagTimer, "Exiting: %s(), time : %d ms", m_name, elapsed);
}
