#pragma once
// The status line of WeldStatusText.cpp, shared with the functions of it
// that only the tests call (tests/support/probes).

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/windows/WinTypes.h"

namespace weld_status_text_internals {

// The text shared between the callers and the thread. The thread ends when
// the program ends (the object's destruction), as a wait on an abandoned
// event would.
struct StatusLine {
  std::mutex lock;
  std::condition_variable update;
  bool signalled = false;  // the auto-reset update event
  bool stop = false;
  bool started = false;
  bool idle = false;  // the thread waits with no text to show
  char latest[300] = {};
  std::atomic<HWND> window{nullptr};
  std::atomic<HWND (*)()> infoBar{nullptr};
  std::thread thread;

  ~StatusLine() {
    {
      std::lock_guard<std::mutex> hold(lock);
      stop = true;
    }
    update.notify_all();
    if (thread.joinable()) thread.join();
  }

  // The thread's body: shows each text deposited, no sooner than the
  // interval after the last one.
  void Run();
};

// The one status line.
StatusLine& Line();

}  // namespace weld_status_text_internals
