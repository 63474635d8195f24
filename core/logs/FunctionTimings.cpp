#include "core/logs/FunctionTimings.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/logs/LogFile.h"
#include "core/logs/LogTab.h"

#include "platform/windows/Timers.h"

CFunctionTimings& CFunctionTimings::Global() {
  static CFunctionTimings timings;
  return timings;
}

void CFunctionTimings::Add(std::string_view key, std::uint32_t milliseconds) {
  std::lock_guard<std::mutex> guard(m_lock);
  auto at = m_entries.find(key);
  if (at == m_entries.end()) at = m_entries.emplace(std::string(key), Entry()).first;
  Entry& e = at->second;
  ++e.calls;
  e.milliseconds += milliseconds;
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

void CFunctionTimings::Clear() {
  LogTabDebugPrintf("QFT: Clearing\r\n");
  std::lock_guard<std::mutex> guard(m_lock);
  m_entries.clear();
  m_lastMark = m_start = GetTickCount();
}

void CFunctionTimings::WriteToLogTab() const {
  std::vector<std::pair<std::string, Entry>> entries;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    entries.assign(m_entries.begin(), m_entries.end());
  }
  LogTabDebugPrintf("\r\nQFT: DumpAll\r\n");
  for (const auto& [name, entry] : entries)
    LogTabDebugPrintf("[QFN] %s: [%d] %d ms\r\n", name.c_str(), static_cast<int>(entry.calls),
                      static_cast<int>(entry.milliseconds));
  LogTabDebugPrintf("\r\n");
}

std::string CFunctionTimings::ReportFileName(const char* logName) {
  std::string file = logName ? logName : "";
  for (char& c : file)
    if (c == ':' || c == '\\' || c == '/') c = '_';
  return file;
}

void CFunctionTimings::WriteReport(const char* logName, const char* totalName) {
  const std::uint32_t now = GetTickCount();
  std::uint32_t start;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    start = m_start;
  }
  Add(totalName ? totalName : "", start ? now - start : 0);
  std::vector<std::pair<std::string, Entry>> entries;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    entries.assign(m_entries.begin(), m_entries.end());
  }
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.second.milliseconds > b.second.milliseconds;
  });
  CLogFile log(ReportFileName(logName).c_str(), "at", false, false);
  log.Write("-----");
  char line[512];
  for (const auto& [name, entry] : entries) {
    std::snprintf(line, sizeof line, "%s: [%d] %d ms", name.c_str(), static_cast<int>(entry.calls),
                  static_cast<int>(entry.milliseconds));
    log.Write(line);
  }
}
