// A scoped timer: on destruction it adds one call and the elapsed
// milliseconds under its key ("name" or "name(argument)") to the function
// timing table.
#pragma once

#include <chrono>
#include <string>

class CFunctionTimer {
 public:
  // Without an argument the name itself is the key and is kept, not copied
  // (timers are made with literal names, often thousands a paint): it must
  // outlive the timer.
  CFunctionTimer(const char* function, const char* argument);
  ~CFunctionTimer();
  CFunctionTimer(const CFunctionTimer&) = delete;
  CFunctionTimer& operator=(const CFunctionTimer&) = delete;

  std::string GetKey() const { return m_key.empty() ? std::string(m_function) : m_key; }

 private:
  const char* m_function;
  std::string m_key;  // "name(argument)"; empty without an argument
  std::chrono::steady_clock::time_point m_start;
};
