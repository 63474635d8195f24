// A stack object that traces a named step and its detail: "%s '%s' : enter"
// when made and "~%s '%s' : %d - time %d ms" (the nesting depth and the
// milliseconds spent) when it ends, while trace output is allowed
// (GetAllowDebugOutput). The program-wide nesting depth counts the scopes
// open on the user-interface thread.
#pragma once

#include <chrono>
#include <string>

class CTimedTrace {
 public:
  // flag: trace even while trace output is switched off.
  CTimedTrace(const char* name, const char* detail, bool flag = false);
  ~CTimedTrace();
  CTimedTrace(const CTimedTrace&) = delete;
  CTimedTrace& operator=(const CTimedTrace&) = delete;

  // The number of scopes open now.
  // Only the tests call it; defined in tests/support/probes.
  static int GetDepth();
  // Two spaces a depth, the line left open for the next trace text.
  static void WriteIndent();

 private:
  bool Tracing() const;

  std::string name_;
  std::string detail_;
  bool flag_;
  int count_ = 0;
  std::chrono::steady_clock::time_point start_;
  // How many timed traces are open, which indents the log.
  static int depth_;
};
