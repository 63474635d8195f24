#include "core/DeveloperMode.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// -1 until worked out, then 0 (off) or 1 (on). Trace senders on any thread
// read it, so it is atomic.
std::atomic<int> g_developerMode{-1};

int ReadDeveloperModeSetting() {
  const char* value = std::getenv("LUMAFORM_DEVELOPER_MODE");
  return value && std::strcmp(value, "1") == 0 ? 1 : 0;
}

}  // namespace

bool IsDeveloperMode(bool force) {
  int state = g_developerMode.load(std::memory_order_relaxed);
  if (force || state < 0) {
    state = ReadDeveloperModeSetting();
    g_developerMode.store(state, std::memory_order_relaxed);
  }
  return state == 1;
}

void SetDeveloperModeForTest(bool on) {
  g_developerMode.store(on ? 1 : 0, std::memory_order_relaxed);
}
