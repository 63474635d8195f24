// The process-wide table of timed functions: for each key the number of
// calls and their total time in milliseconds.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class CFunctionTimings {
 public:
  struct Entry {
    std::uint32_t calls = 0;
    std::uint32_t milliseconds = 0;
  };

  static CFunctionTimings& Global();
  // One more call of the key, taking the given time.
  void Add(const std::string& key, std::uint32_t milliseconds);
  // The entry of a key (zero when unknown).
  Entry Get(const std::string& key) const;
  // Adds the milliseconds since the previous mark (of any name) under
  // "<name>: Step <step with one decimal>" and restarts the mark.
  void MarkStep(float step, const char* name);

 private:
  mutable std::mutex m_lock;
  std::map<std::string, Entry> m_entries;
  std::uint32_t m_lastMark = 0;
};
