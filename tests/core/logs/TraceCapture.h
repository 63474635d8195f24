// Collects what the trace senders hand to the debug-output connection and to
// the debugger while a test runs, with the diagnostic mode on.
#pragma once

#include <mutex>
#include <string>

#include "core/logs/Trace.h"
#include "core/DeveloperMode.h"

// All storage is static, so texts from any thread land in the same two strings, and two captures
// alive together would share them and the sink.
class TraceCapture {
 public:
  explicit TraceCapture(bool developerMode = true) {
    Clear();
    SetDeveloperModeForTest(developerMode);
    SetTraceSink(&Collect);
  }
  ~TraceCapture() {
    SetTraceSink(nullptr);
    SetDeveloperModeForTest(false);
    SetAllowDebugOutput(1);
  }

  static std::string Connection() {
    std::lock_guard guard(Lock());
    // The copy is built while the guard is still held, so a Collect on another thread cannot
    // change it halfway.
    return Store(TraceTarget::DebugConnection);
  }
  static std::string Debugger() {
    std::lock_guard guard(Lock());
    return Store(TraceTarget::Debugger);
  }
  static void Clear() {
    std::lock_guard guard(Lock());
    Store(TraceTarget::DebugConnection).clear();
    Store(TraceTarget::Debugger).clear();
  }

 private:
  static std::mutex& Lock() {
    static std::mutex lock;
    return lock;
  }
  // Hands out a reference without locking, so callers take Lock() first.
  static std::string& Store(TraceTarget target) {
    static std::string connection, debugger;
    return target == TraceTarget::DebugConnection ? connection : debugger;
  }
  static void Collect(TraceTarget target, const char* text, std::size_t length) {
    std::lock_guard guard(Lock());
    Store(target).append(text, length);
  }
};
