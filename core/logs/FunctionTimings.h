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

 private:
  mutable std::mutex m_lock;
  std::map<std::string, Entry> m_entries;
};
