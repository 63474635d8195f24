#include "core/logs/FunctionTimings.h"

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
