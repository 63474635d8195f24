#pragma once
// The watchdog thread of SplashWatchdog.cpp, shared with the functions of it
// that only the tests call (tests/support/probes).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

class SplashWatchdogThread {
 public:
  ~SplashWatchdogThread() { Stop(); }

  bool Start(unsigned delay) {
    std::lock_guard<std::mutex> guard(control_);
    if (running_) return false;
    if (thread_.joinable()) thread_.join();  // an earlier run that has ended
    {
      std::lock_guard<std::mutex> wake(lock_);
      stop_ = false;
    }
    running_ = true;
    thread_ = std::thread([this, delay] { Run(delay); });
    return true;
  }

  void Stop() {
    std::lock_guard<std::mutex> guard(control_);
    {
      std::lock_guard<std::mutex> wake(lock_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  bool Running() const { return running_; }

  std::atomic<HWND> splash{nullptr};

 private:
  // The thread body: sleeps out the delay unless stopped, then asks the
  // splash window to close.
  void Run(unsigned delay) {
    bool stopped;
    {
      std::unique_lock<std::mutex> wait(lock_);
      stopped = wake_.wait_for(wait, std::chrono::milliseconds(delay), [this] { return stop_; });
    }
    HWND window = splash.load();
    if (!stopped && window && IsWindow(window)) PostMessage(window, WM_CLOSE, 0, 0);
    running_ = false;
  }

  std::mutex control_;  // start and stop
  std::mutex lock_;     // the stop flag
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

// The one watchdog of the splash window.
SplashWatchdogThread& TheSplashWatchdog();
