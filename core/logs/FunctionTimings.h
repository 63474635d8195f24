// The process-wide table of timed functions and named steps: for each key
// the number of calls and their total time in milliseconds, the tick of the
// last step mark and of the start. Reports go to a log of the logs folder.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

class CFunctionTimings {
 public:
  struct Entry {
    std::uint32_t calls = 0;
    std::uint32_t milliseconds = 0;
  };

  static CFunctionTimings& Global();
  // One more call of the key, taking the given time; a key already in the
  // table is found without a copy of it.
  void Add(std::string_view key, std::uint32_t milliseconds);
  // The entry of a key (zero when unknown).
  // Only the tests call it; defined in tests/support/probes.
  Entry Get(const std::string& key) const;
  // Adds the milliseconds since the previous mark (of any name) under
  // "<name>: Step <step with one decimal>" and restarts the mark.
  void MarkStep(float step, const char* name);
  // "QFT: Clearing" to the log tab's debug output; the table emptied and
  // both the mark and the start set to now.
  void Clear();
  // Adds the milliseconds since the start under totalName, then appends to
  // the log named logName (":", "\\" and "/" replaced by "_") a line
  // "-----" and one line "<name>: [<count>] <total> ms" per entry, largest
  // total first.
  void WriteReport(const char* logName, const char* totalName);
  // The table to the log tab's debug output (diagnostic mode only):
  // "\r\nQFT: DumpAll\r\n", one "[QFN] <name>: [<count>] <total> ms\r\n"
  // line per entry in name order, then "\r\n".
  void WriteToLogTab() const;
  // The file name WriteReport writes to for the log name.
  static std::string ReportFileName(const char* logName);

 private:
  mutable std::mutex m_lock;
  std::map<std::string, Entry, std::less<>> m_entries;
  std::uint32_t m_lastMark = 0;
  std::uint32_t m_start = 0;
};
