#include "core/logs/FunctionTimings.h"

#include <cstdio>

#include "platform/windows/Timers.h"

CFunctionTimings& CFunctionTimings::Global() {
  static CFunctionTimings timings;
  return timings;
}

void CFunctionTimings::Add(const std::string& key, std::uint32_t milliseconds) {
  std::lock_guard<std::mutex> guard(m_lock);
  Entry& e = m_entries[key];
  ++e.calls;
  e.milliseconds += milliseconds;
}

CFunctionTimings::Entry CFunctionTimings::Get(const std::string& key) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_entries.find(key);
  return it == m_entries.end() ? Entry{} : it->second;
}

void CFunctionTimings::MarkStep(float step, const char* name) {
  char key[256];
  std::snprintf(key, sizeof key, "%s: Step %.1f", name ? name : "", static_cast<double>(step));
  const std::uint32_t now = GetTickCount();
  std::uint32_t elapsed;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    elapsed = m_lastMark ? now - m_lastMark : 0;
    m_lastMark = now;
  }
  Add(key, elapsed);
}
