// A scoped timer: on destruction it adds one call and the elapsed
// milliseconds under its key ("name" or "name(argument)") to the function
// timing table.
#pragma once

#include <chrono>
#include <string>

class CFunctionTimer {
 public:
  CFunctionTimer(const char* function, const char* argument);
  ~CFunctionTimer();
  CFunctionTimer(const CFunctionTimer&) = delete;
  CFunctionTimer& operator=(const CFunctionTimer&) = delete;

  const std::string& GetKey() const { return m_key; }

 private:
  std::string m_key;
  std::chrono::steady_clock::time_point m_start;
};
