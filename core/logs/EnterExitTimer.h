// A stack object that traces the entry to and the exit from a function with
// the time spent, under the "Timer" trace tag.
#pragma once

#include <cstdint>

class CEnterExitTimer {
 public:
  explicit CEnterExitTimer(const char* functionName);
  ~CEnterExitTimer();
  CEnterExitTimer(const CEnterExitTimer&) = delete;
  CEnterExitTimer& operator=(const CEnterExitTimer&) = delete;

 private:
  std::uint32_t m_startTick;
  char m_name[200];
};
