#include "core/startup/SplashWatchdog.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

namespace {

class Watchdog {
 public:
  ~Watchdog() { Stop(); }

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

Watchdog& TheWatchdog() {
  static Watchdog watchdog;
  return watchdog;
}

}  // namespace

void SetSplashWindow(HWND splash) { TheWatchdog().splash = splash; }

HWND GetSplashWindow() { return TheWatchdog().splash.load(); }

bool StartSplashWatchdog(unsigned delayMilliseconds) {
  return TheWatchdog().Start(delayMilliseconds);
}

void StopSplashWatchdog() { TheWatchdog().Stop(); }

bool IsSplashWatchdogRunning() { return TheWatchdog().Running(); }
